// HoverDirection: the local axis along which a HoverAnimation slides its object.
#pragma once

#include <cstdint>

enum class HoverDirection : std::int32_t {
    Vertical = 0,    // local y
    Horizontal = 1,  // local x
    Forward = 2,     // local z
};
