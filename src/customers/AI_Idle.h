// AI_Idle: the customer stands at its place. Every arrival runs the slot bar's merge rule once,
// so items already waiting in the bar are served as soon as their customer reaches a front place.
#pragma once

#include "customers/AIBaseState.h"

class AI_Idle : public AIBaseState {
public:
    void EnterState(AIStateManager& State) override;
};
