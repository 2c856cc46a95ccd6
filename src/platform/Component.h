// Component: a piece of a scene object, owned by it and destroyed with it.
#pragma once

#include "platform/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // A component not attached to an object (a plain helper object of the game) has no owner;
    // these are for attached components only.
    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    bool IsAttached() const { return owner_ != nullptr; }

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine
