/*
 * Keeps the list of enabled graphics, orders two of them by their places in the object tree, and
 * turns presses and releases of the pointer into button clicks. A press goes through RoutePointer
 * to RaycastAt, then up from the graphic hit to a Button, which is remembered until the release
 * decides whether it is clicked. Hit tests and drawing share DrawnBefore, so the graphic that
 * looks topmost is the one that takes the press. No order is stored: each query works it out from
 * the tree as it stands.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"

namespace engine {
namespace {

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->Parent(); t != nullptr; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

// Compares addresses as void pointers, so the caller must pass the item as the list's own element
// type: a UIGraphic is cast to Component first, because a base part may lie at another address. An
// absent item gives the list's size.
template <class List>
std::size_t IndexOf(const List& list, const void* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<const void*>(&*list[i]) == item) {
            return i;
        }
    }
    return list.size();
}

// The Button that a press on `object` is on: the nearest up the object's chain of parents.
Button* ButtonFor(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Button* button = t->Object().GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

// Asked at the press and again at the release, so a button switched off in between is not clicked.
bool CanClick(const Button& button) {
    return button.interactable && button.IsActiveAndEnabled();
}

}  // namespace

UISystem& UISystem::Current() {
    Engine& engine = Engine::Current();
    // The pointer first, so that it latches before we route.
    Pointer& pointer = engine.Service<Pointer>();
    UISystem& ui = engine.Service<UISystem>();
    pointer.SetRouter(&ui);
    return ui;
}

void UISystem::Add(UIGraphic& graphic) {
    // A graphic is listed once however often it is added, so one Remove is enough.
    if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end()) {
        graphics_.push_back(&graphic);
    }
}

void UISystem::Remove(UIGraphic& graphic) {
    graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), &graphic), graphics_.end());
}

bool UISystem::DrawnBefore(const UIGraphic& a, const UIGraphic& b) {
    const SceneObject& objectA = a.Object();
    const SceneObject& objectB = b.Object();
    if (&objectA == &objectB) {
        const auto& components = objectA.Components();
        return IndexOf(components, static_cast<const Component*>(&a)) <
               IndexOf(components, static_cast<const Component*>(&b));
    }
    const Transform* ta = &objectA.GetTransform();
    const Transform* tb = &objectB.GetTransform();
    int depthA = Depth(ta);
    int depthB = Depth(tb);
    // Lifts the deeper side to the other's level: with depths 3 and 1, ta climbs two parents and
    // the second loop does nothing.
    for (; depthA > depthB; --depthA) {
        ta = ta->Parent();
    }
    for (; depthB > depthA; --depthB) {
        tb = tb->Parent();
    }
    if (ta == tb) {
        // One is an ancestor of the other; the descendant is drawn over it.
        return Depth(&objectA.GetTransform()) < Depth(&objectB.GetTransform());
    }
    // Both climb in step until they are siblings. This ends at two roots at the latest, whose
    // parents are both null.
    while (ta->Parent() != tb->Parent()) {
        ta = ta->Parent();
        tb = tb->Parent();
    }
    if (const Transform* parent = ta->Parent()) {
        return IndexOf(parent->Children(), ta) < IndexOf(parent->Children(), tb);
    }
    const auto& objects = Engine::Current().Objects();
    return IndexOf(objects, &ta->Object()) < IndexOf(objects, &tb->Object());
}

UIGraphic* UISystem::RaycastAt(Vec2 screenPoint) const {
    UIGraphic* top = nullptr;
    for (UIGraphic* graphic : graphics_) {
        if (!graphic->raycastTarget) {
            continue;
        }
        const UIRect* rect = graphic->Object().GetComponent<UIRect>();
        if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint)) {
            continue;
        }
        // One pass that keeps the topmost hit so far needs no sorting.
        if (top == nullptr || DrawnBefore(*top, *graphic)) {
            top = graphic;
        }
    }
    return top;
}

void UISystem::CollectInDrawOrder(std::vector<UIGraphic*>& out) const {
    out.assign(graphics_.begin(), graphics_.end());
    std::sort(out.begin(), out.end(),
              [](const UIGraphic* a, const UIGraphic* b) { return DrawnBefore(*a, *b); });
}

bool UISystem::RoutePointer(const Pointer& pointer) {
    if (pointer.WasPressed()) {
        // Cleared before the hit test, so a press that misses leaves no button from an earlier
        // one.
        pressedButton_.Reset();
        const UIGraphic* hit = RaycastAt(pointer.ScreenPosition());
        if (hit == nullptr) {
            return false;
        }
        Button* button = ButtonFor(hit->Object());
        if (button != nullptr && CanClick(*button)) {
            pressedButton_ = button;
        }
        // The press is taken even without a clickable button, so a plain panel or a disabled
        // button shields what lies under it.
        return true;
    }
    if (pointer.WasReleased()) {
        Button* button = pressedButton_.Get();
        pressedButton_.Reset();
        if (button != nullptr && CanClick(*button)) {
            const UIRect* rect = button->Object().GetComponent<UIRect>();
            // Only the button's own rectangle counts here, not what now covers it. A child graphic
            // that sticks out of it can start a press, but a release out there does not click.
            if (rect != nullptr && rect->ContainsScreenPoint(pointer.ScreenPosition())) {
                button->Click();
            }
        }
    }
    return false;
}

}  // namespace engine
