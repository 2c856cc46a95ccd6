// SceneObject: a named, tagged node of the scene with a transform and a list of components.
//
// The scene owns every object; game code holds them through Ref. An object is active in the
// hierarchy when it and all its parents are active. Destroy (Engine.h) takes an object and its
// children away at the end of the frame: their behaviours are disabled, then destroyed, then the
// objects are freed and every Ref to them reads nullptr. Objects, their components, life tokens and
// lists live in SceneMemory, so making and unmaking them in play reuses memory, not the heap.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneMemory.h"
#include "platform/Transform.h"

namespace engine {
namespace detail {
// One address per type: GetComponent's key for it.
template <class T>
inline constexpr char kTypeTag = 0;
}  // namespace detail

class SceneObject : public InSceneMemory {
public:
    using ComponentList =
        std::vector<std::unique_ptr<Component>, SceneAllocator<std::unique_ptr<Component>>>;

    explicit SceneObject(std::string_view name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string_view Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0 to 31; other values are clamped into that range.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // True from the Destroy call on.
    bool IsDestroyRequested() const { return destroyRequested_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component that is a T. Answers are kept per type until a component is added or
    // removed, so a look-up repeated every frame is a short scan of pointers, not a cast per
    // component.
    template <class T>
    T* GetComponent() const {
        const void* type = &detail::kTypeTag<T>;
        for (const auto& [kept, found] : lookups_) {
            if (kept == type) {
                return static_cast<T*>(found);
            }
        }
        T* found = nullptr;
        for (const auto& component : components_) {
            if constexpr (std::is_same_v<T, Behaviour>) {
                found = component->behaviour_;
            } else {
                found = dynamic_cast<T*>(component.get());
            }
            if (found != nullptr) {
                break;
            }
        }
        lookups_.emplace_back(type, found);
        return found;
    }

    // This object's first T, else its children's, depth first; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (Transform* child : transform_.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
        for (Transform* child : transform_.Children()) {
            child->Object().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const ComponentList& Components() const { return components_; }

private:
    friend class Engine;
    friend const detail::LifeToken& detail::LifeOf(const SceneObject&);
    void Attach(std::unique_ptr<Component> component);

    // In scene memory: a long name (a clone's) takes no heap either.
    std::basic_string<char, std::char_traits<char>, SceneAllocator<char>> name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyRequested_ = false;
    Transform transform_{*this};
    ComponentList components_;
    // GetComponent's answers: a type's tag and the first component of that type (or nullptr).
    mutable std::vector<std::pair<const void*, void*>,
                        SceneAllocator<std::pair<const void*, void*>>>
        lookups_;
    detail::LifeToken life_;
};

}  // namespace engine
