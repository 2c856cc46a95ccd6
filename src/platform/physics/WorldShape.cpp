#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Narrows [enter, exit] to where a ray is within `half` of a slab's middle: `offset` is the ray's
// origin from the middle, `along` its direction, both across the slab. False once nothing is left
// (or the ray runs parallel to the slab outside it).
bool ClipToSlab(float offset, float along, float half, float& enter, float& exit) {
    if (std::fabs(along) < 1e-12f) {
        return std::fabs(offset) <= half;
    }
    float t0 = (-half - offset) / along;
    float t1 = (half - offset) / along;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    return enter <= exit;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    WorldShape shape;
    shape.kind_ = Kind::Box;
    shape.center_ = center;
    shape.axes_ = glm::mat3_cast(glm::normalize(rotation));
    shape.half_ = glm::abs(halfExtents);
    for (int k = 0; k < 3; ++k) {
        shape.bounds_[k] = 0.0f;
        for (int i = 0; i < 3; ++i) {
            shape.bounds_[k] += std::fabs(shape.axes_[i][k]) * shape.half_[i];
        }
    }
    return shape;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    WorldShape shape;
    shape.kind_ = Kind::Sphere;
    shape.center_ = center;
    shape.half_ = Vec3(std::fabs(radius));
    shape.bounds_ = shape.half_;
    return shape;
}

bool WorldShape::BoundsMayBeHit(const Vec3& origin, const Vec3& unitDirection,
                                float maxDistance) const {
    constexpr float kSlack = 1e-3f;
    const Vec3 reach = bounds_ * (1.0f + kSlack) + kSlack;
    float enter = 0.0f;
    float exit = maxDistance * (1.0f + kSlack) + kSlack;
    for (int i = 0; i < 3; ++i) {
        if (!ClipToSlab(origin[i] - center_[i], unitDirection[i], reach[i], enter, exit)) {
            return false;
        }
    }
    return true;
}

bool WorldShape::Raycast(const Vec3& origin, const Vec3& unitDirection, float& distance) const {
    const Vec3 toOrigin = origin - center_;
    if (kind_ == Kind::Sphere) {
        const float radius = half_.x;
        const float b = glm::dot(toOrigin, unitDirection);
        const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
        if (c < 0.0f || (c > 0.0f && b > 0.0f)) {
            return false;  // starts inside, or outside and heading away
        }
        const float discriminant = b * b - c;
        if (discriminant < 0.0f) {
            return false;
        }
        distance = std::max(0.0f, -b - std::sqrt(discriminant));
        return true;
    }

    // Slabs in the box's own frame: the ray is inside the box between the latest entry and the
    // earliest exit over the three axes.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (!ClipToSlab(glm::dot(axes_[i], toOrigin), glm::dot(axes_[i], unitDirection), half_[i],
                        enter, exit)) {
            return false;
        }
    }
    if (enter < 0.0f) {
        return false;  // the origin is inside, or the box lies behind it
    }
    distance = enter;
    return true;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind_ == Kind::Sphere && other.kind_ == Kind::Sphere) {
        const Vec3 gap = other.center_ - center_;
        const float reach = half_.x + other.half_.x;
        return glm::dot(gap, gap) <= reach * reach;
    }
    if (kind_ == Kind::Box && other.kind_ == Kind::Box) {
        return BoxBox(*this, other);
    }
    return kind_ == Kind::Box ? BoxSphere(*this, other) : BoxSphere(other, *this);
}

float WorldShape::ReachAlong(const Vec3& unitDirection) const {
    if (kind_ == Kind::Sphere) {
        return half_.x;
    }
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        reach += std::fabs(glm::dot(axes_[i], unitDirection)) * half_[i];
    }
    return reach;
}

