/*
 * Moves a row up in two passes, first collecting its customers front to back, then dealing them
 * out again from place 0.
 */
#include "customers/AIRowControl.h"

#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "platform/Borrowed.h"
#include "platform/SceneObject.h"

void AIRowControl::UpdateRow() {
    if (AIRowSlots.empty() || AIRowSlots.front()->AIType != BaggageType::None) {
        return;
    }

    // The list is complete before any place is rewritten, since SetAI overwrites the places being
    // read. From free, B, C the list is B, C; the first two places take them and the third is
    // cleared.
    engine::Borrowed occupants(occupants_);
    occupants->reserve(AIRowSlots.size());
    for (AIRowSlot* place : AIRowSlots) {
        if (AIStateManager* occupant = place->CurrentAI.Get()) {
            occupants->push_back(occupant);
        }
    }

    for (std::size_t i = 0; i < AIRowSlots.size(); ++i) {
        AIRowSlot* place = AIRowSlots[i];
        if (i < occupants->size()) {
            AIStateManager* occupant = (*occupants)[i];
            place->SetAI(occupant);
            // Set before the switch, because entering the move state may already read the target.
            occupant->targetTransform = place->Object().GetTransform();
            occupant->SwitchState(occupant->AI_Move);
        } else {
            place->ClearSlot();
        }
    }
}

bool AIRowControl::CanBaggageMerge(BaggageType baggageType) const {
    return !AIRowSlots.empty() && AIRowSlots.front()->AIType == baggageType;
}
