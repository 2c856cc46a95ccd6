// GameData: the player's progress (coin balance, current level) and the references to every other
// data asset of the run.
//
// The one GameData lives for the whole run (GameAssets) and outlasts every scene. The references
// are set once at start-up and keep designating the same assets for the whole run; loading the
// save file changes only totalMoney and levelCount, and either may then lie out of range (a level
// of 0 or 999, a negative balance): readers clamp before they index with them.
#pragma once

#include <cstdint>

#include "data/AllJokerButtonData.h"
#include "data/AllSo.h"

class GameData {
public:
    float totalMoney = 0.0f;
    std::int32_t levelCount = 1;  // counted from 1
    AllJokerButtonData AllJokerButtonSO;
    // The field carries its type's name, so the type is named from the global scope.
    ::AllSo AllSo;

    // 0 coins, level 1, and on each joker (in the joker table's order: back, hint, shuffle, time)
    // stock 0 and price level 0 through the guard; price lists untouched. An authoring aid; the
    // game never calls it, also not on a first run.
    void ResetData();
    // 10000 coins, for trying out purchases. An authoring aid like ResetData.
    void FullSource();
};
