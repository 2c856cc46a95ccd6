// Ray: a half-line from an origin along a unit direction, as the camera hands it to the physics
// ray cast (Physics::Raycast(ray.origin, ray.direction, ...)).
#pragma once

#include "platform/MathTypes.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
