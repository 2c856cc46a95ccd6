// TempFolder: a fresh, empty folder for one test, removed again when the test ends.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// Owns one directory: the constructor creates it and the destructor deletes it with whatever the
// test left inside. Copying is off because two owners would delete the same path.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps apart test programs running at once, and the counter keeps apart
        // several folders made within one test.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr
                               ? std::string(info->test_suite_name()) + "." + info->name()
                               : std::string("test");
        for (char& c : name) {
            if (c == '/') {
                c = '_';  // parameterised tests have slashes in their names
            }
        }
        path_ =
            std::filesystem::temp_directory_path() / ("beltbistro-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++) + "-" + name);
        // Process ids are reused, so a run that ended without cleanup may have left files under
        // this very name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
