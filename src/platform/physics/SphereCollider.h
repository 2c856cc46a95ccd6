// SphereCollider: a sphere. Its centre is in the object's local units, placed by the object's full
// transform; its radius is multiplied by the largest magnitude among the three components of the
// object's world scale, so a non-uniform scale never makes it an ellipsoid. The default is a
// sphere of radius 0.5 on the object's origin.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) {
        center_ = center;
        ShapeChanged();
    }
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    WorldShape ShapeAt(const Vec3& position, const Quat& rotation,
                       const Vec3& scale) const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
