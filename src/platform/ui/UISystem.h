// UISystem: the engine's UI service: which graphics are up, which is on top, and where each
// press of the pointer goes.
//
// Draw order (also hit order) follows the object tree, as in a canvas: an object is drawn over its
// parent, a later child over an earlier one (child order), a later-created root object over an
// earlier one; on one object a later-added graphic over an earlier one. No separate sort order.
// Routing, in the first stage of every frame, right after the pointer has latched:
// - A press that begins inside an active graphic with raycastTarget set belongs to the UI
//   (Pointer::PressBeganOverUI() is true until its release); the topmost such graphic decides
//   which Button, if any, the press is on (Button.h). A press anywhere else belongs to the scene.
// - The release of a press that began on a button clicks it under the rules of Button.h; the
//   click listeners run right there, in the first stage of the frame.
// Promises: routing and hit tests allocate nothing (a click copies its button's listener list);
// the service is made, and hooked to the pointer, when the first graphic is enabled.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/input/PointerRouter.h"

namespace engine {

class Button;
class UIGraphic;

class UISystem : public EngineSystem, public PointerRouter {
public:
    // The current engine's UI service, made and hooked to the pointer on first use.
    static UISystem& Current();

    // The topmost active graphic with raycastTarget set that contains the screen point, or
    // nullptr.
    UIGraphic* RaycastAt(Vec2 screenPoint) const;
    // Every active graphic, back to front, for the renderer.
    void CollectInDrawOrder(std::vector<UIGraphic*>& out) const;
    // Whether `a` is drawn before (under) `b`; a strict total order on distinct graphics.
    static bool DrawnBefore(const UIGraphic& a, const UIGraphic& b);

    // Kept by UIGraphic's enable and disable steps.
    void Add(UIGraphic& graphic);
    void Remove(UIGraphic& graphic);

    bool RoutePointer(const Pointer& pointer) override;

private:
    // Enabled graphics on active objects, in enable order; in scene memory, as they are.
    SceneVector<UIGraphic*> graphics_;
    Ref<Button> pressedButton_;
};

}  // namespace engine
