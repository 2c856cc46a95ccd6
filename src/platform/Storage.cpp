#include "platform/Storage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace engine {
namespace {

std::uint64_t completedChanges = 0;

std::string& DataPath() {
    static std::string path = Storage::DefaultDataFolder();
    return path;
}

}  // namespace

std::string Storage::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/beltbistro";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/beltbistro";
    }
    return "beltbistro-data";
}

const std::string& Storage::PersistentDataPath() {
    return DataPath();
}

void Storage::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    DataPath() = std::move(path);
}

bool Storage::CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

bool Storage::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Storage::ReadAllText(const std::string& path, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

bool Storage::WriteAllText(const std::string& path, std::string_view text) {
    // The temporary name is unique per process, so two running copies never share one.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        ++completedChanges;
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ++completedChanges;
    return true;
}

std::uint64_t Storage::CompletedChanges() {
    return completedChanges;
}

}  // namespace engine
