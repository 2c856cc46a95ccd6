#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    const Vec3 scale = glm::abs(transform.LossyScale());
    return WorldShape::Sphere(transform.TransformPoint(center_),
                              radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
