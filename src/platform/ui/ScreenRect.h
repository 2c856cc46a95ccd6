// ScreenRect: an axis-aligned rectangle in pixels (origin bottom-left, y up), edges included.
#pragma once

#include "platform/MathTypes.h"

namespace engine {

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
};

}  // namespace engine
