// JsonText: the JSON reading shared by the save files and the authored content.
//
// Parsing never throws (the browser build may run without exception support) and never aborts:
// whatever the text, the answer is a value or a one-line reason. Numbers are told apart as JSON
// wrote them: 3 is a whole number, 3.0 is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Parses `text` as exactly one JSON value (nothing but white space after it). On failure returns
// false and sets `error` to a reason that gives the line and column. With rejectDuplicateMembers
// an object that names a member twice is refused too, rather than keeping the last one unseen.
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& value, std::string& error,
                   bool rejectDuplicateMembers);

// True when `value` is a JSON whole number that fits 32 bits signed; `out` is set only then.
bool JsonToInt32(const nlohmann::ordered_json& value, std::int32_t& out);

// `value` as compact JSON text, cut to a readable length for a message.
std::string JsonExcerpt(const nlohmann::ordered_json& value);
