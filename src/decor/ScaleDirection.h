// ScaleDirection: whether a ScaleAnimation pulses its object larger or smaller.
#pragma once

#include <cstdint>

enum class ScaleDirection : std::int32_t {
    ScaleUp = 0,    // to the start scale times ScaleFactor
    ScaleDown = 1,  // to the start scale divided by ScaleFactor
};
