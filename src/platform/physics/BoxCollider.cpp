/*
 * Places the box in the world: its centre is scaled, then rotated, then moved.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::ShapeAt(const Vec3& position, const Quat& rotation,
                                const Vec3& scale) const {
    return WorldShape::Box(position + rotation * (center_ * scale), rotation, 0.5f * size_ * scale);
}

}  // namespace engine
