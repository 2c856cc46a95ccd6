// Collider: the base of the shapes the physics service knows (BoxCollider, SphereCollider).
//
// A collider counts (is hit by rays, rests bodies, takes part in trigger-stay) exactly while it is
// enabled and its object is active in the hierarchy: it joins the physics service in its enable
// step and leaves it in its disable step (which also runs before its object is destroyed). Its
// layer is its object's layer (0..31), read at the moment of each query or step. A trigger
// collider is still hit by rays (a lifted item is a trigger and must stay selectable) but never
// holds a body up. Colliders are ordered by creation (the order they were added to objects), and
// every result that could depend on order follows it.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class Collider : public Behaviour {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) {
        trigger_ = trigger;
        ++changes_;
    }

    // The shape where it is now, from its object's world position, rotation and scale. Kept
    // until the transform's world values or the collider's own shape change.
    const WorldShape& ComputeWorldShape() const;
    // The shape it would have with its object at this world pose (how an object will sit once a
    // move or a turn has ended).
    virtual WorldShape ShapeAt(const Vec3& position, const Quat& rotation,
                               const Vec3& scale) const = 0;

    std::uint64_t CreationOrder() const { return creationOrder_; }
    // Changes with every change of the collider's own shape (not of its transform); drawn from
    // one count for every collider.
    std::uint64_t ShapeVersion() const { return shapeVersion_; }
    // Counts the changes of every collider's shape and trigger flag: while it stands still, no
    // collider's shape version or flag has changed.
    static std::uint64_t Changes() { return changes_; }

protected:
    Collider();
    // For the shapes' setters: the kept world shape is out of date.
    void ShapeChanged() {
        shapeKept_ = false;
        shapeVersion_ = ++lastShapeVersion_;
        ++changes_;
    }
    void OnEnable() final;
    void OnDisable() final;

private:
    static inline std::uint64_t nextCreationOrder_ = 0;
    static inline std::uint64_t lastShapeVersion_ = 0;
    static inline std::uint64_t changes_ = 0;
    std::uint64_t shapeVersion_ = ++lastShapeVersion_;
    std::uint64_t creationOrder_;
    bool trigger_ = false;
    mutable bool shapeKept_ = false;
    mutable std::uint64_t keptVersion_ = 0;
    mutable WorldShape kept_ = WorldShape::Sphere(Vec3(0.0f), 0.0f);
};

}  // namespace engine
