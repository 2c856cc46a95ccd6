// Body: the rigid body of a scene object; it lets the physics service move the object and makes
// the object's colliders take part in trigger-stay callbacks.
//
// A body acts only while it is enabled and its object active (it joins the physics service in its
// enable step and leaves it in its disable step). It works with the colliders on its own object,
// not with those of its children.
// - Non-kinematic: gravity pulls it down (Physics::kGravity on world y, integrated each physics
//   step) until the bottom of its solid colliders comes to sit on the top of a solid collider
//   below it; there its vertical velocity is 0. Found inside a solid collider (put there by
//   code), it is first pushed out through the nearest face, never dropped through. No bounce, no
//   friction, no rotation. Physics.h tells the push-out and resting rules exactly.
// - Kinematic: the physics service never moves it; code does. A kinematic body has no velocity:
//   turning the flag on drops it, so a body released from kinematic starts falling from rest.
// A disabled body keeps its velocity and goes on from it when enabled again.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace engine {

class Body final : public Behaviour {
public:
    Body();

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // World units per second.
    const Vec3& Velocity() const { return velocity_; }

    std::uint64_t CreationOrder() const { return creationOrder_; }
    // Counts every body's SetKinematic calls: while it stands still, no kinematic flag changed.
    static std::uint64_t KinematicChanges() { return kinematicChanges_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    static inline std::uint64_t nextCreationOrder_ = 0;
    static inline std::uint64_t kinematicChanges_ = 0;
    std::uint64_t creationOrder_;
    Vec3 velocity_{0.0f};
    bool kinematic_ = false;
};

}  // namespace engine
