#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

template <class T, class Allocator>
void InsertByCreation(std::vector<T*, Allocator>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) {
        return;
    }
    const auto at = std::upper_bound(
        list.begin(), list.end(), item.CreationOrder(),
        [](std::uint64_t order, const T* other) { return order < other->CreationOrder(); });
    list.insert(at, &item);
}

template <class T, class Allocator>
void Erase(std::vector<T*, Allocator>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void Physics::Add(Collider& collider) {
    InsertByCreation(colliders_, collider);
    bodiesFound_ = false;
    entriesKept_ = false;
}

void Physics::Remove(Collider& collider) {
    Erase(colliders_, collider);
    bodiesFound_ = false;
    entriesKept_ = false;
}

void Physics::Add(Body& body) {
    InsertByCreation(bodies_, body);
    bodiesFound_ = false;
    entriesKept_ = false;
}

void Physics::Remove(Body& body) {
    Erase(bodies_, body);
    bodiesFound_ = false;
    entriesKept_ = false;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    return Engine::Current().Service<Physics>().CastRay(origin, direction, maxDistance, layerMask,
                                                        hit);
}

bool Physics::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) const {
    return rays_.Cast(colliders_, origin, direction, maxDistance, layerMask, hit);
}

void Physics::PhysicsStep(float dt) {
    bool same = MeasureColliders();
    // By index: the list does not change here (no game code runs while bodies move).
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i]->kinematic_) {
            same = false;
            MoveBody(*bodies_[i], dt);
        }
    }
    SendTriggerStays(same);
}

bool Physics::MeasureColliders() {
    if (!bodiesFound_) {
        // Each collider's object's first body in creation order, found by a search instead of a
        // scan per collider, and kept until a collider or a body comes or goes.
        bodyObjects_.clear();
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            bodyObjects_.push_back({&bodies_[i]->Object(), i});
        }
        std::sort(bodyObjects_.begin(), bodyObjects_.end());
        firstBodies_.clear();
        for (Collider* collider : colliders_) {
            const SceneObject* object = &collider->Object();
            const auto first =
                std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(),
                                 std::pair<const SceneObject*, std::size_t>(object, 0));
            const bool found = first != bodyObjects_.end() && first->first == object;
            firstBodies_.push_back(found ? bodies_[first->second] : nullptr);
        }
        bodiesFound_ = true;
    }
    // The entries are kept while the colliders and bodies stay the same ones: a collider whose
    // transform and shape are the ones measured, with the same flags, still has its entry.
    // While no collider's shape or trigger flag and no body's kinematic flag changed anywhere,
    // only the transforms need a look.
    if (entriesKept_) {
        const bool flagsSeen = Collider::Changes() == colliderChanges_ &&
                               Body::KinematicChanges() == kinematicChanges_;
        // No transform changed since the entries were last checked: only the flags may differ.
        const bool transformsSeen = Transform::LastWorldVersion() == transformsSeen_;
        bool same = true;
        for (std::size_t i = 0; i < entries_.size() && same && !(transformsSeen && flagsSeen);
             ++i) {
            const Entry& entry = entries_[i];
            const Body* body = firstBodies_[i];
            same = entry.transform->WorldVersion() == entry.worldVersion &&
                   (flagsSeen || (entry.collider->ShapeVersion() == entry.shapeVersion &&
                                  entry.collider->IsTrigger() == entry.trigger &&
                                  entry.falls == (body != nullptr && !body->kinematic_)));
        }
        colliderChanges_ = Collider::Changes();
        kinematicChanges_ = Body::KinematicChanges();
        transformsSeen_ = Transform::LastWorldVersion();
        if (same) {
            return true;
        }
        // The same colliders, some moved or changed: each entry is brought up to date in place,
        // and only a collider whose transform or shape is not the one measured is measured again
        // (a shape moved by a body's step has a newer transform version, so it is measured too).
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            const Collider& collider = *entry.collider;
            const Body* body = firstBodies_[i];
            if (entry.transform->WorldVersion() != entry.worldVersion ||
                collider.ShapeVersion() != entry.shapeVersion) {
                entry.shape = collider.ComputeWorldShape();
                entry.worldVersion = entry.transform->WorldVersion();
                entry.shapeVersion = collider.ShapeVersion();
            }
            entry.trigger = collider.IsTrigger();
            entry.falls = body != nullptr && !body->kinematic_;
        }
        return false;  // the same objects: their handler lists still hold
    }
    colliderChanges_ = Collider::Changes();
    kinematicChanges_ = Body::KinematicChanges();
    entries_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* collider = colliders_[i];
        const Body* body = firstBodies_[i];
        const Transform& transform = collider->GetTransform();
        entries_.push_back({collider, &collider->Object(), &transform,
                            collider->ComputeWorldShape(), transform.WorldVersion(),
                            collider->ShapeVersion(), collider->IsTrigger(), body != nullptr,
                            body != nullptr && !body->kinematic_, kHandlersUnknown, 0});
    }
    entriesKept_ = true;
    handlersKept_ = false;
    transformsSeen_ = Transform::LastWorldVersion();
    return false;
}

