// Button: a UI control that calls its click listeners when it is tapped.
//
// A tap is a press that begins on the button and a release inside it (UISystem.h routes both).
// Promises:
// - The press is pointed at the button when the topmost blocking graphic under it is on the
//   button's object or on one of its descendants (its image, its label if that blocks), the
//   nearest Button up that chain being the one pressed.
// - A click fires once, at the release, when all of these hold: the press began on this button
//   while it was interactable, active and enabled; at the release it is still interactable,
//   active and enabled; and the release point lies inside this button's own UIRect (so a button
//   needs a UIRect on its object). Anything else (release outside, a non-interactable, disabled
//   or hidden button) clicks nothing, and the press still belongs to the UI.
// - Listeners run in the order they were added. A listener added twice runs twice;
//   RemoveListener removes every copy. Listeners added or removed during a click take effect from
//   the next click. A listener whose object is a component is skipped, and dropped, once that
//   component's scene object has been destroyed.
// - All() lists every Button that exists, in the order they were made (on a scene's objects: the
//   order they were added), so the interface's buttons are found without walking the scene; a
//   Button leaves the list when it is freed. Those not attached to an object (one being added
//   just now, a plain helper) are in it too: callers keep to IsAttached() ones.
#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/BoundMethod.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

class Button : public Behaviour {
public:
    bool interactable = true;

    Button();
    ~Button() override;
    static std::span<Button* const> All();

    template <class T>
    void AddListener(T* object, void (T::*method)()) {
        Listener listener{BoundMethod<>(object, method), {}, false};
        if constexpr (std::is_base_of_v<Component, T>) {
            if (object->IsAttached()) {
                listener.life = detail::LifeOf(*object);
                listener.watched = true;
            }
        }
        listeners_.push_back(listener);
    }
    template <class T>
    void RemoveListener(T* object, void (T::*method)()) {
        RemoveListener(BoundMethod<>(object, method));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    friend class UISystem;

    struct Listener {
        BoundMethod<> method;
        std::weak_ptr<const char> life;
        bool watched;  // the object is a scene component whose end we can see
    };

    void RemoveListener(const BoundMethod<>& method);
    void Click();

    std::vector<Listener> listeners_;
};

}  // namespace engine
