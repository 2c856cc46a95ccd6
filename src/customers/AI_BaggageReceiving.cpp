#include "customers/AI_BaggageReceiving.h"

#include <glm/geometric.hpp>

#include "core/TagHolder.h"
#include "customers/AIStateManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"

void AI_BaggageReceiving::EnterState(AIStateManager& State) {
    if (engine::Animator* animator = State.Animator()) {
        animator->SetTrigger(AIStateManager::kCarry);
    }

    const std::vector<engine::SceneObject*> exits =
        engine::Engine::Current().FindObjectsWithTag(TagHolder::AIExitPoint_Tag);
    if (exits.empty()) {
        return;
    }
    engine::Transform* target = &exits[0]->GetTransform();
    if (exits.size() > 1) {
        const engine::Vec3 here = State.Object().GetTransform().Position();
        const float d0 = glm::distance(here, exits[0]->GetTransform().Position());
        const float d1 = glm::distance(here, exits[1]->GetTransform().Position());
        target = d0 < d1 ? &exits[0]->GetTransform() : &exits[1]->GetTransform();
    }
    State.targetTransform = target;
    State.AgentSetDestination(State.targetTransform.Get());
}
