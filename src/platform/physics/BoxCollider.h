// BoxCollider: an oriented box. Its centre and size are in the object's local units: the centre
// is placed by the object's full transform, the size is multiplied component by component by the
// object's world scale (negative scales and sizes count by their magnitude), and the box turns
// with the object's world rotation. The default is a unit cube on the object's origin.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) {
        center_ = center;
        ShapeChanged();
    }
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) {
        size_ = size;
        ShapeChanged();
    }

    WorldShape ShapeAt(const Vec3& position, const Quat& rotation,
                       const Vec3& scale) const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace engine
