// LevelDataSO: the level table. The row at index i describes level i + 1.
//
// Authored only (assets/levels.json) and never written by the game. The level number comes from a
// save file and may lie outside 1..Levels.size(); whoever picks a row clamps first.
#pragma once

#include <vector>

#include "data/Level.h"

class LevelDataSO {
public:
    std::vector<Level> Levels;
};
