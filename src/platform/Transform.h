// Transform: where a scene object is, relative to its parent, and its place in the object tree.
//
// Local position, rotation and scale are stored; world values are derived through the parents on
// each read (trees here are a few levels deep). Children keep the order in which they were added.
// SetParent(parent, true) keeps the world position, rotation and (as far as a scale can follow a
// rotated, non-uniformly scaled parent) the world scale; SetParent(parent, false) keeps the local
// values. Euler angles follow MathTypes.h. World values are cached: reading them costs nothing
// until this transform or a parent changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/SceneMemory.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : object_(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *object_; }

    // Local values.
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    // A write that leaves the local value bit for bit as it was changes nothing: the world values
    // and the world version stay as they are.
    void SetLocalPosition(const Vec3& position) { Move(position); }
    void SetLocalRotation(const Quat& rotation) { Write(localRotation_, glm::normalize(rotation)); }
    void SetLocalScale(const Vec3& scale) { Write(localScale_, scale); }
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World values; reading them is inline, as the hot loops read them all the time.
    Vec3 Position() const {
        if (stale_) {
            Refresh();
        }
        return Vec3(world_[3]);
    }
    Quat Rotation() const {
        if (stale_) {
            Refresh();
        }
        return worldRotation_;
    }
    Vec3 LossyScale() const {
        if (stale_) {
            Refresh();
        }
        return worldScale_;
    }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

    const Mat4& LocalToWorldMatrix() const;
    // Kept, like the world values, until this transform or a parent changes.
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // The tree.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
    using ChildList = std::vector<Transform*, SceneAllocator<Transform*>>;
    const ChildList& Children() const { return children_; }
    // First direct child with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Changes whenever the world values of this transform may have changed (its own change or a
    // parent's, a new parent): a reader that kept something derived from them (a collider's
    // world shape) derives it again only when this differs from the value it kept. Versions are
    // drawn from one count for every transform, so no two transforms ever share one.
    std::uint64_t WorldVersion() const { return worldVersion_; }
    // The last version drawn for any transform: while it stays the same, no transform anywhere
    // changed (nor was one made), so a reader that kept many of them needs no look at each.
    static std::uint64_t LastWorldVersion() { return lastWorldVersion_; }

private:
    friend class Engine;
    void DetachFromParent();
    // The world values are cached and derived again on the first read after a change of this
    // transform or of any parent; a change marks the whole subtree.
    void MarkChanged();
    void Refresh() const;
    // Stores a local value, marking the subtree only when a bit of it differs.
    template <typename T>
    void Write(T& local, const T& value) {
        if (!SameBits(local, value)) {
            local = value;
            MarkChanged();
        }
    }
    // Stores a local position; while nothing else changed, the next refresh works out only the
    // world position, as the rest of the world values are what they were.
    void Move(const Vec3& position) {
        if (!SameBits(localPosition_, position)) {
            localPosition_ = position;
            if (!stale_) {
                MarkChanged();
                onlyMoved_ = true;
            }
        }
    }
    // The inverse of the world rotation, kept like the world-to-local matrix.
    const Quat& InverseRotation() const;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    ChildList children_;  // in scene memory, as the object is
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};

    mutable bool stale_ = true;  // a stale transform's children are stale too
    // Stale through a new local position alone, under a parent that has not changed since.
    mutable bool onlyMoved_ = false;
    static inline std::uint64_t lastWorldVersion_ = 0;
    static std::uint64_t NextWorldVersion() { return ++lastWorldVersion_; }
    std::uint64_t worldVersion_ = NextWorldVersion();
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_ = kIdentityRotation;
    mutable Vec3 worldScale_{1.0f};
    mutable Mat4 inverse_{1.0f};
    mutable std::uint64_t inverseVersion_ = 0;  // the world version inverse_ was made for
    mutable Quat inverseRotation_ = kIdentityRotation;
    mutable std::uint64_t inverseRotationVersion_ = 0;  // likewise for inverseRotation_
};

}  // namespace engine
