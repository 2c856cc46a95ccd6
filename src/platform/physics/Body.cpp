/*
 * Joins and leaves the physics service as it is switched on and off.
 */
#include "platform/physics/Body.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

Body::Body() : creationOrder_(nextCreationOrder_++) {}

void Body::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    // Counted even when the flag keeps its value; Physics then just compares its entries again.
    ++kinematicChanges_;
    if (kinematic_) {
        velocity_ = Vec3(0.0f);
    }
}

void Body::OnEnable() {
    Engine::Current().Service<Physics>().Add(*this);
}

void Body::OnDisable() {
    Engine::Current().Service<Physics>().Remove(*this);
}

}  // namespace engine
