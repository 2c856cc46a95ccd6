// TagHolder: the scene tags by which behaviours recognise belt pieces, customer rows and exit
// points. The scene builder assigns them; the game only compares and searches.
#pragma once

#include <string>

class TagHolder {
public:
    TagHolder() = delete;

    static inline const std::string Conveyor_Tag = "Conveyor";
    static inline const std::string AIRowController_Tag = "AIRowController";
    static inline const std::string AIExitPoint_Tag = "AIExitPoint";
};
