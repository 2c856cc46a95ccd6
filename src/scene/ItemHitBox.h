// ItemHitBox: keeps a food item's hit box (the trigger box that takes taps, fitted to the food as
// drawn) switched on exactly while the item's body collider is: the item switches only its body
// collider (Baggage::GetCollider) on and off, for instance off in the slot bar and on again when
// back-to-belt lands it, and a tap must never reach an item the bar holds.
//
// What it promises: from the update after the body collider changes, the hit box has the same
// enabled flag. The hit box is a trigger, so it never holds a body up or pushes one out: the
// body collider alone decides where an item rests.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

class ItemHitBox : public engine::Behaviour {
public:
    // Editor-set: colliders on this behaviour's own object.
    engine::Ref<engine::Collider> body;
    engine::Ref<engine::BoxCollider> box;

protected:
    void Update() override;
};
