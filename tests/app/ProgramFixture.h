// Runs the program as a player starts it, without a display: its home, its XDG data home and its
// temporary folder inside a scratch folder, so a test sees whether it touched the player's own
// save folder or left anything in the temporary folder.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

class ProgramFixture : public ::testing::Test {
protected:
    struct Result {
        int code = -1;
        std::string out;
        std::string err;
    };

    Result Run(const std::string& args) {
#ifndef BELTBISTRO_PROGRAM
        (void)args;
        ADD_FAILURE() << "the program is not built";
        return {};
#else
        std::filesystem::create_directories(Tmp());
        const std::string out = folder.File("stdout.txt");
        const std::string err = folder.File("stderr.txt");
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + Home().string() +
                                    "' XDG_DATA_HOME='" + Xdg().string() + "' TMPDIR='" +
                                    Tmp().string() + "' '" BELTBISTRO_PROGRAM "' " + args + " >'" +
                                    out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        Result result;
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadText(out);
        result.err = ReadText(err);
        return result;
#endif
    }

    // "--data-dir" with a folder of that name in the scratch folder.
    std::string DataDir(const std::string& name) const {
        return "--data-dir '" + (folder.Path() / name).string() + "'";
    }

    std::filesystem::path Home() const {
        return folder.Path() / "home";
    }
    std::filesystem::path Xdg() const {
        return folder.Path() / "xdg";
    }
    std::filesystem::path Tmp() const {
        return folder.Path() / "tmp";
    }

    // The player's own save folder, where the window would play.
    bool PlayersFolderTouched() const {
        return std::filesystem::exists(Xdg() / "beltbistro") ||
               std::filesystem::exists(Home() / ".local/share/beltbistro");
    }

    ScratchFolder folder;
};
