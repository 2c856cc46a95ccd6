/*
 * Feeds argument lists to ParseCommandLine and checks the ParseResult, which carries either an
 * empty error and filled options or a one-line reason for refusing. The tests cover values,
 * defaults, and which options may stand together in the headless, screenshot and balance modes.
 * Refusals are checked at three depths: the exact message, a part of it, or just that there is
 * one. Nothing is run or written, so the file names and folders in the lists need not exist.
 */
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

    // Here --levels is a plain count of levels to play; with --balance it names level numbers and
    // may be a range.
    const ParseResult autoplay =
        ParseCommandLine({"--headless", "--autoplay", "--levels", "3", "--seed", "1"});
    ASSERT_EQ(autoplay.error, "");
    EXPECT_TRUE(autoplay.options.autoplay);
    EXPECT_EQ(autoplay.options.levels, 3);
    // Tells a default running time from one that was typed, which the value of `seconds` alone
    // could not show.
    EXPECT_FALSE(autoplay.options.secondsGiven);

    // The audio file is accepted beside a screenshot; on its own, or with --balance, it is refused
    // further down.
    const ParseResult heard = ParseCommandLine({"--screenshot", "a.png", "--audio-out", "a.wav"});
    ASSERT_EQ(heard.error, "");
    EXPECT_EQ(heard.options.audioOut, "a.wav");

    // An empty command line is valid. The seed stays unset rather than zero, so a caller can tell
    // no seed from --seed 0.
    const ParseResult plain = ParseCommandLine({});
    EXPECT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.headless);
    EXPECT_FALSE(plain.options.seed.has_value());
    EXPECT_FALSE(plain.options.verbose);
    EXPECT_FALSE(plain.options.audioOut.has_value());

    // --verbose belongs to no single mode. The first list spells out its type because the bare
    // braces after it give the loop nothing to deduce an element type from.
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
    // Messages are compared whole, so rewording one in the parser means changing it here. In the
    // first row the missing FILE is reported although --data-dir X after it is well formed, and in
    // the last --autoplay is not read as a malformed number.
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

