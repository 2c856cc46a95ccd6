#include "platform/physics/Collider.h"

#include <new>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"

namespace engine {

Collider::Collider() : creationOrder_(nextCreationOrder_++) {}

const WorldShape& Collider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    if (!shapeKept_ || keptVersion_ != transform.WorldVersion()) {
        // Made straight in its place rather than made and copied over (a shape is trivially
        // destroyed, so its storage may be reused).
        ::new (static_cast<void*>(&kept_))
            WorldShape(ShapeAt(transform.Position(), transform.Rotation(), transform.LossyScale()));
        keptVersion_ = transform.WorldVersion();
        shapeKept_ = true;
    }
    return kept_;
}

void Collider::OnEnable() {
    Engine::Current().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    Engine::Current().Service<Physics>().Remove(*this);
}

}  // namespace engine
