// RaySelectionManager: turns the pointer into the selection calls of the items on the belt.
//
// Every frame while canSelect is true it casts a ray from the main camera through the pointer,
// against layerMask only, and:
//   - pointer held on an item while nothing is held: lifts it (ISelect) and holds it;
//   - pointer held on another item: puts the held one back (INotSelected); the next frame lifts
//     the new one if the pointer stays on it;
//   - pointer released on any item while one is held: a light haptic pulse, then the held item
//     commits itself (ISelected) and the bar places it before this call returns;
//   - ray on nothing while one is held: puts it back at once, whatever the pointer does.
// It holds at most one item. What it promises besides:
// - With the bar full (SlotManager::CanAddBaggage false) nothing is lifted, committed or put
//   back; with canSelect false nothing runs at all, so a held item stays held.
// - Items still on the ramp (a spline follower on the hit object) are ignored, also as the
//   target of a release; so is any hit object that is not selectable.
// - A press that began over the UI belongs to the UI: its frames, from press to release, change
//   nothing here.
// - A held item whose object no longer exists counts as nothing held.
#pragma once

#include <cstdint>

#include "core/InstanceManager.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class RaySelectionManager : public InstanceManager<RaySelectionManager> {
public:
    // Editor-set: the layers the ray may hit, meant to be the items' layer only.
    std::uint32_t layerMask = 0;
    // Transform of the held item; empty when nothing is held.
    engine::Ref<engine::Transform> currentBaggage;
    bool canSelect = true;

    void SelectBaggage();

protected:
    void Update() override;

private:
    void PutBackHeld();
};
