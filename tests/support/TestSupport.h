// Helpers of the tests: a fresh data folder per test, captured warnings and plain file I/O
// that bypasses the code under test.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Storage.h"

// A new empty folder, made the persistent data folder for the test's lifetime.
class ScratchFolder {
public:
    // The old data path is read here, before the body replaces it, so that the destructor can put
    // it back.
    ScratchFolder() : previous_(engine::Storage::PersistentDataPath()) {
        // Construct this only while a test is running, for example as a fixture member: outside
        // one there is no test info to name the folder after.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        // The name holds only the process id and the test, with no counter, so keep to one per
        // test: a second would empty the first one's folder.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("beltbistro_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Storage::SetPersistentDataPath(path_.string());
    }
    ~ScratchFolder() {
        // The path goes back before the folder is deleted, so the storage no longer points into
        // it.
        engine::Storage::SetPersistentDataPath(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

    // Bare names of the direct entries, subfolders included but not entered. The order is whatever
    // the file system gives, so it must not be relied on.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::string previous_;
    std::filesystem::path path_;
};

// Collects the warnings logged while it exists.
class WarningLog {
public:
    // The sink holds this object's address, hence no copying, and the destructor has to clear it.
    // Clearing leaves an empty sink, not the one set before.
    WarningLog() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(message);
            }
        });
    }
    ~WarningLog() { engine::Log::SetSink({}); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    std::vector<std::string> warnings;
};

// Binary mode keeps line ends as stored, so texts compare byte for byte. A file that cannot be
// opened reads as an empty string.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// function returns.
inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
