// Slot: one holding place of the slot bar.
//
// A place records at most one item (Baggage) and the kind of that item (baggageType, None when
// free); placing, the lose rule and SlotManager::CanAddBaggage judge a place free by its kind.
// A locked place takes no item. At start a locked place opens for good when the current level
// number has reached lockOpenLevel (compared as floats) and hides its lock cover; nothing locks a
// place at run time.
//
// What it promises:
// - SetBaggage records the item and its kind; it does not touch the item (Baggage::SetSlot does).
// - ClearSlot empties the recorded item's CurrentSlot (when that item still exists and names this
//   place), then forgets the item and sets the kind to None. On a free place it only makes sure
//   the place reads free.
#pragma once

#include "data/BaggageType.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

class Baggage;

class Slot : public engine::Behaviour {
public:
    // Editor-set.
    bool isLock = false;
    float lockOpenLevel = 0.0f;
    // The recorded item, may be empty (named as the item's class; `::Baggage` is the type).
    engine::Ref<::Baggage> Baggage;
    BaggageType baggageType = BaggageType::None;
    // Editor-set: where an item placed here comes to rest, and the lock cover.
    engine::Ref<engine::Transform> point;
    engine::Ref<engine::SceneObject> lockArea;

    void SetBaggage(::Baggage& baggage);
    void ClearSlot();

    bool IsFree() const { return baggageType == BaggageType::None; }
    bool IsOpenAndFree() const { return !isLock && IsFree(); }

protected:
    void Start() override;
};
