/*
 * Sends a served customer towards an exit once, on entry: it triggers the carry animation, looks
 * up the exits by tag and replaces targetTransform before setting the agent's destination.
 */
#include "customers/AI_BaggageReceiving.h"

#include <array>

#include <glm/geometric.hpp>

#include "core/TagHolder.h"
#include "customers/AIStateManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"

void AI_BaggageReceiving::EnterState(AIStateManager& State) {
    if (engine::Animator* animator = State.Animator()) {
        animator->SetTrigger(AIStateManager::kCarry);
    }

    // The nearer of the first two exits.
    std::array<engine::SceneObject*, 2> exits{};
    const std::size_t exitCount =
        engine::Engine::Current().FindObjectsWithTag(TagHolder::AIExitPoint_Tag, exits);
    // Without an exit, targetTransform keeps naming the old row place and the agent gets no new
    // destination, though the carry trigger is already set.
    if (exitCount == 0) {
        return;
    }
    engine::Transform* target = &exits[0]->GetTransform();
    if (exitCount > 1) {
        const engine::Vec3 here = State.Object().GetTransform().Position();
        const float d0 = glm::distance(here, exits[0]->GetTransform().Position());
        const float d1 = glm::distance(here, exits[1]->GetTransform().Position());
        target = d0 < d1 ? &exits[0]->GetTransform() : &exits[1]->GetTransform();
    }
    State.targetTransform = target;
    State.AgentSetDestination(State.targetTransform.Get());
}
