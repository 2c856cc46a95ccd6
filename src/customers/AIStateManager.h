// AIStateManager: one customer. Runs its state machine (walk to a place, wait, carry the food
// away), gets served by a merge, and tests for the won level.
//
// What it promises:
// - At start it enters AI_Move: claims AIManager::AvailableSlot() and walks there. Every frame
//   it runs the current state, then sets the animator's playback speed to the agent's speed.
// - SetBaggage marks it served, frees its place and broadcasts OnBaggageReceiving; every enabled
//   customer handles that broadcast before SetBaggage returns, so by then the served one has
//   turned to its exit and its row has moved up.
// - On each OnBaggageReceiving a served customer (and only a served one; the flag is never
//   cleared) moves the rows up, (re-)enters AI_BaggageReceiving and makes the win test: with no
//   customer left to come, every place free and no customer of the scene still unserved (one
//   that appeared this frame has not claimed its place yet) it marks the level served
//   (AIManager::SetLevelServed, which silences the lose rule), logs "win" and, 1 s of real time
//   later whatever the time scale, broadcasts OnWin. So the last serve of a level logs "win" and
//   broadcasts OnWin once per customer of the level. The delayed broadcast is never cancelled.
// - Destinations keep the customer's own height.
// - The navigation agent and the animator are the components on this object, looked up at each
//   use; a missing one is skipped. Animator parameters: bool kWalk ("Walk"), trigger kCarry
//   ("Carry"); the renderer poses the customer by them.
#pragma once

#include "customers/AI_BaggageReceiving.h"
#include "customers/AI_Idle.h"
#include "customers/AI_Move.h"
#include "data/BaggageType.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

class AIRowSlot;

class AIStateManager : public engine::Behaviour {
public:
    static constexpr float kWinDelay = 1.0f;  // real seconds
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kCarry = "Carry";

    // Points at one of the three state objects below.
    AIBaseState* currentState = nullptr;
    ::AI_Idle AI_Idle;
    ::AI_Move AI_Move;
    ::AI_BaggageReceiving AI_BaggageReceiving;
    // Editor-set on the kind's template; never written by code.
    BaggageType AIType = BaggageType::None;
    bool isHaveBaggage = false;
    // Editor-set: the carry point under which the delivered food comes to rest.
    engine::Ref<engine::Transform> baggageSlot;
    // The row place while waiting, the exit point once served; empty until a place is claimed.
    engine::Ref<engine::Transform> targetTransform;

    engine::NavAgent* Agent() const;
    engine::Animator* Animator() const;

    void SetSpeed();
    void SwitchState(AIBaseState& state);
    // Heads for the place and records this customer in it. An empty place changes nothing.
    void SetAIRowTarget(AIRowSlot* Slot);
    // The target's x and z at the customer's own current height. An empty target changes nothing.
    void AgentSetDestination(engine::Transform* target);
    void SetBaggage();
    // Handler of GameEvent::OnBaggageReceiving.
    void OnBaggageReceiving();
    // Some customer of the scene, in the rows or on its way to them, has not been served yet.
    static bool AnyCustomerWaiting();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
};