Vec3 WorldShape::ExitFrom(const WorldShape& solid) const {
    if (!BoundsOverlap(solid) || !Overlaps(solid)) {
        return Vec3(0.0f);
    }
    const Vec3 gap = center_ - solid.center_;
    if (solid.kind_ == Kind::Sphere) {
        if (gap.y >= 0.0f) {
            const float distance = glm::length(gap);
            const Vec3 away = distance > 1e-6f ? gap / distance : Vec3(0.0f, 1.0f, 0.0f);
            const float depth = solid.half_.x + ReachAlong(away) - distance;
            return depth > 0.0f ? away * depth : Vec3(0.0f);
        }
        // Lower than the sphere's centre: sideways, level, so that nothing is pressed down into
        // what it stands on (a ball rolling down onto an item on the table shoves it aside).
        const Vec3 level(gap.x, 0.0f, gap.z);
        const float apart = glm::length(level);
        const Vec3 aside = apart > 1e-6f ? level / apart : Vec3(1.0f, 0.0f, 0.0f);
        float needed = solid.half_.x + ReachAlong(aside);
        if (kind_ == Kind::Sphere) {
            const float reach = solid.half_.x + half_.x;
            needed = std::sqrt(std::max(reach * reach - gap.y * gap.y, 0.0f));
        }
        const float depth = needed - apart;
        return depth > 0.0f ? aside * depth : Vec3(0.0f);
    }
    if (kind_ == Kind::Sphere) {
        // A centre outside the box leaves straight away from the box's nearest point.
        Vec3 nearest = solid.center_;
        for (int i = 0; i < 3; ++i) {
            const float along = glm::dot(gap, solid.axes_[i]);
            nearest += solid.axes_[i] * std::clamp(along, -solid.half_[i], solid.half_[i]);
        }
        const Vec3 outward = center_ - nearest;
        const float distance = glm::length(outward);
        if (distance > 1e-6f) {
            const float depth = half_.x - distance;
            return depth > 0.0f ? outward * (depth / distance) : Vec3(0.0f);
        }
    }
    // Through each of the box's six faces: how far this shape must go along that face's normal
    // to clear it; the shortest way out wins.
    Vec3 best(0.0f);
    float bestDepth = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const Vec3& axis = solid.axes_[i];
        const float along = glm::dot(gap, axis);
        const float reach = solid.half_[i] + ReachAlong(axis);
        const float outPositive = reach - along;
        const float outNegative = reach + along;
        if (outPositive < bestDepth) {
            bestDepth = outPositive;
            best = axis * outPositive;
        }
        if (outNegative < bestDepth) {
            bestDepth = outNegative;
            best = -axis * outNegative;
        }
    }
    return bestDepth > 0.0f ? best : Vec3(0.0f);
}

bool WorldShape::BoxSphere(const WorldShape& box, const WorldShape& sphere) {
    const Vec3 gap = sphere.center_ - box.center_;
    float outside = 0.0f;  // squared distance from the sphere's centre to the box
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(glm::dot(gap, box.axes_[i])) - box.half_[i];
        if (excess > 0.0f) {
            outside += excess * excess;
        }
    }
    const float radius = sphere.half_.x;
    return outside <= radius * radius;
}

bool WorldShape::BoxBox(const WorldShape& a, const WorldShape& b) {
    // Separating axes: the three face normals of each box and the nine cross products of their
    // edges, all measured in a's frame. The small epsilon keeps near-parallel edges, whose cross
    // product vanishes, from reporting a separation that is only rounding noise.
    constexpr float kParallelSlack = 1e-6f;
    const Vec3 gap = b.center_ - a.center_;
    const Vec3& ea = a.half_;
    const Vec3& eb = b.half_;
    const float t[3] = {glm::dot(gap, a.axes_[0]), glm::dot(gap, a.axes_[1]),
                        glm::dot(gap, a.axes_[2])};
    // b's centre inside a: no axis below can part them, as each measures b's reach from its
    // centre against a's in the same sums the offset's terms are bounded by (rounding keeps
    // those bounds), so the answer is known before any of it is made.
    if (std::fabs(t[0]) <= ea[0] && std::fabs(t[1]) <= ea[1] && std::fabs(t[2]) <= ea[2]) {
        return true;
    }
    float r[3][3];
    float absR[3][3];
    // a's face normals one at a time, each row of the rotation made just before its test: most
    // pairs near enough for their bounds to meet are told apart here, before the rest is made.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes_[i], b.axes_[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
        }
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(along) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
