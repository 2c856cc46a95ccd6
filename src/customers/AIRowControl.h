// AIRowControl: one row of customer places, tagged "AIRowController", front place first.
//
// What it promises:
// - The held places of the row form an unbroken run from the front: a customer leaves only from
//   the front place, and UpdateRow closes the gap it leaves.
// - UpdateRow changes nothing while the front place is held, so repeated calls are harmless.
#pragma once

#include <vector>

#include "data/BaggageType.h"
#include "platform/Behaviour.h"

class AIRowSlot;
class AIStateManager;

class AIRowControl : public engine::Behaviour {
public:
    // Editor-set: the places of the row, index 0 the front place. Places live as long as the
    // scene.
    std::vector<AIRowSlot*> AIRowSlots;

    // When the front place is free, every customer of the row moves up one place, in order, and
    // walks again (re-entering its move state); places left over are freed.
    void UpdateRow();
    // Whether the front place wants the kind. Part of the row as the game's design gives it, kept
    // though nothing calls it: the game asks AIManager instead.
    bool CanBaggageMerge(BaggageType baggageType) const;

private:
    // UpdateRow's working list, kept across rows and scenes for its capacity.
    static inline engine::SceneVector<AIStateManager*> occupants_;
};
