/*
 * Carries one food item from landing on the belt to the customer's hands, with a few flags
 * deciding which entry points still act on it. The physics callback lands the item by making it a
 * child of a belt piece, and the per-frame update then draws it to that piece's centre. A press
 * takes it off the piece, and the release either returns it or commits it and announces that by an
 * event. Merging frees its slot and flies it to a common point, where a tween callback destroys it
 * or starts the delivery. Tweens and their callbacks outlast the calls that start them, so each
 * handler stops the old ones or checks that the item still exists.
 */
#include "baggage/Baggage.h"

#include <algorithm>
#include <vector>

#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "core/EventManager.h"
#include "core/ParticleFactory.h"
#include "core/SoundCue.h"
#include "core/TagHolder.h"
#include "customers/AIManager.h"
#include "customers/AIStateManager.h"
#include "level/BaggageRay.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"

namespace {

// The scales are absolute targets, not factors on the current size: an item lifted to 1.5 and then
// placed in the bar ends at 0.9, not at 1.35.
constexpr float kLiftedScale = 1.5f;
constexpr float kSlotScale = 0.9f;
constexpr float kDeliveredScale = 0.6f;
constexpr float kQuickTween = 0.2f;
constexpr float kSpinPeriod = 5.0f;
constexpr float kSpinDelay = 0.1f;
constexpr float kShrinkTime = 0.1f;
constexpr float kCarryTiltTime = 0.3f;
constexpr float kCarrySlideTime = 0.35f;
constexpr float kCarryTilt = 40.0f;
constexpr float kMinLiftDistance = 0.00001f;

// Tolerates an item without a body, so callers can pass the result of GetBody unchecked;
// SetTrigger does the same for the collider.
void SetKinematic(engine::Body* body, bool kinematic) {
    if (body != nullptr) {
        body->SetKinematic(kinematic);
    }
}

void SetTrigger(engine::Collider* collider, bool trigger) {
    if (collider != nullptr) {
        collider->SetTrigger(trigger);
    }
}

}  // namespace

engine::SplineFollower* Baggage::GetSplineFollower() const {
    return Object().GetComponent<engine::SplineFollower>();
}

engine::Body* Baggage::GetBody() const {
    return Object().GetComponent<engine::Body>();
}

engine::Collider* Baggage::GetCollider() const {
    return Object().GetComponent<engine::Collider>();
}

void Baggage::Update() {
    FollowConveyor();
}

