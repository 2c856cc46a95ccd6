#include "platform/physics/BoxCollider.h"

#include "platform/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return WorldShape::Box(transform.TransformPoint(center_), transform.Rotation(),
                           0.5f * size_ * transform.LossyScale());
}

}  // namespace engine