// The size is written width first: 1080x1920 gives width 1080 and height 1920, a portrait picture.
TEST(CommandLineTest, ReadsTheScreenshotAndItsSize) {
    const ParseResult parsed =
        ParseCommandLine({"--screenshot", "shot.png", "--seconds", "6", "--size", "1080x1920"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.screenshot, "shot.png");
    EXPECT_EQ(parsed.options.width, 1080);
    EXPECT_EQ(parsed.options.height, 1920);
    // No scenario and no greyscale unless asked for, so a plain screenshot line leaves both alone.
    EXPECT_FALSE(parsed.options.scenario.has_value());
    EXPECT_FALSE(parsed.options.greyscale);

    const ParseResult kinds =
        ParseCommandLine({"--screenshot", "k.png", "--scenario", "kinds", "--greyscale"});
    ASSERT_EQ(kinds.error, "");
    EXPECT_EQ(kinds.options.scenario, "kinds");
    EXPECT_TRUE(kinds.options.greyscale);

    // The size rows have a missing height, a zero side and a side that is too large. The later
    // ones pair --screenshot with --headless, name an unknown scenario, or use --scenario and
    // --greyscale outside a screenshot. Only the presence of an error is checked, not its wording.
    const std::vector<std::vector<std::string>> bad = {{"--size", "540"},
                                                       {"--size", "0x960"},
                                                       {"--size", "540x99999"},
                                                       {"--screenshot"},
                                                       {"--screenshot", "a.png", "--headless"},
                                                       {"--screenshot", "a.png", "--scenario", "x"},
                                                       {"--scenario", "kinds"},
                                                       {"--headless", "--greyscale"},
                                                       {"--balance", "--scenario", "kinds"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0] << " " << args.back();
    }
}

TEST(CommandLineTest, RejectsBadFlagsAndValuesWithAReason) {
    // Several values here would get past a plain library conversion: strtod reads "nan" as a
    // number and stops at the "s" of "2s", and strtoull takes "-3" and wraps it to a huge seed.
    // Other rows are sound options without their partner: --autoplay needs --headless, and
    // --levels with --headless needs --autoplay.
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
        {"--audio-out", "a.wav"},
        {"--headless", "--audio-out"},
        {"--headless", "--audio-out", ""},
        {"--balance", "--audio-out", "a.wav"},
    };
    for (const auto& args : bad) {
        const ParseResult parsed = ParseCommandLine(args);
        EXPECT_FALSE(parsed.error.empty()) << args[0];
        // The reason has to stay on one line, even when it quotes what was typed.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

TEST(CommandLineTest, ReadsTheBalanceToolsOptionsAndWhatGoesWithThem) {
    const ParseResult parsed =
        ParseCommandLine({"--balance", "--levels", "3-12", "--seeds", "50", "--jobs", "4",
                          "--no-jokers", "--csv", "b.csv", "--plot", "b.svg"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.balance);
    // Both ends of the range are kept as typed: "3-12" gives first 3 and last 12.
    EXPECT_EQ(parsed.options.firstLevel, 3);
    EXPECT_EQ(parsed.options.lastLevel, 12);
    EXPECT_EQ(parsed.options.seeds, 50);
    EXPECT_EQ(parsed.options.jobs, 4);
    EXPECT_TRUE(parsed.options.noJokers);
    EXPECT_EQ(parsed.options.csv, "b.csv");
    EXPECT_EQ(parsed.options.plot, "b.svg");

    const ParseResult defaults = ParseCommandLine({"--balance"});
    ASSERT_EQ(defaults.error, "");
    // Zero can mark "not given" because level numbers start at 1 and a typed 0 is refused as a bad
    // range.
    EXPECT_EQ(defaults.options.lastLevel, 0) << "the range is left to the level table";
    EXPECT_EQ(defaults.options.seeds, 20);
    // A single number is a range of one level, so both ends are 7.
    const ParseResult one = ParseCommandLine({"--balance", "--levels", "7"});
    EXPECT_EQ(one.options.firstLevel, 7);
    EXPECT_EQ(one.options.lastLevel, 7);

    // Each row pairs a refused line with a part of its message, enough to show which rule caught
    // it while the rest may be reworded. --balance refuses --seed, as it takes a number of seeds
    // through --seeds. --balance-run is stricter than --balance: one level, not a range, and a
    // seed that must be given.
    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--balance", "--headless"}, "does not go with --headless"},
        {{"--balance", "--seed", "1"}, "--seed does not go with it"},
        {{"--balance", "--data-dir", "x"}, "--data-dir does not go with it"},
        {{"--balance", "--seconds", "5"}, "--seconds does not go with it"},
        {{"--seeds", "3"}, "--seeds needs --balance"},
        {{"--headless", "--autoplay", "--csv", "x"}, "--csv needs --balance"},
        {{"--no-jokers"}, "--no-jokers needs --balance"},
        {{"--headless", "--autoplay", "--levels", "1-3"}, "not a range"},
        {{"--balance-run", "--levels", "1-2", "--seed", "1", "--data-dir", "x"}, "--levels L"},
        {{"--balance-run", "--levels", "2", "--data-dir", "x"}, "--seed S"},
    };
    for (const auto& [args, error] : wrong) {
        const ParseResult result = ParseCommandLine(args);
        EXPECT_NE(result.error.find(error), std::string::npos) << result.error;
    }
    // The complete form of --balance-run: one level, one seed and a data folder. --no-jokers is
    // accepted here too, though on its own it is refused with a message that names only --balance.
    EXPECT_EQ(ParseCommandLine({"--balance-run", "--levels", "2", "--seed", "1", "--data-dir", "x",
                                "--no-jokers"})
                  .error,
              "");
}

}  // namespace
