// AppendNumber: an integer's decimal digits added to the end of a text, with no string made on
// the way (the save files, file names and the interface's counters are built in place).
#pragma once

#include <charconv>
#include <string>

namespace engine {

inline void AppendNumber(std::string& text, long long number) {
    char digits[24];  // the longest long long, its sign included
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace engine
