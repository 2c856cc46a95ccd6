/*
 * Checks the parsing of a page's query string into run options with a table of queries, each
 * giving every expected option and the number of warnings. Bad input never fails the parse: the
 * option keeps its default and a warning is added, so both sides are compared for each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/WebOptions.h"

namespace {

// An empty optional, which differs from a seed of 0: no seed was given.
constexpr std::optional<std::uint64_t> kNoSeed;

struct QueryCase {
    const char* query;
    std::optional<std::uint64_t> seed;
    bool autoplay, fresh, verbose;
    int levels;
    // One for each rejected pair: seed=12abc, levels=100001 and a bare seed make 3.
    int warnings;
};

TEST(WebOptionsTest, TheUrlParametersMirrorTheCommandLine) {
    // query, seed, autoplay, fresh, verbose, levels, warnings
    const QueryCase cases[] = {
        {"", kNoSeed, false, false, false, 1, 0},
        {"?", kNoSeed, false, false, false, 1, 0},
        {"?seed=42", 42, false, false, false, 1, 0},
        {"seed=18446744073709551615", 18446744073709551615ull, false, false, false, 1, 0},
        {"?fresh=1&autoplay=1&levels=3&seed=1", 1, true, true, false, 3, 0},
        {"?autoplay=true&verbose=1&fresh=0", kNoSeed, true, false, true, 1, 0},
        {"?levels=2&levels=5", kNoSeed, false, false, false, 5, 0},  // the later one wins
        // Unknown names and empty pairs are skipped; escapes are decoded.
        {"?utm_source=x&seed=%37&&", 7, false, false, false, 1, 0},
        // Bad values are ignored one by one, the rest still applies.
        {"?seed=-1&levels=0&autoplay=yes&fresh=1", kNoSeed, false, true, false, 1, 3},
        {"?seed=12abc&levels=100001&seed", kNoSeed, false, false, false, 1, 3},
        {"?levels=%", kNoSeed, false, false, false, 1, 1},
    };
    for (const QueryCase& c : cases) {
        // All rows share the same checks, so the trace tells which query failed.
        SCOPED_TRACE(c.query);
        const WebOptionsResult result = ParseWebOptions(c.query);
        EXPECT_EQ(result.options.seed, c.seed);
        EXPECT_EQ(result.options.autoplay, c.autoplay);
        EXPECT_EQ(result.options.levels, c.levels);
        EXPECT_EQ(result.options.fresh, c.fresh);
        EXPECT_EQ(result.options.verbose, c.verbose);
        EXPECT_EQ(static_cast<int>(result.warnings.size()), c.warnings);
    }
    const std::vector<std::string> warnings = ParseWebOptions("?levels=lots").warnings;
    // Stops here unless there is exactly one warning, since the next line indexes it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("levels=lots"), std::string::npos) << "names what was ignored";
}

}  // namespace
