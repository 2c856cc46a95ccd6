/*
 * Empty default bodies let a state override just the hooks it needs; EnterState has no default
 * here.
 */
#include "customers/AIBaseState.h"

void AIBaseState::UpdateState(AIStateManager& State) {
    (void)State;
}

void AIBaseState::OnTriggerEnter(AIStateManager& State, engine::Collider& other) {
    (void)State;
    (void)other;
}

void AIBaseState::OnCollisionEnter(AIStateManager& State, engine::Collider& other) {
    (void)State;
    (void)other;
}
