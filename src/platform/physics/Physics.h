// Physics: the engine's small collision layer: ray casts, falling bodies and trigger-stay calls.
//
// One Physics service per engine (Engine::Service<Physics>()), made on first use (the first
// collider or body enabled, or the first ray cast). Only colliders and bodies that count (enabled,
// object active) take part.
//
// Raycast(origin, direction, maxDistance, layerMask, hit):
// - reports the nearest collider whose layer bit (1u << layer) is in layerMask and which the ray
//   enters within maxDistance (inclusive; kUnlimited for no limit). Distances are world units
//   along the direction, which need not be of unit length. Ties go to the earlier created
//   collider. A zero direction, or a negative or NaN maxDistance, hits nothing.
// - hits triggers as well as solid colliders: a lifted item is a trigger and the tap selection
//   must keep hitting it; kAllLayers stands for "no layer mask".
// - never hits a collider whose shape contains the origin (a ray cast from an object's own
//   position does not see that object's own collider). The hit is exact (see WorldShape.h).
// - on a miss, hit is reset to empty.
//
// Each physics step (after every behaviour's FixedUpdate), in this order:
// 1. Bodies, in creation order. A non-kinematic body is first pushed out of every solid collider
//    it is found inside (below), then its vertical velocity gains kGravity * dt and its object
//    moves by velocity * dt (world space).
//    Push-out: the solid colliders S that stay put (of objects without a non-kinematic body; not
//    the body's own object, nor one of its children) are taken in creation order; when one of the
//    body's solid colliders reaches more than kContactSlack into S, the body moves out of it
//    (WorldShape::ExitFrom: through S's nearest face for a box, away from its centre for a
//    sphere, sideways when the body is the lower of the two) and, if that move has an upward part,
//    its fall stops (vertical velocity 0); a push never gives it a sideways speed. Since a way out
//    of one may lead into another, the pass over them repeats until one moves nothing, at most
//    kPushOutPasses times. Two falling bodies never push each other (either may still come to rest
//    on the other). So a body left inside a surface by code (a tween, a warp, a reparent, a release
//    from kinematic) comes back out on the near side, and one just under a table top ends resting
//    on it instead of falling through. Resting: let b be the lowest point of the body's solid
//    (non-trigger) colliders before the move. A solid collider S of another object holds the body
//    up when the top of S's world bounding box lies between b + velocity.y * dt and b +
//    kContactSlack, and the body's solid colliders, moved so that b sits kContactSlack below that
//    top, overlap S. Of several such S the highest top wins: the body is placed with b exactly on
//    it and its vertical velocity set to 0. So a body never passes through a solid top, however
//    fast it falls; for boxes turned only about y the top is their top face (a box tipped about x
//    or z holds bodies at the height of its highest corner). A body with no solid collider falls
//    freely.
// 2. Trigger stay. Pairs of counting colliders are taken in creation order ((0,1), (0,2), ...,
//    (1,2), ...). A pair is called when its shapes overlap (touching counts), at least one of the
//    two is a trigger, at least one of the two objects has a counting Body, and the two are on
//    different objects. For a pair (A, B) the engine calls OnTriggerStay(B) on A's object, then
//    OnTriggerStay(A) on B's object (SendTriggerStay). Which pairs qualify is decided on the
//    state at the start of the pass (the positions after step 1, the trigger flags, the bodies);
//    a collider that stops counting during the pass gets and passes no further calls in this
//    step; colliders that start counting during the pass join in the next step; objects moved by
//    a callback are measured where they are in the next step.
// The pairs are found by sweeping the bounds along x, so only neighbours are compared. A step in
// which no collider moved, changed or came or went and no body falls (the steps of one frame,
// mostly) keeps the last step's measured shapes and pairs; with the same colliders, a step in
// which some moved measures only those again. Each object's list of the behaviours its
// trigger-stay calls go to is kept while no behaviour is added or forgotten and no collider or
// body comes or goes.
// Layers matter only to ray casts: bodies rest on, and triggers meet, colliders of every layer.
// A steady step allocates nothing: its working lists keep their capacity.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/SceneMemory.h"
#include "platform/physics/RayIndex.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Body;
class Collider;
class Transform;

