/*
 * Computes the sphere's world shape for whatever pose the caller passes in.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeAt(const Vec3& position, const Quat& rotation,
                                   const Vec3& scale) const {
    // Only the radius ignores signs: 0.5 at scale (-3, 1, 2) gives 1.5, while the centre offset
    // mirrors.
    const Vec3 size = glm::abs(scale);
    return WorldShape::Sphere(position + rotation * (center_ * scale),
                              radius_ * std::max({size.x, size.y, size.z}));
}

}  // namespace engine
