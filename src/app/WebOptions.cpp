/*
 * Turns the page's query text into options, plus warnings for values it cannot use.
 * ParseWebOptions() cuts the text at each '&', then at the first '=', and decodes name and value
 * only after that, so an escaped "%26" inside a value does not split it. The helpers report
 * success as a bool, and a failed one leaves the option as it was: the default, or what an earlier
 * parameter set.
 */
#include "app/WebOptions.h"

#include <charconv>

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for other characters, which Decode() uses to
// spot a broken escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Percent-escapes and '+' decoded; a broken escape stays as it stands.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // For "%41" the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A; the two digits are
            // then skipped.
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Succeeds only if the number takes up the whole text: "12x" stops early, "-1" fails for an
// unsigned type, and a number too large for T is reported as an error.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && !text.empty();
}

bool ParseFlag(const std::string& text, bool& value) {
    if (text == "1" || text == "true") {
        value = true;
        return true;
    }
    if (text == "0" || text == "false") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

WebOptionsResult ParseWebOptions(std::string_view query) {
    WebOptionsResult result;
    WebOptions& options = result.options;
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The last pair has no '&' after it; the query then becomes empty, which ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        bool ok = true;
        if (name == "seed") {
            std::uint64_t seed = 0;
            ok = ParseWhole(value, seed);
            if (ok) {
                options.seed = seed;
            }
        } else if (name == "levels") {
            int levels = 0;
            // The range is checked on a local, so "levels=0" parses but never reaches the options.
            ok = ParseWhole(value, levels) && levels >= 1 && levels <= 100000;
            if (ok) {
                options.levels = levels;
            }
        } else if (name == "autoplay") {
            ok = ParseFlag(value, options.autoplay);
        } else if (name == "fresh") {
            ok = ParseFlag(value, options.fresh);
        } else if (name == "verbose") {
            ok = ParseFlag(value, options.verbose);
        } else {
            // Skips the check below, so an unknown name gives no warning.
            continue;
        }
        if (!ok) {
            result.warnings.push_back("URL parameter " + name + "=" + value +
                                      " is not valid and is ignored");
        }
    }
    return result;
}
