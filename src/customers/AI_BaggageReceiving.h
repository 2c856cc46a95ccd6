// AI_BaggageReceiving: the served customer carries its food to the nearer of the first two exit
// points (tag "AIExitPoint", in scene order; a tie goes to the second) and stays there for the
// rest of the scene. Entering again re-aims from where the customer then stands.
// With a single exit point it walks to that one; with none it stays where it is.
#pragma once

#include "customers/AIBaseState.h"

class AI_BaggageReceiving : public AIBaseState {
public:
    void EnterState(AIStateManager& State) override;
};
