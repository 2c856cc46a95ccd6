#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    const ParseResult parsed = ParseCommandLine(
        {"--headless", "--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/save"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_DOUBLE_EQ(parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/save");

    const ParseResult autoplay =
        ParseCommandLine({"--headless", "--autoplay", "--levels", "3", "--seed", "1"});
    ASSERT_EQ(autoplay.error, "");
    EXPECT_TRUE(autoplay.options.autoplay);
    EXPECT_EQ(autoplay.options.levels, 3);
    EXPECT_FALSE(autoplay.options.secondsGiven);

    const ParseResult plain = ParseCommandLine({});
    EXPECT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.headless);
    EXPECT_FALSE(plain.options.seed.has_value());
}

TEST(CommandLineTest, ReadsTheScreenshotAndItsSize) {
    const ParseResult parsed =
        ParseCommandLine({"--screenshot", "shot.png", "--seconds", "6", "--size", "1080x1920"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.screenshot, "shot.png");
    EXPECT_EQ(parsed.options.width, 1080);
    EXPECT_EQ(parsed.options.height, 1920);

    const std::vector<std::vector<std::string>> bad = {{"--size", "540"},
                                                       {"--size", "0x960"},
                                                       {"--size", "540x99999"},
                                                       {"--screenshot"},
                                                       {"--screenshot", "a.png", "--headless"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0] << " " << args.back();
    }
}

TEST(CommandLineTest, RejectsBadFlagsAndValuesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"--seconds"},
        {"--seconds", "abc"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "2s"},
        {"--seed", "-3"},
        {"--seed", "1.5"},
        {"--seed", ""},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--headless", "extra"},
        {"--autoplay"},
        {"--headless", "--autoplay", "--levels", "0"},
        {"--headless", "--levels", "2"},
    };
    for (const auto& args : bad) {
        const ParseResult parsed = ParseCommandLine(args);
        EXPECT_FALSE(parsed.error.empty()) << args[0];
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

}  // namespace
