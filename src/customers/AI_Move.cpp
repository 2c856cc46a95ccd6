#include "customers/AI_Move.h"

#include "customers/AIManager.h"
#include "customers/AIStateManager.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"

void AI_Move::EnterState(AIStateManager& State) {
    if (engine::Animator* animator = State.Animator()) {
        animator->SetBool("Walk", true);
    }
    if (!State.targetTransform) {
        // A new customer: the place it takes is the one the spawn found free.
        if (AIManager* rows = AIManager::Instance()) {
            State.SetAIRowTarget(rows->AvailableSlot());
        }
    }
    State.AgentSetDestination(State.targetTransform.Get());
}

void AI_Move::UpdateState(AIStateManager& State) {
    const engine::NavAgent* agent = State.Agent();
    if (agent != nullptr && agent->RemainingDistance() < kArrivalDistance &&
        !agent->PathPending()) {
        State.SwitchState(State.AI_Idle);
    }
}
