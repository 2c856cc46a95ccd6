// JsonText: the JSON reading shared by the save files and the authored content.
//
// Parsing never throws (the browser build may run without exception support) and never aborts:
// whatever the text, the answer is a value or a one-line reason. Numbers are told apart as JSON
// wrote them: 3 is a whole number, 3.0 is not.
//
// No file of ours nests deeper than a few levels, so objects and arrays nested deeper than
// kMaxJsonDepth are refused while parsing: nothing after the parse (copying, printing) then ever
// recurses deeply. A number too large for a double (1e400) does not spoil the rest of the text:
// it reads as the JSON string of its own text ("1e400"), which every reader of a number refuses
// like any other wrong type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

inline constexpr int kMaxJsonDepth = 32;

// Parses `text` as exactly one JSON value (nothing but white space after it). On failure returns
// false and sets `error` to a reason that gives the line and column. With rejectDuplicateMembers
// an object that names a member twice is refused too, rather than keeping the last one unseen.
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& value, std::string& error,
                   bool rejectDuplicateMembers);

// True when `value` is a JSON whole number that fits 32 bits signed; `out` is set only then.
bool JsonToInt32(const nlohmann::ordered_json& value, std::int32_t& out);

// `value` as compact JSON text, cut to a readable length for a message. It stops writing once it
// has enough, and walks nested values without recursion.
std::string JsonExcerpt(const nlohmann::ordered_json& value);
