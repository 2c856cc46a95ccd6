/*
 * Drives one customer through its states and ties it to the served event. Start points
 * currentState at AI_Move, Update runs whatever state is current, and the states call back into
 * this object to switch state, claim a place or set a destination. Serving goes through the event:
 * SetBaggage raises the flag, frees the place and broadcasts, and OnBaggageReceiving moves the
 * rows, turns the customer to the exit and tests for the win. targetTransform links these steps,
 * naming first the place to free and later the exit.
 */
#include "customers/AIStateManager.h"

#include "core/EventManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowSlot.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/tween/Tween.h"

engine::NavAgent* AIStateManager::Agent() const {
    return Object().GetComponent<engine::NavAgent>();
}

engine::Animator* AIStateManager::Animator() const {
    return Object().GetComponent<engine::Animator>();
}

void AIStateManager::OnEnable() {
    EventManager::AddHandler(GameEvent::OnBaggageReceiving, this,
                             &AIStateManager::OnBaggageReceiving);
}

void AIStateManager::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnBaggageReceiving, this,
                                &AIStateManager::OnBaggageReceiving);
}

void AIStateManager::Start() {
    currentState = &AI_Move;
    AI_Move.EnterState(*this);
}

void AIStateManager::Update() {
    if (currentState != nullptr) {
        currentState->UpdateState(*this);
    }
    SetSpeed();
}

void AIStateManager::SetSpeed() {
    engine::Animator* animator = Animator();
    const engine::NavAgent* agent = Agent();
    if (animator != nullptr && agent != nullptr) {
        animator->SetSpeed(agent->Speed());
    }
}

void AIStateManager::SwitchState(AIBaseState& state) {
    // The pointer changes before EnterState runs, so a switch made from inside EnterState would
    // stand. Switching to the current state enters it again.
    currentState = &state;
    state.EnterState(*this);
}

void AIStateManager::SetAIRowTarget(AIRowSlot* Slot) {
    if (Slot == nullptr) {
        return;
    }
    targetTransform = Slot->Object().GetTransform();
    Slot->SetAI(this);
}

void AIStateManager::AgentSetDestination(engine::Transform* target) {
    engine::NavAgent* agent = Agent();
    if (target == nullptr || agent == nullptr) {
        return;
    }
    const engine::Vec3 goal = target->Position();
    const float ownHeight = Object().GetTransform().Position().y;
    agent->SetDestination(engine::Vec3(goal.x, ownHeight, goal.z));
}

void AIStateManager::SetBaggage() {
    // The flag must be up before the broadcast, or this customer's own handler would return early.
    // The place must also be freed first: the handler replaces targetTransform with an exit, and
    // its win test needs the place empty.
    isHaveBaggage = true;
    if (engine::Transform* place = targetTransform.Get()) {
        if (auto* slot = place->Object().GetComponent<AIRowSlot>()) {
            slot->ClearSlot();
        }
    }
    EventManager::Broadcast(GameEvent::OnBaggageReceiving);
}

bool AIStateManager::AnyCustomerWaiting() {
    // Only customers that have claimed a place show in the rows; one that appeared this frame
    // claims its place in its start step, and one that found every place taken claims later.
    return engine::Engine::Current().FindObjectOfType<AIStateManager>(
               [](const AIStateManager& customer) { return !customer.isHaveBaggage; }) != nullptr;
}

void AIStateManager::OnBaggageReceiving() {
    if (!isHaveBaggage) {
        return;
    }
    AIManager* rows = AIManager::Instance();
    if (rows != nullptr) {
        rows->UpdateRow();
    }
    SwitchState(AI_BaggageReceiving);

    const LevelManager* level = LevelManager::Instance();
    // A missing level manager counts as nobody left to come, just as missing rows count as all
    // places free.
    const bool noneToCome = level == nullptr || level->stickmanList.empty();
    if (noneToCome && (rows == nullptr || rows->IsAllSlotNull()) && !AnyCustomerWaiting()) {
        if (rows != nullptr) {
            rows->SetLevelServed();
        }
        engine::Log::Info("win");
        // The callback captures nothing, so it does not depend on this customer still existing
        // when it fires.
        engine::Tween::DelayedCall(kWinDelay, [] {
            EventManager::Broadcast(GameEvent::OnWin);
        }).SetRealTime();
    }
}
