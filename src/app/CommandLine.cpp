#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 || value > 1e7) {
        return false;
    }
    out = value;
    return true;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last;
}

constexpr std::uint64_t kMaxSide = 8192;

// "WxH", each side a whole number from 1 to kMaxSide.
bool ParseSize(const std::string& text, int& width, int& height) {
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
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Which options were given, for the rules about how they combine.
struct Given {
    bool levels = false;
    bool size = false;
};

// Takes an option's value into the options; returns the reason when the value is bad.
using Take = std::string (*)(const std::string& value, CommandLine& options, Given& given);

struct Option {
    std::string_view flag;
    std::string_view alias;  // a second spelling, or empty
    // What the option needs after it ("a FILE", ...); nullptr for a switch.
    const char* needs;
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
         options.secondsGiven = true;
         return std::string();
     }},
    {"--levels", "", "a number of levels",
     [](const std::string& text, CommandLine& options, Given& given) {
         std::uint64_t levels = 0;
         if (!ParseUnsigned(text, levels) || levels < 1 || levels > 1000) {
             return "--levels takes a whole number from 1 to 1000, not '" + text + "'";
         }
         options.levels = static_cast<int>(levels);
         given.levels = true;
         return std::string();
     }},
    {"--seed", "", "a number",
     [](const std::string& text, CommandLine& options, Given&) {
         std::uint64_t seed = 0;
         if (!ParseUnsigned(text, seed)) {
             return "--seed takes a whole number of 0 or more, not '" + text + "'";
         }
         options.seed = seed;
         return std::string();
     }},
    {"--data-dir", "", "a DIR",
     [](const std::string& text, CommandLine& options, Given&) {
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
    {"--size", "", "WxH",
     [](const std::string& text, CommandLine& options, Given& given) {
         if (!ParseSize(text, options.width, options.height)) {
             return "--size takes WIDTHxHEIGHT, each from 1 to 8192, not '" + text + "'";
         }
         given.size = true;
         return std::string();
     }},
};

const Option* FindOption(std::string_view flag) {
    for (const Option& option : kOptions) {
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
        if (option == nullptr) {
            return "unknown option '" + args[i] + "'";
        }
        std::string value;
        if (option->needs != nullptr) {
            // An option in the value's place means the value was left out; it is not a name.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return std::string(option->flag) + " needs " + option->needs;
            }
            value = args[++i];
        }
        std::string error = option->take(value, options, given);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// The rules about which options go together.
std::string CheckCombination(const CommandLine& options, const Given& given) {
    if (options.autoplay && !options.headless) {
        return "--autoplay needs --headless";
    }
    if (given.levels && !options.autoplay) {
        return "--levels needs --autoplay";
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

const char* Usage() {
    return "usage: beltbistro [--size WxH] [--data-dir DIR] [--seed N]\n"
           "       beltbistro --headless [--seconds S] [--autoplay] [--levels N] [--seed N] "
           "[--data-dir DIR]\n"
           "       beltbistro --screenshot FILE [--seconds S] [--size WxH] [--seed N] "
           "[--data-dir DIR]\n"
           "       any of them also takes --verbose (information messages on standard error)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Given given;
    result.error = ReadOptions(args, result.options, given);
    if (result.error.empty()) {
        result.error = CheckCombination(result.options, given);
    }
    return result;
}
