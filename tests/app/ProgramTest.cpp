// The program as a player starts it, without a display: the demo that stands in for the window
// never plays on the player's progress, and information messages reach standard error only when
// asked for.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    struct Result {
        int code = -1;
        std::string out;
        std::string err;
    };

    // Runs the program with no display, its home, its XDG data home and its temporary folder
    // inside the scratch folder.
    Result Run(const std::string& args) {
#ifndef BELTBISTRO_PROGRAM
        (void)args;
        ADD_FAILURE() << "the program is not built";
        return {};
#else
        fs::create_directories(Tmp());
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

    fs::path Home() const {
        return folder.Path() / "home";
    }
    fs::path Xdg() const {
        return folder.Path() / "xdg";
    }
    fs::path Tmp() const {
        return folder.Path() / "tmp";
    }

    // The player's own save folder, where the window would play.
    bool PlayersFolderTouched() const {
        return fs::exists(Xdg() / "beltbistro") || fs::exists(Home() / ".local/share/beltbistro");
    }

    ScratchFolder folder;
};

TEST_F(ProgramTest, WithoutADisplayTheDemoPlaysOnAThrowawayFolderUnlessOneIsNamed) {
    const Result demo = Run("--seed 1");
    EXPECT_EQ(demo.code, 0) << demo.err;
    EXPECT_NE(demo.out.find("throwaway data folder"), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find("autoplay: 1 played"), std::string::npos) << demo.out;
    EXPECT_FALSE(PlayersFolderTouched());
    EXPECT_TRUE(fs::is_empty(Tmp())) << "the throwaway folder is gone afterwards";

    const Result named = Run("--seed 1 " + DataDir("mine"));
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(named.out.find("throwaway"), std::string::npos) << named.out;
    EXPECT_TRUE(fs::exists(folder.Path() / "mine" / "GameData.txt"));
    EXPECT_FALSE(PlayersFolderTouched());
}

TEST_F(ProgramTest, InformationMessagesReachStandardErrorOnlyWithVerbose) {
    const Result quiet = Run("--headless --autoplay --seed 1 " + DataDir("quiet"));
    ASSERT_EQ(quiet.code, 0);
    ASSERT_NE(quiet.out.find("won"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.err, "");

    const Result verbose = Run("--headless --autoplay --seed 1 --verbose " + DataDir("verbose"));
    ASSERT_EQ(verbose.code, 0);
    EXPECT_NE(verbose.err.find("win\n"), std::string::npos) << verbose.err;
    EXPECT_EQ(verbose.out, quiet.out) << "the same run";
}

}  // namespace
