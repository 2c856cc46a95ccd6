// The program as a player starts it, without a display: the demo that stands in for the window
// never plays on the player's progress, and information messages reach standard error only when
// asked for.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ProgramFixture.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ProgramFixture {};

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
