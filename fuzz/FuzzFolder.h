// What the fuzz targets share: a scratch data folder, the split of one input into files, and the
// check that ends the run when a promise is broken.
//
// An input stands for several files at once: it is cut at each NUL byte, and the n-th piece is
// the n-th file. The folder lives in /dev/shm when there is one (the targets write files at every
// input) and is removed when the run ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace fuzz {

// Ends the run as a crash, which libFuzzer reports with the input that caused it.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

inline std::vector<std::string_view> Pieces(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t at = input.find('\0'); at != std::string_view::npos;
         at = input.find('\0', from)) {
        pieces.push_back(input.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(input.substr(from));
    return pieces;
}

// The scratch folder, made the persistent data folder; warnings are counted, not printed.
class Folder {
public:
    Folder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                ? std::filesystem::path("/dev/shm")
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "beltbistro-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        path_ = pattern;
        engine::Storage::SetPersistentDataPath(path_.string());
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view) {
            warnings += level == engine::LogLevel::Warning ? 1 : 0;
        });
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
    }

    void Write(const std::string& name, std::string_view text) const {
        std::FILE* file = std::fopen((path_ / name).c_str(), "wb");
        Require(file != nullptr, "a scratch file can be written");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    int warnings = 0;

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
