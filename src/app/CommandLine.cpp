#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

}  // namespace

const char* Usage() {
    return "usage: beltbistro [--size WxH] [--data-dir DIR] [--seed N]\n"
           "       beltbistro --headless [--seconds S] [--autoplay] [--levels N] [--seed N] "
           "[--data-dir DIR]\n"
           "       beltbistro --screenshot FILE [--seconds S] [--size WxH] [--seed N] "
           "[--data-dir DIR]";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& options = result.options;
    bool levelsGiven = false;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--seconds") {
            if (!value(text)) {
                break;
            }
            if (!ParseSeconds(text, options.seconds)) {
                result.error =
                    "--seconds takes a number of seconds from 0 to 10000000, not '" + text + "'";
                break;
            }
            options.secondsGiven = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--levels") {
            if (!value(text)) {
                break;
            }
            std::uint64_t levels = 0;
            if (!ParseUnsigned(text, levels) || levels < 1 || levels > 1000) {
                result.error = "--levels takes a whole number from 1 to 1000, not '" + text + "'";
                break;
            }
            options.levels = static_cast<int>(levels);
            levelsGiven = true;
        } else if (flag == "--seed") {
            if (!value(text)) {
                break;
            }
            std::uint64_t seed = 0;
            if (!ParseUnsigned(text, seed)) {
                result.error = "--seed takes a whole number of 0 or more, not '" + text + "'";
                break;
            }
            options.seed = seed;
        } else if (flag == "--data-dir") {
            if (!value(text)) {
                break;
            }
            if (text.empty()) {
                result.error = "--data-dir takes a folder";
                break;
            }
            options.dataDir = text;
        } else if (flag == "--screenshot") {
            if (!value(text)) {
                break;
            }
            if (text.empty()) {
                result.error = "--screenshot takes a file name";
                break;
            }
            options.screenshot = text;
        } else if (flag == "--size") {
            if (!value(text)) {
                break;
            }
            if (!ParseSize(text, options.width, options.height)) {
                result.error = "--size takes WIDTHxHEIGHT, each from 1 to 8192, not '" + text + "'";
                break;
            }
            sizeGiven = true;
        } else {
            result.error = "unknown option '" + flag + "'";
            break;
        }
    }
    if (result.error.empty() && options.autoplay && !options.headless) {
        result.error = "--autoplay needs --headless";
    } else if (result.error.empty() && levelsGiven && !options.autoplay) {
        result.error = "--levels needs --autoplay";
    } else if (result.error.empty() && options.screenshot && options.headless) {
        result.error = "--screenshot draws a picture; it cannot be --headless";
    } else if (result.error.empty() && sizeGiven && options.headless) {
        result.error = "--size is for the window or the screenshot, not --headless";
    }
    return result;
}
