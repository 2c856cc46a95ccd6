// AIBaseState: one state of a customer's small state machine (walk, wait, carry away).
//
// A state is a plain object without data of its own: each customer owns one object of every
// state, and the customer it acts on is handed in on every call. There is no exit step;
// switching to a state, even the current one, enters it again.
#pragma once

class AIStateManager;

namespace engine {
class Collider;
}  // namespace engine

class AIBaseState {
public:
    AIBaseState() = default;
    AIBaseState(const AIBaseState&) = delete;
    AIBaseState& operator=(const AIBaseState&) = delete;
    virtual ~AIBaseState() = default;

    // The customer has just switched to this state.
    virtual void EnterState(AIStateManager& State) = 0;
    // Every frame while this is the customer's current state; nothing unless overridden.
    virtual void UpdateState(AIStateManager& State);
    // Contact hooks. No state uses them and the customer never calls them; they stay so that a
    // state reacting to touches has its place. The engine reports no collision records, so the
    // collision hook receives the other collider too.
    virtual void OnTriggerEnter(AIStateManager& State, engine::Collider& other);
    virtual void OnCollisionEnter(AIStateManager& State, engine::Collider& other);
};
