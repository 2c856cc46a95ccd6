/*
 * Both fields change together here, and SetAI copies the kind, so lookups need not reach the
 * customer.
 */
#include "customers/AIRowSlot.h"

#include "customers/AIStateManager.h"

void AIRowSlot::SetAI(AIStateManager* AI) {
    if (AI == nullptr) {
        ClearSlot();
        return;
    }
    CurrentAI = AI;
    AIType = AI->AIType;
}

void AIRowSlot::ClearSlot() {
    CurrentAI = nullptr;
    AIType = BaggageType::None;
}
