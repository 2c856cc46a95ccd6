#include "jokers/BaggageBackBand.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "baggage/Baggage.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/SoundCue.h"
#include "level/ConveyorBelt.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/SceneMemory.h"
#include "platform/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace {

const engine::Vec3 kLandedEuler(90.0f, 0.0f, 90.0f);

bool IsFreePiece(const engine::Ref<engine::SceneObject>& piece) {
    return piece && piece->GetTransform().ChildCount() == 0;
}

// Draws `count` distinct free pieces uniformly from the whole belt, redrawing taken or occupied
// ones. The caller guarantees at least `count` free pieces, so the draw finishes.
// The list lives in scene memory, so a use in play takes no heap.
engine::SceneVector<engine::Ref<engine::Transform>> DrawTargets(
    const std::vector<engine::Ref<engine::SceneObject>>& belt, std::size_t count) {
    engine::SceneVector<engine::Ref<engine::Transform>> targets;
    targets.reserve(count);
    const int pieces = static_cast<int>(belt.size());
    while (targets.size() < count) {
        const engine::Ref<engine::SceneObject>& piece =
            belt[static_cast<std::size_t>(engine::Random::Range(0, pieces))];
        if (!IsFreePiece(piece)) {
            continue;
        }
        engine::Ref<engine::Transform> transform(&piece->GetTransform());
        if (std::find(targets.begin(), targets.end(), transform) == targets.end()) {
            targets.push_back(transform);
        }
    }
    return targets;
}

// Where on its piece the item comes to rest: above the piece's centre, its collider's lowest point
// on the piece's origin, which lies on the belt's surface, as an item landed from the ramp sits.
// Pieces turn only about the vertical, which leaves that height as it is now.
engine::Vec3 RestingPlace(const Baggage& item, const engine::Transform& piece) {
    const engine::Collider* collider = item.GetCollider();
    if (collider == nullptr) {
        return engine::Vec3(0.0f);
    }
    const engine::Quat landed = piece.Rotation() * engine::EulerToQuat(kLandedEuler);
    const float height =
        -collider->ShapeAt(engine::Vec3(0.0f), landed, item.GetTransform().LossyScale())
             .BoundsMin()
             .y;
    return piece.InverseTransformPoint(piece.Position() + engine::Vec3(0.0f, height, 0.0f));
}

void Land(const engine::Ref<Baggage>& item) {
    Baggage* baggage = item.Get();
    if (baggage == nullptr) {
        return;
    }
    baggage->isSelect = false;
    baggage->isHaveSlot = false;
    if (engine::Collider* collider = baggage->GetCollider()) {
        collider->SetEnabled(true);
        collider->SetTrigger(false);
    }
    if (engine::Body* body = baggage->GetBody()) {
        body->SetKinematic(false);
    }
}

}  // namespace

void BaggageBackBand::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &BaggageBackBand::BaggageBack);
    }
}

void BaggageBackBand::BaggageBack() {
    if (OpenBuyPanelWhenEmpty()) {
        return;
    }

    SlotManager& bar = *SlotManager::Instance();
    const ConveyorBelt& belt = *ConveyorBelt::Instance();
    std::erase_if(bar.allBaggage, [](const engine::Ref<Baggage>& item) { return !item; });

    // A crowded belt may have fewer free pieces than the bar has items: only that many go back.
    const std::size_t freePieces = static_cast<std::size_t>(
        std::count_if(belt.allConveyor.begin(), belt.allConveyor.end(), IsFreePiece));
    const std::size_t returning = std::min(bar.allBaggage.size(), freePieces);
    const engine::SceneVector<engine::Ref<engine::Transform>> targets =
        DrawTargets(belt.allConveyor, returning);

    for (std::size_t i = 0; i < returning; ++i) {
        const engine::Ref<Baggage> item = bar.allBaggage[i];
        if (Slot* slot = item->CurrentSlot.Get()) {
            slot->ClearSlot();
        }
        engine::Transform& transform = item->GetTransform();
        engine::Transform& piece = *targets[i];
        transform.SetParent(&piece, true);

        const float delay = static_cast<float>(i) * kStagger;
        engine::Tween::LocalRotate(transform, kLandedEuler, kFlightTime).SetDelay(delay);
        engine::Tween::LocalMove(transform, RestingPlace(*item, piece), kFlightTime)
            .SetDelay(delay)
            .OnComplete([item] { Land(item); });
    }

    const bool allReturned = returning == bar.allBaggage.size();
    bar.allBaggage.erase(bar.allBaggage.begin(),
                         bar.allBaggage.begin() + static_cast<std::ptrdiff_t>(returning));
    if (!allReturned) {
        // The items left behind close up from the first open place, as after a merge.
        bar.SlotSort();
    }

    SoundCue::Play(Sound::BackToBelt);
    SpendJoker();
}
