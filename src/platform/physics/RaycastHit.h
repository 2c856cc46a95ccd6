// RaycastHit: what Physics::Raycast reports about the nearest collider on a ray.
//
// The pointers are for use inside the call that made the hit (they are not kept alive); all
// fields are empty (null, zero) when the cast hit nothing.
#pragma once

#include "platform/MathTypes.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // of the collider's own object
    Vec3 point{0.0f};                // where the ray enters the collider, in world space
    float distance = 0.0f;           // from the ray's origin to point
};

}  // namespace engine