// An item without a parent piece is left where it is, since there is no centre to pull it to.
void Baggage::FollowConveyor() {
    if (!isMoveBand || isHaveSlot) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Transform* piece = transform.Parent();
    if (piece == nullptr) {
        return;
    }
    // Pull harder the farther the item sits from the piece's centre; the height stays.
    const float distance = glm::distance(transform.Position(), piece->Position());
    // The share of the remaining offset removed this frame. At distance 0.5 and a frame of 0.02 it
    // is 2 * 0.5 * 0.02 = 0.02, so local x and z shrink by 2%. The upper clamp keeps a long frame
    // from carrying the item past the centre.
    const float t = std::clamp(2.0f * distance * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const engine::Vec3 local = transform.LocalPosition();
    transform.SetLocalPosition(glm::mix(local, engine::Vec3(0.0f, local.y, 0.0f), t));
}

// Committed items need no test of their own here, because isSelect stays set after ISelected.
void Baggage::OnTriggerStay(engine::Collider& other) {
    // The item's own flags first: most calls come from items already on the belt, touching the
    // pieces they pass, and these end here, before anything else is looked at.
    if (isMerging || isMoveBand || isSelect) {
        return;
    }
    TryLanding(other);
}

void Baggage::TryLanding(engine::Collider& other) {
    engine::SceneObject& piece = other.Object();
    // A landed item becomes a child of its piece, so the child count is what limits a piece to one
    // landing item at a time.
    if (!piece.CompareTag(TagHolder::Conveyor_Name) || piece.GetTransform().ChildCount() != 0) {
        return;
    }
    engine::SplineFollower* rampFollower = GetSplineFollower();
    // The follower may already be on its way out (destroyed at the end of this frame); a second
    // landing in the same step must not run the ramp part again.
    if (rampFollower != nullptr && rampFollower->IsDestroyRequested()) {
        rampFollower = nullptr;
    }
    // An item without a follower has been put back and may land at once; one at exactly the
    // landing fraction still waits.
    if (rampFollower != nullptr &&
        !(rampFollower->GetPercent() > static_cast<double>(kLandingFraction))) {
        return;
    }

    GetTransform().SetParent(&piece.GetTransform(), true);
    isMoveBand = true;
    SetTrigger(GetCollider(), false);
    // Only an item straight from the ramp has the list entry and the components removed below.
    if (rampFollower == nullptr) {
        return;
    }

    std::vector<engine::Ref<engine::SceneObject>>& ramp = ConveyorBelt::Instance()->allRampBaggage;
    engine::SceneObject* self = &Object();
    ramp.erase(std::remove_if(ramp.begin(), ramp.end(),
                              [self](const engine::Ref<engine::SceneObject>& item) {
                                  return item.Get() == self;
                              }),
               ramp.end());
    // Switched off first so neither places or speeds the item again before the end of the frame.
    if (BaggageRay* ray = Object().GetComponent<BaggageRay>()) {
        ray->SetEnabled(false);
        engine::Destroy(*ray);
    }
    rampFollower->SetEnabled(false);
    engine::Destroy(*rampFollower);
}

void Baggage::ISelect() {
    if (isHaveSlot) {
        return;
    }
    // Clearing isMoveBand stops the pull towards the piece, and isSelect keeps the item from
    // landing while it is held.
    isMoveBand = false;
    isSelect = true;
    SoundCue::Play(Sound::Lift);

    engine::Transform& transform = GetTransform();
    // Pressed again on its way back from a slide-off: that return must not drag the lifted item
    // back down to the belt.
    engine::Tween::Kill(transform);
    // Leaving the piece drops its child count, so another item can land there while this one is
    // held.
    transform.SetParent(nullptr, true);
    // Taken before the move towards the viewer, so that INotSelected returns the item to its place
    // before the lift.
    unSelectedPos = transform.Position();

    // Bring the item toward the viewer so it reads as picked up.
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vec3 pointer = camera->ScreenToWorldPoint(
            engine::Vec3(engine::Pointer::Position().x, engine::Pointer::Position().y, 0.0f));
        const engine::Vec3 toPointer = pointer - transform.Position();
        const float distance = glm::length(toPointer);
        // Normalised, so the item moves one unit whatever the distance; when the two points almost
        // coincide it stays put instead of dividing by zero.
        const engine::Vec3 lift =
            distance > kMinLiftDistance ? toPointer / distance : engine::Vec3(0.0f);
        transform.SetPosition(transform.Position() + lift);
    }

    engine::Tween::Scale(transform, kLiftedScale, kQuickTween).SetEase(engine::Ease::Linear);
    const engine::Vec3 euler = transform.LocalEulerAngles();
    // Loops without end, one full turn per 5.0, until a Kill on this transform stops it. A full
    // turn ends in the orientation it began with, so the restart does not show.
    engine::Tween::LocalRotate(transform, euler + engine::Vec3(0.0f, 360.0f, 0.0f), kSpinPeriod,
                               engine::RotateMode::FullAngle)
        .SetDelay(kSpinDelay)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);

    // RaySelectionManager has already stored this transform when it calls ISelect; setting it here
    // keeps the record right for a call from elsewhere.
    if (RaySelectionManager* selection = RaySelectionManager::Instance()) {
        selection->currentBaggage = &transform;
    }
    SetKinematic(GetBody(), true);
    SetTrigger(GetCollider(), true);
}

void Baggage::ISelected() {
    isHaveSlot = true;
    SoundCue::Play(Sound::Commit);

    engine::Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);
    SetKinematic(GetBody(), true);
    if (engine::Collider* collider = GetCollider()) {
        collider->SetEnabled(false);
    }

    // Stops the spin and the scale-up where they are.
    engine::Tween::Kill(transform);
    engine::Tween::Rotate(transform, engine::Vec3(0.0f, 90.0f, 0.0f), kQuickTween)
        .SetEase(engine::Ease::Linear);

    // Sent last, so that tweens a listener starts on the item are not stopped by the Kill above.
    // The pointer is passed as a Baggage*, and a receiver must cast it back to exactly that type,
    // because the class has two bases.
    EventManager::Broadcast(GameEvent::OnSetSlotBaggage, static_cast<void*>(this));
}

