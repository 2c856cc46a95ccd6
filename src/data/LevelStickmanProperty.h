// LevelStickmanProperty: one customer group of a level — how many customers want which food kind.
//
// The level puts three items of the kind on the belt for each customer of the group. Values are
// taken as authored; a count of 0 or less contributes no customer.
#pragma once

#include <cstdint>

#include "data/BaggageType.h"

struct LevelStickmanProperty {
    BaggageType StickManType = BaggageType::None;
    std::int32_t StickManCount = 0;
};
