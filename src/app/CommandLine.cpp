/*
 * Turns the argument list into a filled CommandLine, or into a one-line reason for refusing it.
 * ReadOptions looks each argument up in the kOptions table and lets that row's take function parse
 * the value into the options; CheckCombination then runs over the whole result, but only if
 * reading found no error. Both passes share a Given record, which keeps what the options alone
 * cannot show, such as whether a size was typed or is the default. Throughout, an empty string
 * means success. Options read before an error stay filled in, so the error has to be looked at
 * first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/Scenario.h"

namespace {

// Accepts the text only if strtod consumes all of it: "5s" stops at the "s" and is refused. `out`
// is written on success only, so a bad value leaves the default in place.
bool ParseSeconds(const std::string& text, double& out) {
    // Without this test empty text would pass as 0, because strtod then leaves `end` at the start,
    // which is also the end of the text.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan". The finite test is what stops "nan", since both range
    // comparisons are false for it.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 || value > 1e7) {
        return false;
    }
    out = value;
    return true;
}

// Reads plain decimal digits: from_chars takes no leading space, plus sign or minus sign for an
// unsigned type, and reports a number too big for 64 bits through `ec`. For "12x" it stores 12 and
// the function still returns false, so callers pass a local and copy it after success.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last;
}

// The --size message in the table spells this limit out as text, so the two have to change
// together.
constexpr std::uint64_t kMaxSide = 8192;

// "WxH", each side a whole number from 1 to kMaxSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first "x". In "800x600x2" the second half is "600x2", which ParseUnsigned
    // refuses; in "x600" the first half is empty and is refused too.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    if (!ParseUnsigned(text.substr(0, cross), w) || !ParseUnsigned(text.substr(cross + 1), h) ||
        w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    // Both sides are stored only after both have passed, so a bad size never leaves one new side
    // next to one old one. The limit keeps the casts within int.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "A-B" (1 <= A <= B <= kMaxLevels) or one level "A".
constexpr std::uint64_t kMaxLevels = 1000;

bool ParseRange(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (dash == std::string::npos) {
        if (!ParseUnsigned(text, a)) {
            return false;
        }
        // A single level is a range of one: "5" gives first 5 and last 5.
        b = a;
    } else if (!ParseUnsigned(text.substr(0, dash), a) ||
               !ParseUnsigned(text.substr(dash + 1), b)) {
        return false;
    }
    // Three tests are enough for both ends: with 1 <= a <= b <= kMaxLevels, b cannot be below 1
    // nor a above the limit. "7-3" fails on b < a.
    if (a < 1 || b < a || b > kMaxLevels) {
        return false;
    }
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// A whole number from `lowest` to `highest` into `out`; the reason when the text is not one.
std::string TakeWholeNumber(const char* flag, const std::string& text, std::uint64_t lowest,
                            std::uint64_t highest, int& out) {
    std::uint64_t value = 0;
    if (!ParseUnsigned(text, value) || value < lowest || value > highest) {
        return std::string(flag) + " takes a whole number from " + std::to_string(lowest) + " to " +
               std::to_string(highest) + ", not '" + text + "'";
    }
    // The cast keeps the value only while `highest` fits in an int, which a new caller has to
    // ensure; the present ones pass 1000 and 256.
    out = static_cast<int>(value);
    return {};
}

// Which options were given, for the rules about how they combine.
struct Given {
    // Needed because the default is also a value that can be typed: "--levels 1" leaves
    // options.levels at 1, just as leaving the option out does. `size` is kept for the same
    // reason, as "--size 540x960" equals the defaults.
    bool levels = false;
    bool levelRange = false;  // written as "A-B"
    bool size = false;
    const char* balanceFlag = nullptr;  // the last of --seeds, --jobs, --csv and --plot given
};

// Takes an option's value into the options; returns the reason when the value is bad.
using Take = std::string (*)(const std::string& value, CommandLine& options, Given& given);

// One row of the table. Rows are filled by position, so the order of these fields has to match the
// order of the values in kOptions.
struct Option {
    std::string_view flag;
    std::string_view alias;  // a second spelling, or empty
    // What the option needs after it ("a FILE", ...); nullptr for a switch.
    const char* needs;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // parse state through their arguments alone.
    Take take;
};

// The options, one row each. A switch's take gets an empty value.
constexpr Option kOptions[] = {
    {"--help", "-h", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.help = true;
         return std::string();
     }},
    {"--headless", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.headless = true;
         return std::string();
     }},
    {"--autoplay", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.autoplay = true;
         return std::string();
     }},
    {"--verbose", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.verbose = true;
         return std::string();
     }},
    {"--seconds", "", "a number of seconds",
     [](const std::string& text, CommandLine& options, Given&) {
         if (!ParseSeconds(text, options.seconds)) {
             return "--seconds takes a number of seconds from 0 to 10000000, not '" + text + "'";
         }
         // Tells a typed "--seconds 10" from the default of 10, which CheckCombination could not
         // do from the value.
         options.secondsGiven = true;
         return std::string();
     }},
    {"--levels", "", "a number of levels",
     [](const std::string& text, CommandLine& options, Given& given) {
         if (!ParseRange(text, options.firstLevel, options.lastLevel)) {
             return "--levels takes a whole number from 1 to 1000, or a range A-B of them from A "
                    "up to B, "
                    "not '" +
                    text + "'";
         }
         // One flag serves two modes, so both forms are filled in: "5" gives firstLevel, lastLevel
         // and levels all 5. "2-6" gives levels 6, but CheckCombination refuses a range outside
         // the balance mode.
         options.levels = options.lastLevel;
         given.levels = true;
         // Goes by how the text was written, not by its ends: "4-4" counts as a range although it
         // names one level.
         given.levelRange = text.find('-') != std::string::npos;
         return std::string();
     }},
    {"--seed", "", "a number",
     [](const std::string& text, CommandLine& options, Given&) {
         std::uint64_t seed = 0;
         if (!ParseUnsigned(text, seed)) {
             return "--seed takes a whole number of 0 or more, not '" + text + "'";
         }
         // Setting the optional marks the seed as given, so 0 is a seed like any other and not a
         // sign for "none".
         options.seed = seed;
         return std::string();
     }},
    {"--data-dir", "", "a DIR",
     [](const std::string& text, CommandLine& options, Given&) {
         // An empty argument, as a shell passes for "", gets past ReadOptions because it does not
         // start with "--", so it is refused here.
         if (text.empty()) {
             return std::string("--data-dir takes a folder");
         }
         options.dataDir = text;
         return std::string();
     }},
    {"--screenshot", "", "a FILE",
     [](const std::string& text, CommandLine& options, Given&) {
         if (text.empty()) {
             return std::string("--screenshot takes a file name");
         }
         options.screenshot = text;
         return std::string();
     }},
    {"--scenario", "", "a NAME",
     [](const std::string& text, CommandLine& options, Given&) {
         // Checked while reading, so an unknown name is answered with the list of valid ones, and
         // a stored scenario is one that FindScenario knew.
         if (FindScenario(text) == nullptr) {
             return "--scenario takes one of " + ScenarioNames() + ", not '" + text + "'";
         }
         options.scenario = text;
         return std::string();
     }},
    {"--greyscale", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.greyscale = true;
         return std::string();
     }},
    {"--audio-out", "", "a FILE.wav",
     [](const std::string& text, CommandLine& options, Given&) {
         if (text.empty()) {
             return std::string("--audio-out takes a file name");
         }
         options.audioOut = text;
         return std::string();
     }},
    {"--size", "", "WxH",
     [](const std::string& text, CommandLine& options, Given& given) {
         if (!ParseSize(text, options.width, options.height)) {
             return "--size takes WIDTHxHEIGHT, each from 1 to 8192, not '" + text + "'";
         }
         given.size = true;
         return std::string();
     }},
    {"--balance", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.balance = true;
         return std::string();
     }},
    {"--balance-run", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.balanceRun = true;
         return std::string();
     }},
    {"--seeds", "", "a number of seeds",
     [](const std::string& text, CommandLine& options, Given& given) {
         // Points to a string literal, so the pointer stays valid for the whole run. It is set
         // before the value is checked, which does no harm: a bad value ends the parse before
         // CheckCombination looks at it.
         given.balanceFlag = "--seeds";
         return TakeWholeNumber("--seeds", text, 1, 1000, options.seeds);
     }},
    {"--jobs", "", "a number of jobs",
     [](const std::string& text, CommandLine& options, Given& given) {
         given.balanceFlag = "--jobs";
         // The lowest value is 1, so the default of 0 (one job per core) is had by leaving the
         // option out, not by typing 0.
         return TakeWholeNumber("--jobs", text, 1, 256, options.jobs);
     }},
    {"--no-jokers", "", nullptr,
     [](const std::string&, CommandLine& options, Given&) {
         options.noJokers = true;
         return std::string();
     }},
    {"--csv", "", "a FILE",
     [](const std::string& text, CommandLine& options, Given& given) {
         if (text.empty()) {
             return std::string("--csv takes a file name");
         }
         options.csv = text;
         given.balanceFlag = "--csv";
         return std::string();
     }},
    {"--plot", "", "a FILE.svg",
     [](const std::string& text, CommandLine& options, Given& given) {
         if (text.empty()) {
             return std::string("--plot takes a file name");
         }
         options.plot = text;
         given.balanceFlag = "--plot";
         return std::string();
     }},
};

// Scans for an exact match, so "--seed=5" finds no row. The result points into the constant table
// and is never freed; nullptr means no such option.
const Option* FindOption(std::string_view flag) {
    for (const Option& option : kOptions) {
        // The alias counts only when there is one. Otherwise an empty argument would equal the
        // empty alias of the first row without a second spelling and switch on --headless.
        if (option.flag == flag || (!option.alias.empty() && option.alias == flag)) {
            return &option;
        }
    }
    return nullptr;
}

// Reads the options in order; stops at the first bad one.
std::string ReadOptions(const std::vector<std::string>& args, CommandLine& options, Given& given) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* option = FindOption(args[i]);
        // Words that belong to no option end up here as well, since the program takes no
        // positional arguments.
        if (option == nullptr) {
            return "unknown option '" + args[i] + "'";
        }
        std::string value;
        if (option->needs != nullptr) {
            // An option in the value's place means the value was left out; it is not a name.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return std::string(option->flag) + " needs " + option->needs;
            }
            // Moving `i` on keeps the loop from reading the value as the next flag. Only "--" was
            // ruled out above, so "--seconds -5" gets here and is refused by ParseSeconds with its
            // own message.
            value = args[++i];
        }
        // Each take overwrites what an earlier one stored, so for a repeated option the last value
        // wins: "--seed 1 --seed 2" leaves 2.
        std::string error = option->take(value, options, given);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// The rules about which options go together.
std::string CheckCombination(const CommandLine& options, const Given& given) {
    // The first broken rule is the one reported, so the order decides the message. This rule comes
    // first and holds in each mode, including the balance ones.
    if ((options.scenario || options.greyscale) && !options.screenshot) {
        return std::string(options.scenario ? "--scenario" : "--greyscale") +
               " is for the picture; it needs --screenshot";
    }
    // Rules shared by the balance tool and its single runs; the two blocks after this one add what
    // differs.
    if (options.balance || options.balanceRun) {
        if (options.balance && options.balanceRun) {
            return "--balance starts its runs itself; --balance-run is one of them";
        }
        if (options.headless || options.autoplay || options.screenshot || options.audioOut) {
            return "--balance plays on its own; it does not go with --headless, --autoplay, "
                   "--screenshot or --audio-out";
        }
        if (given.size) {
            return "--size is for the window or the screenshot, not --balance";
        }
        if (options.secondsGiven) {
            return "--balance plays every level to its end; --seconds does not go with it";
        }
    }
    if (options.balance) {
        // Tests whether a seed was given, not its value, so "--seed 0" is refused too.
        if (options.seed) {
            return "--balance plays seeds 1 to --seeds; --seed does not go with it";
        }
        if (options.dataDir) {
            return "--balance plays on throwaway folders only; --data-dir does not go with it";
        }
        // Returning here skips the rules for the other modes, which would otherwise refuse
        // --levels, --seeds, --csv and the like.
        return {};
    }
    if (options.balanceRun) {
        // A run is exactly one level with one seed in one folder: "--levels 4" passes with both
        // ends at 4, "2-6" does not. `given.levels` is tested as well, so the level has to be
        // typed.
        if (!given.levels || options.firstLevel != options.lastLevel || !options.seed ||
            !options.dataDir || given.balanceFlag != nullptr) {
            return "--balance-run takes --levels L, --seed S and --data-dir DIR (and "
                   "--no-jokers)";
        }
        return {};
    }
    // From here on neither balance mode is on.
    if (options.autoplay && !options.headless) {
        return "--autoplay needs --headless";
    }
    // Any flag remembered here is therefore out of place. With several, the message names the last
    // one: "--csv a --plot b" complains about --plot.
    if (given.balanceFlag != nullptr) {
        return std::string(given.balanceFlag) + " needs --balance";
    }
    if (options.noJokers) {
        return "--no-jokers needs --balance";
    }
    if (given.levels && !options.autoplay) {
        return "--levels needs --autoplay or --balance";
    }
    // The rule above has already refused --levels without --autoplay, so a range that gets here
    // was meant for the bot.
    if (given.levelRange) {
        return "--levels with --autoplay is a number of level ends, not a range";
    }
    if (options.audioOut && !options.headless && !options.screenshot) {
        return "--audio-out needs --headless or --screenshot";
    }
    if (options.screenshot && options.headless) {
        return "--screenshot draws a picture; it cannot be --headless";
    }
    if (given.size && options.headless) {
        return "--size is for the window or the screenshot, not --headless";
    }
    return {};
}

}  // namespace

// The text has no line break at its end, so whoever prints it adds one.
const char* Usage() {
    return "usage: beltbistro [--size WxH] [--data-dir DIR] [--seed N]\n"
           "       beltbistro --headless [--seconds S] [--autoplay] [--levels N] [--seed N] "
           "[--data-dir DIR]\n"
           "       beltbistro --screenshot FILE [--scenario NAME] [--greyscale] [--seconds S] "
           "[--size WxH] [--seed N] [--data-dir DIR]\n"
           "       beltbistro --balance [--levels A-B] [--seeds N] [--jobs J] [--no-jokers] "
           "[--csv FILE] [--plot FILE.svg]\n"
           "       any of them also takes --verbose (information messages on standard error)\n"
           "       --headless and --screenshot also take --audio-out FILE.wav (the sound, "
           "as played)";
}

// --help does not cut the parse short: it sets options.help and reading goes on, so "--help
// --bogus" still comes back with an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Given given;
    result.error = ReadOptions(args, result.options, given);
    if (result.error.empty()) {
        result.error = CheckCombination(result.options, given);
    }
    return result;
}
