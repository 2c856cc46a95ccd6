// Level: one row of the level table — the coins the level pays and its customer groups, in the
// authored order (the first level keeps that order for its arrivals).
#pragma once

#include <cstdint>
#include <vector>

#include "data/LevelStickmanProperty.h"

struct Level {
    std::int32_t winMoney = 0;
    // The field carries its type's name, so the type is named from the global scope.
    std::vector<::LevelStickmanProperty> LevelStickmanProperty;
};
