/*
 * Turns JSON text into a value and helps callers check and print such values. Parsing goes over
 * the text twice: a checking pass stops at the first fault and keeps its reason, and only text
 * that passed is parsed again into the value. When the check stops at a number beyond a double's
 * range, the text is rewritten with such numbers in quotes and checked once more. The whole-number
 * reader and the excerpt writer work on a finished value and share no state with the parse.
 */
#include "data/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A first pass over the text that only checks it: the parser reports a syntax error to it (with
// line and column) without throwing, and it sees every member name, object by object.
class JsonChecker : public nlohmann::json_sax<Json> {
public:
    explicit JsonChecker(bool rejectDuplicates) : rejectDuplicates_(rejectDuplicates) {}

    const std::string& Error() const { return error_; }
    // The parse stopped at a number beyond a double's range.
    bool Overflowed() const { return overflowed_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (!Deeper()) {
            return false;
        }
        if (rejectDuplicates_) {
            members_.emplace_back();
        }
        return true;
    }
    // Only the innermost open object's names are compared: {"a":{"a":1}} passes, {"a":1,"a":2} is
    // refused at the second "a".
    bool key(string_t& name) override {
        if (!rejectDuplicates_) {
            return true;
        }
        std::vector<std::string>& seen = members_.back();
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            error_ = "member \"" + name + "\" appears twice in one object";
            return false;
        }
        seen.push_back(name);
        return true;
    }
    bool end_object() override {
        --depth_;
        if (rejectDuplicates_) {
            members_.pop_back();
        }
        return true;
    }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads well.
        std::string_view message = problem.what();
        if (const auto tagEnd = message.find("] "); tagEnd != std::string_view::npos) {
            message.remove_prefix(tagEnd + 2);
        }
        error_ = std::string(message);
        overflowed_ = problem.id == kNumberOverflow;
        return false;
    }

private:
    // The library's id for its out_of_range error on a number that overflows; ParseJsonText
    // rewrites the text only after this one.
    static constexpr int kNumberOverflow = 406;

    // Counts objects and arrays together: 32 open levels pass, the 33rd stops the parse. The
    // library calls no parse_error when a callback refuses, so the reason set here stays.
    bool Deeper() {
        if (++depth_ > kMaxJsonDepth) {
            error_ = "objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels";
            return false;
        }
        return true;
    }

    bool rejectDuplicates_;
    int depth_ = 0;
    bool overflowed_ = false;
    // One list of names per open object, innermost last; it stays empty when duplicates are
    // allowed.
    std::vector<std::vector<std::string>> members_;
    std::string error_;
};

// True when `token` is a whole JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < token.size() && token[at] >= '0' && token[at] <= '9') {
            ++at;
        }
        return at > from;
    };
    if (at < token.size() && token[at] == '-') {
        ++at;
    }
    // A leading zero must stand alone: "01" leaves the 1 unread, and the length test at the end
    // refuses it.
    if (at < token.size() && token[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < token.size() && token[at] == '.') {
        ++at;
        if (!digits()) {
            return false;
        }
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    return at == token.size();
}

// `text` with every number outside strings that a double cannot hold written as a string of the
// same characters. False when there is none (the overflow came from elsewhere).
bool QuoteOverflowingNumbers(std::string_view text, std::string& rewritten) {
    rewritten.clear();
    rewritten.reserve(text.size() + 16);
    bool changed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            // Copied through to its closing quote; an escaped quote does not close it.
            std::size_t end = at + 1;
            while (end < text.size() && text[end] != '"') {
                // A backslash takes the next character with it, so `end` can land one past the
                // text when that ends in a backslash; the min below brings it back.
                end += text[end] == '\\' ? 2 : 1;
            }
            end = std::min(end + 1, text.size());
            rewritten.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes the longest run of number characters, valid or not: a run such as 1-2 fails
            // IsJsonNumber and is copied unchanged, so the next check still reports it.
            std::size_t end = at;
            while (end < text.size() && (std::string_view("0123456789+-.eE").find(text[end]) !=
                                         std::string_view::npos)) {
                ++end;
            }
            // A copy, because strtod needs a terminating zero. 1e400 reads as infinity and gets
            // quotes; 1e-400 underflows instead and stays a number.
            const std::string token(text.substr(at, end - at));
            // The game never changes the C locale, so strtod reads '.' as JSON does.
            if (IsJsonNumber(token) && std::isinf(std::strtod(token.c_str(), nullptr))) {
                rewritten += '"';
                rewritten += token;
                rewritten += '"';
                changed = true;
            } else {
                rewritten += token;
            }
            at = end;
            continue;
        }
        rewritten += c;
        ++at;
    }
    return changed;
}

}  // namespace

bool ParseJsonText(std::string_view text, Json& value, std::string& error,
                   bool rejectDuplicateMembers) {
    std::string_view input = text;
    // Declared outside the loop because `input` is a view of it in the second round and in the
    // parse after the loop. There are two rounds at most.
    std::string rewritten;
    for (bool retried = false;; retried = true) {
        JsonChecker checker(rejectDuplicateMembers);
        if (Json::sax_parse(input, &checker)) {
            break;
        }
        if (!retried && checker.Overflowed() && QuoteOverflowingNumbers(text, rewritten)) {
            input = rewritten;
            continue;
        }
        error = checker.Error().empty() ? "not valid JSON" : checker.Error();
        return false;
    }
    value = Json::parse(input, nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

bool JsonToInt32(const Json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed test, which is true for unsigned values too: read as int64,
    // 18446744073709551615 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
    // Negative numbers from the parser arrive here and pass from -2147483648 up; 3.0 is stored as
    // a float and falls through to false.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) {
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
    return false;
}

std::string JsonExcerpt(const Json& value) {
    constexpr std::size_t kLongest = 40;
    const auto dumpScalar = [](const Json& scalar) {
        return scalar.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::string text;
    // The objects and arrays open around the next value, each with its next member.
    struct Open {
        const Json* node;
        Json::const_iterator next;
    };
    std::vector<Open> open;
    const auto begin = [&](const Json& node) {
        if (node.is_structured()) {
            text += node.is_object() ? '{' : '[';
            open.push_back({&node, node.cbegin()});
        } else {
            text += dumpScalar(node);
        }
    };
    begin(value);
    // Each round closes the innermost node or writes its next member. The length is tested only
    // between values, so a long string is written whole and cut afterwards.
    while (!open.empty() && text.size() <= kLongest) {
        Open& top = open.back();
        if (top.next == top.node->cend()) {
            text += top.node->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (top.next != top.node->cbegin()) {
            text += ',';
        }
        // The iterator moves on before begin runs, so once a nested node has closed, its parent
        // continues with the following member.
        const Json::const_iterator member = top.next++;
        if (top.node->is_object()) {
            text += dumpScalar(Json(member.key()));
            text += ':';
        }
        begin(*member);  // may grow `open`: `top` is not used after this
    }
    // Exactly 40 bytes stay whole; 41 or more become the first 40 and three dots.
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}
