/*
 * Keeps a tree of transforms whose local position, rotation and scale are the source, with world
 * values derived from them on demand. A change marks the subtree stale, and the next read runs
 * Refresh to rebuild from the parent. Inverses are kept with the world version they were made for.
 * Setters taking world values convert them through the parent's inverse before storing them
 * locally.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace engine {
namespace {

Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
    Vec3 result;
    for (int i = 0; i < 3; ++i) {
        // A zero divisor gives 0 rather than infinity or NaN, which would spread into the matrices
        // built from it.
        result[i] = b[i] != 0.0f ? a[i] / b[i] : 0.0f;
    }
    return result;
}

}  // namespace

// Clears onlyMoved_ even when already stale: a pending move followed by a new rotation or scale
// needs the full rebuild, which the shortcut in Refresh would skip.
void Transform::MarkChanged() {
    onlyMoved_ = false;
    if (stale_) {
        return;  // its subtree is stale already
    }
    stale_ = true;
    worldVersion_ = NextWorldVersion();
    for (Transform* child : children_) {
        child->MarkChanged();
    }
}

void Transform::Refresh() const {
    if (!stale_) {
        return;
    }
    if (onlyMoved_) {
        // The last column of the product below, the same operations in the same order.
        const Vec4 column(localPosition_, 1.0f);
        // Reads the parent's matrix without refreshing it, so onlyMoved_ may stand only while that
        // matrix is current; MarkChanged spreading down from the parent clears it. With an
        // unrotated parent at x 10 scaled by 2, local x 3 gives 2 * 3 + 10 = 16.
        world_[3] = parent_ == nullptr
                        ? column
                        : parent_->world_[0] * column[0] + parent_->world_[1] * column[1] +
                              parent_->world_[2] * column[2] + parent_->world_[3] * column[3];
        onlyMoved_ = false;
        stale_ = false;
        return;
    }
    // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    Mat4 local(1.0f);
    for (int c = 0; c < 3; ++c) {
        local[c] = Vec4(rotation[c] * localScale_[c], 0.0f);
    }
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_ != nullptr) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, so a rotation between parent and child is not accounted for;
        // the matrix does include it.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    onlyMoved_ = false;
    stale_ = false;
}

const Mat4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return world_;
}

const Mat4& Transform::WorldToLocalMatrix() const {
    const Mat4& world = LocalToWorldMatrix();
    if (inverseVersion_ != worldVersion_) {
        inverse_ = glm::inverse(world);
        inverseVersion_ = worldVersion_;
    }
    return inverse_;
}

const Quat& Transform::InverseRotation() const {
    Refresh();
    if (inverseRotationVersion_ != worldVersion_) {
        inverseRotation_ = glm::inverse(worldRotation_);
        inverseRotationVersion_ = worldVersion_;
    }
    return inverseRotation_;
}

void Transform::SetPosition(const Vec3& position) {
    Move(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    Write(localRotation_,
          glm::normalize(parent_ != nullptr ? parent_->InverseRotation() * rotation : rotation));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;  // unchanged, or a cycle
    }
    // Read while still under the old parent; after the detach they would no longer describe where
    // the transform stood.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    stale_ = false;  // so that MarkChanged reaches the whole subtree
    MarkChanged();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 is stored as 3. The field is written
        // directly, hence the MarkChanged after it.
        localScale_ = parent_ != nullptr ? SafeDivide(scale, parent_->LossyScale()) : scale;
        MarkChanged();
        SetPosition(position);
    }
    // Moving under an inactive parent (or out from under one) changes what is active.
    Engine::Current().RefreshActivation(*object_);
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->Object().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

// Counts a transform as its own child, since the walk up starts at itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

}  // namespace engine
