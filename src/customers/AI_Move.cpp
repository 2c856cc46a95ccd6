#include "customers/AI_Move.h"

#include "customers/AIManager.h"
#include "customers/AIStateManager.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"

namespace {

// A new customer takes the place the spawn found free. Two customers that appeared in one long
// frame can both have been offered the last free place; the one that finds it taken waits where
// it stands and claims the next place that frees up.
void ClaimPlace(AIStateManager& State) {
    if (AIManager* rows = AIManager::Instance()) {
        State.SetAIRowTarget(rows->AvailableSlot());
    }
    State.AgentSetDestination(State.targetTransform.Get());
}

}  // namespace

void AI_Move::EnterState(AIStateManager& State) {
    if (engine::Animator* animator = State.Animator()) {
        animator->SetBool(AIStateManager::kWalk, true);
    }
    if (!State.targetTransform) {
        ClaimPlace(State);
        return;
    }
    State.AgentSetDestination(State.targetTransform.Get());
}

void AI_Move::UpdateState(AIStateManager& State) {
    if (!State.targetTransform) {
        ClaimPlace(State);
        return;
    }
    const engine::NavAgent* agent = State.Agent();
    if (agent != nullptr && agent->RemainingDistance() < kArrivalDistance &&
        !agent->PathPending()) {
        State.SwitchState(State.AI_Idle);
    }
}