void Physics::MoveBody(Body& body, float dt) {
    if (body.kinematic_) {
        return;
    }
    SceneObject& object = body.Object();
    Transform& transform = object.GetTransform();
    PushOut(body);
    body.velocity_.y += kGravity * dt;
    Vec3 step = body.velocity_ * dt;

    bool solid = false;
    float bottom = 0.0f;
    for (const Entry& entry : entries_) {
        if (entry.object == &object && !entry.trigger) {
            const float low = entry.shape.BoundsMin().y;
            bottom = solid ? std::min(bottom, low) : low;
            solid = true;
        }
    }
    if (solid && step.y < 0.0f) {
        bool held = false;
        float highest = 0.0f;
        for (const Entry& support : entries_) {
            if (!Supports(support, transform)) {
                continue;
            }
            const float top = support.shape.BoundsMax().y;
            if (top > bottom + kContactSlack || top < bottom + step.y || (held && top <= highest)) {
                continue;
            }
            if (HeldUpBy(support, object, Vec3(step.x, top - kContactSlack - bottom, step.z))) {
                held = true;
                highest = top;
            }
        }
        if (held) {
            step.y = highest - bottom;
            body.velocity_.y = 0.0f;
        }
    }
    Translate(transform, step);
}

bool Physics::Supports(const Entry& entry, const Transform& bodyTransform) {
    // Its own colliders, and those it carries along, cannot hold it up or hold it in.
    return !entry.trigger && !entry.collider->GetTransform().IsChildOf(bodyTransform);
}

void Physics::PushOut(Body& body) {
    SceneObject& object = body.Object();
    Transform& transform = object.GetTransform();
    // A way out of one collider may lead into another (out of an item, into the table): a few
    // passes settle it; a pass that moves nothing ends them.
    own_.clear();
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        if (entries_[e].object == &object && !entries_[e].trigger) {
            own_.push_back(e);
        }
    }
    if (own_.empty()) {
        return;
    }
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        bool moved = false;
        // By index: Translate moves the body's own entries in place.
        for (std::size_t s = 0; s < entries_.size(); ++s) {
            const Entry& solid = entries_[s];
            if (solid.falls || !Supports(solid, transform)) {
                continue;
            }
            for (const std::size_t e : own_) {
                const Entry& own = entries_[e];
                const Vec3 exit = own.shape.ExitFrom(solid.shape);
                if (!(glm::length(exit) > kContactSlack)) {
                    continue;  // resting on it, or only grazing it
                }
                Translate(transform, exit);
                moved = true;
                // Out over a surface, its fall is spent; a push never sets it moving sideways.
                if (exit.y > 0.0f && body.velocity_.y < 0.0f) {
                    body.velocity_.y = 0.0f;
                }
            }
        }
        if (!moved) {
            return;
        }
    }
}

void Physics::Translate(Transform& transform, const Vec3& offset) {
    if (offset == Vec3(0.0f)) {
        return;
    }
    transform.SetPosition(transform.Position() + offset);
    // Later bodies of this step may rest on this one (or on what it carries): keep them current.
    for (Entry& entry : entries_) {
        if (entry.collider->GetTransform().IsChildOf(transform)) {
            entry.shape.Translate(offset);
        }
    }
}

bool Physics::HeldUpBy(const Entry& support, const SceneObject& bodyObject,
                       const Vec3& offset) const {
    for (const Entry& entry : entries_) {
        if (entry.object != &bodyObject || entry.trigger) {
            continue;
        }
        WorldShape moved = entry.shape;
        moved.Translate(offset);
        if (moved.BoundsOverlap(support.shape) && moved.Overlaps(support.shape)) {
            return true;
        }
    }
    return false;
}