void Baggage::INotSelected() {
    if (isHaveSlot) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Tween::Kill(transform);
    engine::Tween::Scale(transform, 1.0f, kQuickTween).SetEase(engine::Ease::Linear);
    engine::Tween::Move(transform, unSelectedPos, kQuickTween).SetEase(engine::Ease::Linear);

    SetKinematic(GetBody(), false);
    SetTrigger(GetCollider(), false);
    isMoveBand = false;
    // With this flag and isMoveBand both clear, OnTriggerStay lets the item land again.
    isSelect = false;
}

void Baggage::SetSlot(Slot& slot) {
    // Moving onto the slot it already has also works: the slot is cleared here and records the
    // item again below.
    if (Slot* previous = CurrentSlot.Get()) {
        // Only free the old place if it is still ours; another item may have been put there.
        if (previous->Baggage == this) {
            previous->ClearSlot();
        }
        CurrentSlot.Reset();
    }
    if (slot.Baggage && slot.Baggage != this) {
        slot.ClearSlot();
    }

    engine::Transform& transform = GetTransform();
    // A slot without a point still records the item, which then only changes its scale.
    if (slot.point) {
        engine::Tween::Move(transform, slot.point->Position(), kQuickTween)
            .SetEase(engine::Ease::Flash);
    }
    engine::Tween::Scale(transform, kSlotScale, kQuickTween);

    slot.SetBaggage(*this);
    CurrentSlot = &slot;
}

// Called once for each of the three items; the slot is given up at once, not when the flight ends.
void Baggage::Merge(const engine::Vec3& Pos, bool isMergeBaggage) {
    isMerging = true;
    SetTrigger(GetCollider(), true);
    SetKinematic(GetBody(), true);
    isMoveBand = false;
    engine::Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);

    if (Slot* slot = CurrentSlot.Get()) {
        if (slot->Baggage == this) {
            slot->ClearSlot();
        }
        CurrentSlot.Reset();
    }

    // The customer is served now, while the three items still sit where they were.
    engine::Ref<engine::Transform> carryPoint;
    // Only the delivered item asks for a customer, so one merge serves at most one. With none
    // available carryPoint stays empty, and DeliverTo destroys the item after its shrink.
    if (!isMergeBaggage) {
        engine::Ref<AIStateManager> target = AIManager::Instance()->AvailableAI(baggageType);
        if (target) {
            carryPoint = target->baggageSlot;
            target->SetBaggage();
        }
    }

    engine::Tween::Rotate(transform, engine::Vec3(0.0f), kQuickTween)
        .SetEase(engine::Ease::InOutBack);
    // The callback holds a Ref instead of this, because the item may be destroyed before the
    // flight ends.
    engine::Ref<Baggage> self(this);
    engine::Tween::Move(transform, Pos, kQuickTween)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([self, isMergeBaggage, carryPoint] {
            Baggage* item = self.Get();
            if (item == nullptr) {
                return;
            }
            if (isMergeBaggage) {
                engine::Destroy(item->Object());
            } else {
                item->DeliverTo(carryPoint);
            }
        });
}

// The sound and the particles come on arrival, even without a customer to carry the item. Flight,
// shrink and slide take 0.2 + 0.1 + 0.35 = 0.65 in all.
void Baggage::DeliverTo(engine::Ref<engine::Transform> carryPoint) {
    engine::Transform& transform = GetTransform();
    SoundCue::Play(Sound::Serve);
    ParticleFactoryStatic::ParticleFactory::SpawnParticle(ParticleType::BaggageMerge,
                                                          transform.Position(), nullptr);
    engine::Ref<Baggage> self(this);
    engine::Tween::Scale(transform, kDeliveredScale, kShrinkTime)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([self, carryPoint] {
            Baggage* item = self.Get();
            if (item == nullptr) {
                return;
            }
            // Looked up only now, since the customer may have gone during the flight or the
            // shrink.
            engine::Transform* hands = carryPoint.Get();
            if (hands == nullptr) {
                engine::Destroy(item->Object());
                return;
            }
            engine::Transform& carried = item->GetTransform();
            // Must come before the local rotation and move, whose targets are relative to the
            // carry point; the slide to zero ends exactly on it.
            carried.SetParent(hands, true);
            carried.SetLocalRotation(engine::kIdentityRotation);
            engine::Tween::LocalRotate(carried, engine::Vec3(kCarryTilt, 0.0f, 0.0f),
                                       kCarryTiltTime);
            engine::Tween::LocalMove(carried, engine::Vec3(0.0f), kCarrySlideTime);
        });
}
