/*
 * Keeps a scene object's active state and component list, and hands out the life tokens that refs
 * to objects, components and transforms rest on. An object gets its token when constructed, a
 * component when Attach takes it over, and a transform shares its object's. Activation changes and
 * newly attached behaviours are passed on to the current Engine.
 */
#include "platform/SceneObject.h"

#include <memory>

#include "platform/Engine.h"

namespace engine {

namespace {
detail::LifeToken NewLifeToken() {
    return std::allocate_shared<const char>(SceneAllocator<char>(), '\0');
}
}  // namespace

namespace detail {
const LifeToken& LifeOf(const SceneObject& object) {
    return object.life_;
}
const LifeToken& LifeOf(const Component& component) {
    return component.life_;  // empty, so never alive, for a component outside any object
}
const LifeToken& LifeOf(const Transform& transform) {
    return LifeOf(transform.Object());
}
}  // namespace detail

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

SceneObject::SceneObject(std::string_view name) : name_(name), life_(NewLifeToken()) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->Object().active_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Stored before the call, so ActiveInHierarchy already answers with the new state.
    active_ = active;
    Engine::Current().RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->life_ = NewLifeToken();
    Component* added = component.get();
    added->behaviour_ = dynamic_cast<Behaviour*>(added);
    components_.push_back(std::move(component));
    // A nullptr kept from an earlier look-up would otherwise still hide the new component.
    lookups_.clear();
    if (added->behaviour_ != nullptr) {
        Engine::Current().Register(*added->behaviour_);
    }
}

}  // namespace engine