void Physics::FindTriggerPairs() {
    pairSources_.clear();
    for (const Entry& entry : entries_) {
        pairSources_.push_back({entry.collider, entry.transform->WorldVersion(),
                                entry.collider->ShapeVersion(), entry.trigger, entry.hasBody});
    }
    if (pairSources_ == lastPairSources_) {
        return;  // nothing moved or changed since the last step: the same pairs
    }
    std::swap(pairSources_, lastPairSources_);
    // Sweep and prune along x: the entries sorted by the left edge of their bounds (insertion
    // sort, as the order changes little from step to step), each compared only with those that
    // start before it ends. The sweep reads its own compact list, not the entries.
    const std::size_t count = entries_.size();
    if (sweep_.size() != count) {
        sweep_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            sweep_[i].entry = static_cast<std::uint32_t>(i);
        }
    }
    bool ordered = true;  // no left edge is NaN, so the sort below orders them all
    for (SweepItem& item : sweep_) {
        const Entry& entry = entries_[item.entry];
        item.left = entry.shape.BoundsMin().x;
        item.right = entry.shape.BoundsMax().x;
        item.kinds = (entry.trigger ? kTriggerKind : 0u) | (entry.hasBody ? kBodyKind : 0u);
        item.object = entry.object;
        item.shape = &entry.shape;
        ordered = ordered && !std::isnan(item.left);
    }
    for (std::size_t i = 1; i < count; ++i) {
        const SweepItem moving = sweep_[i];
        std::size_t at = i;
        while (at > 0 && sweep_[at - 1].left > moving.left) {
            sweep_[at] = sweep_[at - 1];
            --at;
        }
        sweep_[at] = moving;
    }
    bodiesAt_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if ((sweep_[i].kinds & kBodyKind) != 0) {
            bodiesAt_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    pairs_.clear();
    // Raw views: the pair list is the only one written below.
    const SweepItem* const items = sweep_.data();
    const std::uint32_t* const bodies = bodiesAt_.data();
    const std::size_t bodyCount = bodiesAt_.size();
    const auto test = [this](const SweepItem& a, const SweepItem& b, std::uint32_t needed) {
        if ((b.kinds & needed) != needed || a.object == b.object) {
            return;
        }
        if (!a.shape->BoundsOverlap(*b.shape) || !a.shape->Overlaps(*b.shape)) {
            return;
        }
        const std::uint64_t first = std::min(a.entry, b.entry);
        const std::uint64_t second = std::max(a.entry, b.entry);
        pairs_.push_back(first << 32 | second);
    };
    std::size_t nextBody = 0;  // the first of the bodies after i
    for (std::size_t i = 0; i < count; ++i) {
        const SweepItem& a = items[i];
        // A pair needs a trigger and a body between its two: what a lacks, b must bring.
        const std::uint32_t needed = (kTriggerKind | kBodyKind) & ~a.kinds;
        while (nextBody < bodyCount && bodies[nextBody] <= i) {
            ++nextBody;
        }
        const float right = a.right;
        if (ordered && (needed & kBodyKind) != 0) {
            // Without a body, only the bodies that start before it ends can pair with it. In
            // sorted order these are the first of the bodies after it, as in the scan below.
            for (std::size_t k = nextBody; k < bodyCount && items[bodies[k]].left <= right; ++k) {
                test(a, items[bodies[k]], needed);
            }
            continue;
        }
        for (std::size_t k = i + 1; k < count && items[k].left <= right; ++k) {
            test(a, items[k], needed);
        }
    }
    // Delivered in creation order, as if every pair had been tried in turn.
    std::sort(pairs_.begin(), pairs_.end());
}

void Physics::FindHandlers(Entry& entry) {
    if (entry.handlersAt == kHandlersUnknown) {
        entry.handlersAt = static_cast<std::uint32_t>(handlers_.size());
        Engine::Current().CollectTriggerStayHandlers(*entry.object, handlers_);
        entry.handlersCount = static_cast<std::uint32_t>(handlers_.size() - entry.handlersAt);
    }
}

void Physics::SendTriggerStays(bool samePairs) {
    if (!samePairs) {
        FindTriggerPairs();
    }
    Engine& engine = Engine::Current();
    if (!handlersKept_ || handlersVersion_ != engine.BehavioursVersion()) {
        handlers_.clear();
        for (Entry& entry : entries_) {
            entry.handlersAt = kHandlersUnknown;
        }
        handlersVersion_ = engine.BehavioursVersion();
        handlersKept_ = true;
    }
    // The kept handler lists hold until a call adds behaviours; from then on, for the rest of
    // the step, each call looks at the object's components.
    const auto send = [this, &engine](Entry& target, Collider& other) {
        if (handlersVersion_ != engine.BehavioursVersion()) {
            engine.SendTriggerStay(*target.object, other);
        } else if (target.handlersCount > 0) {
            engine.SendTriggerStay(*target.object, other,
                                   {handlers_.data() + target.handlersAt, target.handlersCount});
        }
    };
    for (const std::uint64_t pair : pairs_) {
        Entry& a = entries_[pair >> 32];
        Entry& b = entries_[pair & 0xFFFFFFFFu];
        if (!a.collider->IsActiveAndEnabled() || !b.collider->IsActiveAndEnabled()) {
            continue;
        }
        FindHandlers(a);
        FindHandlers(b);
        send(a, *b.collider);
        if (a.collider->IsActiveAndEnabled() && b.collider->IsActiveAndEnabled()) {
            send(b, *a.collider);
        }
    }
}

}  // namespace engine
