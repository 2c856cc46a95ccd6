// AIRowSlot: one place of a customer row; its world position is where its customer stands.
//
// What it promises:
// - AIType and CurrentAI are always written together: a held place's AIType is its customer's
//   kind, a free place reads None and has no customer. Lookups judge a place by AIType.
// - A place is held from the moment a customer is sent to it, before that customer arrives.
#pragma once

#include "data/BaggageType.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class AIStateManager;

class AIRowSlot : public engine::Behaviour {
public:
    // The kind wanted by the customer assigned here; None while the place is free.
    BaggageType AIType = BaggageType::None;
    // The customer assigned here, possibly still walking to it.
    engine::Ref<AIStateManager> CurrentAI;

    // Records the customer and takes its kind. An empty customer frees the place instead, so the
    // two fields can never disagree.
    void SetAI(AIStateManager* AI);
    void ClearSlot();
};
