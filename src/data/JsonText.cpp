#include "data/JsonText.h"

#include <algorithm>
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

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (rejectDuplicates_) {
            members_.emplace_back();
        }
        return true;
    }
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
        if (rejectDuplicates_) {
            members_.pop_back();
        }
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads well.
        std::string_view message = problem.what();
        if (const auto tagEnd = message.find("] "); tagEnd != std::string_view::npos) {
            message.remove_prefix(tagEnd + 2);
        }
        error_ = std::string(message);
        return false;
    }

private:
    bool rejectDuplicates_;
    std::vector<std::vector<std::string>> members_;
    std::string error_;
};

}  // namespace

bool ParseJsonText(std::string_view text, Json& value, std::string& error,
                   bool rejectDuplicateMembers) {
    JsonChecker checker(rejectDuplicateMembers);
    if (!Json::sax_parse(text, &checker)) {
        error = checker.Error().empty() ? "not valid JSON" : checker.Error();
        return false;
    }
    value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

bool JsonToInt32(const Json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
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
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}
