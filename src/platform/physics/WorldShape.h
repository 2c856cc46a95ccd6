// WorldShape: a collider's shape placed in the world (an oriented box or a sphere), and the exact
// tests the physics service runs on it.
//
// Promises:
// - Raycast is exact for both kinds (slab test in the box's own frame; the sphere's quadratic). It
//   reports where the ray enters the shape, at a distance >= 0 along a unit direction. A ray whose
//   origin lies inside the shape does not hit it (so a ray cast from an object's own position
//   never sees that object's own collider); an origin on the surface heading inwards hits at 0.
// - Overlaps is exact: separating axes for box-box (15 axes), centre distance for sphere-sphere,
//   closest point on the box for box-sphere. Shapes that only touch count as overlapping.
// - Bounds are the shape's world-aligned bounding box, used to reject far pairs cheaply.
// - ExitFrom(solid) is the move that takes this shape out of `solid` until they only touch: out
//   of a box through its nearest face (along one of the box's own axes), except that a sphere
//   whose centre lies outside the box leaves straight away from the box's nearest point (past an
//   edge or a corner); out of a sphere straight away from its centre (up when the centres
//   coincide), except that a shape whose centre is lower than the sphere's moves level, straight
//   sideways, so it is never pressed down into what it stands on (for two spheres the move just
//   clears them; for a box it is measured along that sideways line). For shapes that do not
//   overlap it is zero.
#pragma once

#include <cmath>

#include <glm/mat3x3.hpp>

#include "platform/MathTypes.h"

namespace engine {

class WorldShape {
public:
    enum class Kind { Box, Sphere };

    // halfExtents along the box's own axes, which are the columns of mat3_cast(rotation).
    static WorldShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static WorldShape Sphere(const Vec3& center, float radius);

    Kind GetKind() const { return kind_; }
    const Vec3& Center() const { return center_; }
    Vec3 BoundsMin() const { return center_ - bounds_; }
    Vec3 BoundsMax() const { return center_ + bounds_; }
    bool BoundsOverlap(const WorldShape& other) const {
        return std::fabs(other.center_.z - center_.z) <= bounds_.z + other.bounds_.z &&
               std::fabs(other.center_.y - center_.y) <= bounds_.y + other.bounds_.y &&
               std::fabs(other.center_.x - center_.x) <= bounds_.x + other.bounds_.x;
    }

    // False when the ray surely misses the bounds (slightly widened against rounding) within
    // maxDistance: a cheap test before Raycast, never false for a ray Raycast would report.
    bool BoundsMayBeHit(const Vec3& origin, const Vec3& unitDirection, float maxDistance) const;
    // unitDirection must have length 1; on a hit, distance is where the ray enters the shape.
    bool Raycast(const Vec3& origin, const Vec3& unitDirection, float& distance) const;
    bool Overlaps(const WorldShape& other) const;
    Vec3 ExitFrom(const WorldShape& solid) const;

    void Translate(const Vec3& offset) { center_ += offset; }

private:
    WorldShape() = default;
    static bool BoxBox(const WorldShape& a, const WorldShape& b);
    static bool BoxSphere(const WorldShape& box, const WorldShape& sphere);
    // How far the shape reaches from its centre along a unit direction.
    float ReachAlong(const Vec3& unitDirection) const;

    Kind kind_ = Kind::Sphere;
    Vec3 center_{0.0f};
    glm::mat3 axes_{1.0f};  // the box's unit axes as columns
    Vec3 half_{0.0f};       // box half extents; for a sphere, its radius in x
    Vec3 bounds_{0.0f};     // half extents of the world-aligned bounding box
};

}  // namespace engine
