// Component: a piece of a scene object, owned by it and destroyed with it. Components made with
// new (as AddComponent does) live in SceneMemory.
#pragma once

#include "platform/Ref.h"
#include "platform/SceneMemory.h"

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

class Component : public InSceneMemory {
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
    // True from the Destroy call on (of this component or of its object).
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend const detail::LifeToken& detail::LifeOf(const Component&);
    SceneObject* owner_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this component as a behaviour, when it is one
    // Its own token, so a Ref to a component also reads nullptr once only the component is gone.
    detail::LifeToken life_;
    bool destroyRequested_ = false;
};

}  // namespace engine
