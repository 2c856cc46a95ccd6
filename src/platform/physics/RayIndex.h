// RayIndex: what the physics service's ray casts keep between casts, so that a short ray looks
// closely only at the colliders near it.
//
// Promises:
// - Cast reports exactly what trying every collider in turn (CastEvery) reports: the same
//   collider, the same distance and point to the bit, the same tie order (the earlier created),
//   for every origin, direction, limit and layer mask (the contract is Physics::Raycast's).
// - For each collider it keeps the world-aligned box its ray test may reach (the shape's bounds,
//   widened past anything rounding could bring in), with the collider's shape version and its
//   transform's world version; a cast measures again only the colliders whose versions moved
//   (versions are never shared, so a collider made where a removed one was is measured afresh),
//   and of those only the ones in the cast's layer mask: one it leaves out keeps its old
//   versions, so the next cast that counts it measures it.
//   A ray of finite length then turns away, with six comparisons each, every collider whose box
//   lies outside the ray's own box; the rest get the full test, in creation order.
// - A ray without a finite limit (the tap selection) or from a point that is not finite tries
//   every collider.
// - A steady cast allocates nothing: the kept list only grows when colliders are added.
#pragma once

#include <cstdint>
#include <span>

#include "platform/MathTypes.h"
#include "platform/SceneMemory.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Transform;

class RayIndex {
public:
    // `colliders` are the counting colliders in creation order.
    bool Cast(std::span<Collider* const> colliders, const Vec3& origin, const Vec3& direction,
              float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
    // The plain form: every collider's full test, in creation order.
    static bool CastEvery(std::span<Collider* const> colliders, const Vec3& origin,
                          const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                          RaycastHit& hit);

private:
    struct Kept {
        const Transform* transform = nullptr;
        std::uint64_t shapeVersion = 0;  // 0: nothing kept (every collider's version is >= 1)
        std::uint64_t worldVersion = 0;
        Vec3 low{0.0f};
        Vec3 high{0.0f};
    };
    // Keeps the collider's box and versions as they are now.
    static void Measure(const Collider& collider, Kept& kept);
    SceneVector<Kept> kept_;  // one per collider, in the list's order
};

}  // namespace engine
