// Ref<T>: a weak handle to a scene object, a component or a transform.
//
// A Ref compares equal to nullptr once its target's object has been destroyed (at the end of the
// frame in which Destroy was called), and from then on hands out nullptr. Checking one is O(1) and
// never allocates. Hold scene objects and components across frames only through a Ref; raw pointers
// are for use inside one call.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;
class Transform;

namespace detail {
// One token per scene object; its refs watch it and the object drops it when it is destroyed.
using LifeToken = std::shared_ptr<const char>;
const LifeToken& LifeOf(const SceneObject& object);
const LifeToken& LifeOf(const Component& component);
const LifeToken& LifeOf(const Transform& transform);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target != nullptr) {
            life_ = detail::LifeOf(*target);
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace engine
