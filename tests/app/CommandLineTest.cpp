#include <string>
#include <utility>
#include <vector>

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
    EXPECT_FALSE(plain.options.verbose);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"--verbose"},
                                                 {"--headless", "--autoplay", "--verbose"},
                                                 {"--screenshot", "a.png", "--verbose"}}) {
        const ParseResult verbose = ParseCommandLine(args);
        EXPECT_EQ(verbose.error, "");
        EXPECT_TRUE(verbose.options.verbose) << args.size() << " options";
    }
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

// An option where a value belongs means the value was left out; it is never taken as a name.
TEST(CommandLineTest, AnOptionInPlaceOfAValueSaysWhatIsMissing) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--screenshot", "--data-dir", "X"}, "--screenshot needs a FILE"},
        {{"--screenshot", "--verbose"}, "--screenshot needs a FILE"},
        {{"--screenshot"}, "--screenshot needs a FILE"},
        {{"--data-dir", "--seed", "1"}, "--data-dir needs a DIR"},
        {{"--headless", "--seconds", "--autoplay"}, "--seconds needs a number of seconds"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(ParseCommandLine(args).error, error);
    }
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
