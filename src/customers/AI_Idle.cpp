/*
 * Stops the walk animation on arrival and, if the customer has a target and a slot bar exists,
 * runs its merge rule.
 */
#include "customers/AI_Idle.h"

#include "baggage/SlotManager.h"
#include "customers/AIStateManager.h"
#include "platform/animation/Animator.h"

void AI_Idle::EnterState(AIStateManager& State) {
    if (engine::Animator* animator = State.Animator()) {
        animator->SetBool(AIStateManager::kWalk, false);
    }
    if (State.targetTransform) {
        if (SlotManager* bar = SlotManager::Instance()) {
            bar->MergeControl();
        }
    }
}
