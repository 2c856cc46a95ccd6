#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"

namespace engine {

Collider::Collider() : creationOrder_(nextCreationOrder_++) {}

WorldShape Collider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return ShapeAt(transform.Position(), transform.Rotation(), transform.LossyScale());
}

void Collider::OnEnable() {
    Engine::Current().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    Engine::Current().Service<Physics>().Remove(*this);
}

}  // namespace engine
