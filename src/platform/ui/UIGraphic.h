// UIGraphic: the base of what the UI draws (Image, Label): a colour, and whether it stops the
// pointer.
//
// Promises:
// - A graphic takes part in drawing and in pointer hits exactly while it is enabled and its
//   object active (it registers with the UI system on enable and leaves on disable); its object
//   needs a UIRect to be hit.
// - A graphic with raycastTarget set blocks the pointer: a press that begins inside its rectangle
//   belongs to the UI, not to the 3D scene (UISystem.h). Image blocks by default, Label does not.
#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace engine {

class UIGraphic : public Behaviour {
public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
    bool raycastTarget;

protected:
    explicit UIGraphic(bool blocksByDefault) : raycastTarget(blocksByDefault) {}

    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
