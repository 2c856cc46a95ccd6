// AI_Move: the customer walks to its row place. A new customer first claims the place the rows
// offer it (when every place is taken by then, it waits and claims the first that frees up);
// arrival (remaining distance below 0.1, no path pending) switches it to AI_Idle.
#pragma once

#include "customers/AIBaseState.h"

class AI_Move : public AIBaseState {
public:
    static constexpr float kArrivalDistance = 0.1f;

    void EnterState(AIStateManager& State) override;
    void UpdateState(AIStateManager& State) override;
};