class Physics final : public EngineSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr float kGravity = -9.81f;      // world units per second squared, on y
    static constexpr float kContactSlack = 1e-3f;  // world units
    static constexpr int kPushOutPasses = 4;

    // The nearest hit among the current engine's colliders; see above.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit);

    void PhysicsStep(float dt) override;

private:
    friend class Collider;
    friend class Body;

    struct Entry {
        Collider* collider;
        SceneObject* object;
        const Transform* transform;
        WorldShape shape;
        std::uint64_t worldVersion;  // what the shape was measured from
        std::uint64_t shapeVersion;
        bool trigger;
        bool hasBody;
        bool falls;  // its object has a non-kinematic body
        // Its object's trigger-stay handlers: handlers_[handlersAt, + handlersCount), once found.
        std::uint32_t handlersAt;
        std::uint32_t handlersCount;
    };
    static constexpr std::uint32_t kHandlersUnknown = 0xFFFFFFFFu;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Body& body);
    void Remove(Body& body);

    bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit) const;
    // True when the entries of the last step still hold (nothing moved, changed, came or went).
    bool MeasureColliders();
    void MoveBody(Body& body, float dt);
    void PushOut(Body& body);
    // Moves the object and keeps the measured shapes of its colliders and its children's current.
    void Translate(Transform& transform, const Vec3& offset);
    static bool Supports(const Entry& entry, const Transform& bodyTransform);
    bool HeldUpBy(const Entry& support, const SceneObject& bodyObject, const Vec3& offset) const;
    // The pairs of step 2 whose shapes overlap, as (first << 32 | second) entry indices, sorted.
    void FindTriggerPairs();
    // `samePairs`: the last step's pairs still hold.
    void SendTriggerStays(bool samePairs);
    // Finds the entry's handler list once per list version.
    void FindHandlers(Entry& entry);

    // In scene memory: a list that reaches a new peak while a scene plays takes no heap.
    SceneVector<Collider*> colliders_;  // counting colliders, in creation order
    SceneVector<Body*> bodies_;         // counting bodies, in creation order
    SceneVector<Entry> entries_;        // the colliders as measured at the start of a step
    bool entriesKept_ = false;          // entries_ are the last step's, one per collider
    // Collider::Changes() and Body::KinematicChanges() when the entries' flags were last seen.
    std::uint64_t colliderChanges_ = 0;
    std::uint64_t kinematicChanges_ = 0;
    std::uint64_t transformsSeen_ = 0;   // the last transform version when entries_ were checked
    SceneVector<Behaviour*> handlers_;   // the entries' handler lists
    std::uint64_t handlersVersion_ = 0;  // the engine's behaviours version they were found at
    bool handlersKept_ = false;          // they were found for the objects entries_ now hold
    mutable RayIndex rays_;              // what ray casts keep between casts
    // Working lists of a step, kept for their capacity.
    SceneVector<std::pair<const SceneObject*, std::size_t>> bodyObjects_;  // object, body index
    SceneVector<const Body*> firstBodies_;  // per collider: its object's first body, or nullptr
    bool bodiesFound_ = false;              // firstBodies_ matches the lists
    SceneVector<std::size_t> own_;          // a moving body's solid entries
    // The sweep's list: each entry's bounds along x and what a pair needs of it, by the left edge
    // of its bounds (kept between steps, so that a step's sort starts from the last step's order).
    struct SweepItem {
        float left;
        float right;
        std::uint32_t entry;
        std::uint32_t kinds;  // kTriggerKind, kBodyKind
        const SceneObject* object;
        const WorldShape* shape;  // the entry's
    };
    static constexpr std::uint32_t kTriggerKind = 1u;
    static constexpr std::uint32_t kBodyKind = 2u;
    SceneVector<SweepItem> sweep_;
    SceneVector<std::uint32_t> bodiesAt_;  // where sweep_ has an entry with a body, in order
    SceneVector<std::uint64_t> pairs_;     // overlapping trigger pairs
    // What the pairs were found from: when every collider of a step is the one of the last step,
    // in the same place and shape, the pairs are the same (the steps of one frame, mostly).
    struct PairSource {
        const Collider* collider;
        std::uint64_t worldVersion;
        std::uint64_t shapeVersion;
        bool trigger;
        bool hasBody;
        bool operator==(const PairSource&) const = default;
    };
    SceneVector<PairSource> pairSources_;
    SceneVector<PairSource> lastPairSources_;
};

}  // namespace engine
