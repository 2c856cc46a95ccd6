// SlotBarArt: the art of the slot bar — a pale floor for each place, a grey lid with a padlock on
// each locked one, and the blue bar under them all, sized to the places drawn this frame.
//
// Promises: the places are drawn as the scene goes by (DrawSlot), the bar once after them
// (DrawBar), under the places wherever the scene puts them; Begin() starts a new frame.
#pragma once

#include <vector>

#include "platform/MathTypes.h"
#include "render/ScenePainter.h"

class Slot;

namespace render {

class SlotBarArt {
public:
    void Begin() { places_.clear(); }
    void DrawSlot(const ScenePainter& painter, const Slot& slot);
    void DrawBar(const ScenePainter& painter) const;

private:
    std::vector<engine::Vec3> places_;
};

}  // namespace render
