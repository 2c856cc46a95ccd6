// RotationDirection: the local axis about which a RotationAnimation turns its object.
#pragma once

#include <cstdint>

enum class RotationDirection : std::int32_t {
    X = 0,
    Y = 1,
    Z = 2,
};
