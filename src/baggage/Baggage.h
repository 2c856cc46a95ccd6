// Baggage: one food item, from the ramp to the belt, into the player's hand, into the slot bar and
// finally into a customer's hands.
//
// Stages and the flags that tell them (parent, body and collider as the item's own components):
//   on the ramp   isMoveBand, isSelect, isHaveSlot all false; a ramp follower carries it;
//   on the belt   isMoveBand; a child of a belt piece ("Conveyor"), pulled to its centre each
//   frame; lifted        isSelect; no parent, kinematic, collider a trigger, scaled to 1.5 and
//   spinning; put back      all false; falls back under physics and lands on whatever free piece it
//   meets; in the bar    isSelect and isHaveSlot; kinematic, collider off, resting at its slot's
//   point; merging       flies to the merge point; two of three are destroyed, one goes to the
//   customer.
//
// What it promises:
// - Landing happens in the physics step, only on a free belt piece (no child) and only while the
//   item is neither lifted nor riding already; while a ramp follower is still on the item, only
//   past 0.9 of the ramp. Landing from the ramp removes the item from ConveyorBelt::allRampBaggage
//   and takes its ramp follower and BaggageRay off (end of frame).
// - Once committed (isHaveSlot), ISelect and INotSelected change nothing.
// - ISelect, like ISelected and INotSelected, first stops every tween on the item, so a press
//   while a put-back is still under way lifts the item where it is and keeps it lifted.
// - An item that has started its merge flight never lands on the belt again, even when it flies
//   over a free piece (items taken from the belt by the hint joker do).
// - SetSlot keeps the slot records consistent on its own: it frees the item's old place only if
//   that place still records this item, and a place it moves onto that records another item
//   first forgets that item (whose CurrentSlot is then empty). SlotManager relies on that.
// - In a merge the delivered item marks its customer served inside the Merge call, before any
//   of the three items has moved; if that customer or its carry point is gone when the item
//   arrives, the item is destroyed instead of floating in the air.
// - The spline follower, body and collider are looked up on the item's own object at each use.
#pragma once

#include "baggage/ISelectable.h"
#include "data/BaggageType.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"

namespace engine {
class Body;
class Collider;
class SplineFollower;
}  // namespace engine

class Slot;

class Baggage : public engine::Behaviour, public ISelectable {
public:
    static constexpr float kLandingFraction = 0.9f;

    // The place that records this item; set by SetSlot, emptied by Slot::ClearSlot.
    engine::Ref<Slot> CurrentSlot;
    // Editor-set on each kind's template; never changed at run time.
    BaggageType baggageType = BaggageType::None;

private:
    bool isMoveBand = false;  // rides a belt piece

public:
    bool isSelect = false;    // lifted by a press (stays set once committed)
    bool isHaveSlot = false;  // committed to the bar or to a merge

    bool IsMoveBand() const { return isMoveBand; }
    // Its merge flight has started (it is consumed or on its way to the customer).
    bool IsMerging() const { return isMerging; }

    void ISelect() override;
    void ISelected() override;
    void INotSelected() override;

    void SetSlot(Slot& slot);
    // Pos: the merge point, the same for all three items; isMergeBaggage: consumed (true) or
    // delivered to the customer (false).
    void Merge(const engine::Vec3& Pos, bool isMergeBaggage);

    void FollowConveyor();

    engine::SplineFollower* GetSplineFollower() const;
    engine::Body* GetBody() const;
    engine::Collider* GetCollider() const;

protected:
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    // The rest of OnTriggerStay, for an item that may land: on the ramp or put back.
    void TryLanding(engine::Collider& other);
    void DeliverTo(engine::Ref<engine::Transform> carryPoint);

    engine::Vec3 unSelectedPos{0.0f};  // world position when lifted
    bool isMerging = false;            // merge flight started: never land again
};
