// TagHolder: the scene tags by which behaviours recognise belt pieces, customer rows and exit
// points. The scene builder assigns them; the game only compares and searches.
#pragma once

#include <string>
#include <string_view>

class TagHolder {
public:
    TagHolder() = delete;

    // Also as a constant the compiler sees, for the per-step checks: comparing against it is one
    // load and compare of the tag's text instead of a call.
    static constexpr std::string_view Conveyor_Name = "Conveyor";
    static inline const std::string Conveyor_Tag{Conveyor_Name};
    static inline const std::string AIRowController_Tag = "AIRowController";
    static inline const std::string AIExitPoint_Tag = "AIExitPoint";
};
