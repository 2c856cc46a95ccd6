#include "platform/physics/RayIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"

namespace engine {
namespace {

// Far more room than rounding in a bounds test can take, absolute and relative to the sizes at
// hand: the boxes only decide which colliders get the full test.
constexpr float kRoom = 1e-2f;
constexpr float kRoomPerUnit = 1e-4f;
// WorldShape::BoundsMayBeHit's own widening of the bounds and of the limit.
constexpr float kBoundsSlack = 1e-3f;

struct Ray {
    Vec3 origin;
    Vec3 unit;
    float maxDistance;
};

// Empties the hit; false for a ray that hits nothing whatever the colliders (see
// Physics::Raycast).
bool MakeRay(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             Ray& ray) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) {
        return false;
    }
    ray = {origin, direction / length, maxDistance};
    return true;
}

bool InMask(const Collider& collider, std::uint32_t layerMask) {
    const auto layer = static_cast<std::uint32_t>(collider.Object().Layer());
    return ((layerMask >> layer) & 1u) != 0u;
}

// The full test of one collider, keeping the nearer hit (the earlier collider on a tie).
// `nearOnly`: the caller has already turned away the colliders far from the ray, so the bounds
// test would pass nearly every one; it is skipped, which changes nothing, as it is never false
// for a hit Raycast reports within the limit (WorldShape.h), and any other hit is refused below.
void Try(Collider* collider, const Ray& ray, std::uint32_t layerMask, bool nearOnly, bool& found,
         RaycastHit& hit) {
    if (!InMask(*collider, layerMask)) {
        return;
    }
    // The world shapes are kept between transform changes; the bounding box turns most
    // colliders away before the exact test.
    const WorldShape& shape = collider->ComputeWorldShape();
    if (!nearOnly &&
        !shape.BoundsMayBeHit(ray.origin, ray.unit, found ? hit.distance : ray.maxDistance)) {
        return;
    }
    float distance = 0.0f;
    if (!shape.Raycast(ray.origin, ray.unit, distance) || distance > ray.maxDistance ||
        (found && distance >= hit.distance)) {
        return;
    }
    found = true;
    hit.collider = collider;
    hit.transform = &collider->GetTransform();
    hit.point = ray.origin + ray.unit * distance;
    hit.distance = distance;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void RayIndex::Measure(const Collider& collider, Kept& kept) {
    const WorldShape& shape = collider.ComputeWorldShape();
    if (kept.shapeVersion != collider.ShapeVersion()) {  // else the same collider, moved
        kept.transform = &collider.GetTransform();
        kept.shapeVersion = collider.ShapeVersion();
    }
    kept.worldVersion = kept.transform->WorldVersion();
    // The bounds widened by BoundsMayBeHit's slack, then by the room: written out per axis, as
    // this runs for every collider that moved.
    const Vec3& center = shape.Center();
    const Vec3 bounds = shape.BoundsMax();
    constexpr float kPerHalf = 1.0f + kBoundsSlack + kRoomPerUnit;
    constexpr float kFixed = kBoundsSlack + kRoom;
    const auto widen = [&](int k) {
        const float around =
            (bounds[k] - center[k]) * kPerHalf + std::fabs(center[k]) * kRoomPerUnit + kFixed;
        kept.low[k] = center[k] - around;
        kept.high[k] = center[k] + around;
    };
    widen(0);
    widen(1);
    widen(2);
    // inf - inf and NaN - NaN are NaN: a box that is not finite (or whose sum leaves the float
    // range) is left to the full test, which decides such shapes on its own terms.
    const float sum =
        kept.low.x + kept.low.y + kept.low.z + kept.high.x + kept.high.y + kept.high.z;
    if (!(sum - sum == 0.0f)) {
        kept.low = Vec3(-std::numeric_limits<float>::infinity());
        kept.high = Vec3(std::numeric_limits<float>::infinity());
    }
}

bool RayIndex::CastEvery(std::span<Collider* const> colliders, const Vec3& origin,
                         const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                         RaycastHit& hit) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, hit, ray)) {
        return false;
    }
    bool found = false;
    for (Collider* collider : colliders) {
        Try(collider, ray, layerMask, false, found, hit);
    }
    return found;
}

bool RayIndex::Cast(std::span<Collider* const> colliders, const Vec3& origin, const Vec3& direction,
                    float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, hit, ray)) {
        return false;
    }
    // The farthest BoundsMayBeHit looks along the ray, and the box around that stretch.
    const float reach = maxDistance * (1.0f + kBoundsSlack) + kBoundsSlack;
    const Vec3 end = origin + ray.unit * reach;
    if (!std::isfinite(reach) || !IsFinite(origin) || !IsFinite(end)) {
        return CastEvery(colliders, origin, direction, maxDistance, layerMask, hit);
    }
    const Vec3 room = kRoom + kRoomPerUnit * (glm::abs(origin) + reach);
    const Vec3 low = glm::min(origin, end) - room;
    const Vec3 high = glm::max(origin, end) + room;

    if (kept_.size() != colliders.size()) {
        kept_.resize(colliders.size());
    }
    const bool everyLayer = layerMask == ~std::uint32_t{0};
    bool found = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        Kept& kept = kept_[i];
        if (kept.shapeVersion != collider->ShapeVersion() ||
            kept.worldVersion != kept.transform->WorldVersion()) {
            if (!everyLayer && !InMask(*collider, layerMask)) {
                continue;  // the full test turns it away: measured for a ray that counts it
            }
            Measure(*collider, kept);
        }
        if (kept.low.x > high.x || kept.high.x < low.x || kept.low.y > high.y ||
            kept.high.y < low.y || kept.low.z > high.z || kept.high.z < low.z) {
            continue;
        }
        Try(collider, ray, layerMask, true, found, hit);
    }
    return found;
}

}  // namespace engine
