#include "jokers/BaggageHint.h"

#include <vector>

#include "baggage/Baggage.h"
#include "baggage/SlotManager.h"
#include "core/BaggageFactory.h"
#include "core/SoundCue.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "level/ConveyorBelt.h"
#include "platform/Borrowed.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ui/Button.h"

namespace {

constexpr std::size_t kMergeCount = 3;

// The working lists of a use, kept across uses and scenes for their capacity.
engine::SceneVector<engine::Ref<Baggage>> keptCandidates;
engine::SceneVector<engine::Ref<Baggage>> keptSelection;

// Items on the belt first (one per occupied piece, in belt order), then the bar in commit order.
void GatherCandidates(engine::SceneVector<engine::Ref<Baggage>>& candidates) {
    for (const engine::Ref<engine::SceneObject>& piece : ConveyorBelt::Instance()->allConveyor) {
        if (!piece || piece->GetTransform().ChildCount() == 0) {
            continue;
        }
        if (Baggage* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>()) {
            candidates.emplace_back(item);
        }
    }
    for (const engine::Ref<Baggage>& item : SlotManager::Instance()->allBaggage) {
        if (item) {
            candidates.push_back(item);
        }
    }
}

// The wish at the front of the last row that has a customer there; None when no front is held.
BaggageType ChosenKind() {
    BaggageType kind = BaggageType::None;
    for (const AIRowControl* row : AIManager::Instance()->allRow) {
        if (row == nullptr || row->AIRowSlots.empty() || row->AIRowSlots.front() == nullptr) {
            continue;
        }
        if (row->AIRowSlots.front()->AIType != BaggageType::None) {
            kind = row->AIRowSlots.front()->AIType;
        }
    }
    return kind;
}

}  // namespace

void BaggageHint::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &BaggageHint::BaggageHintButton);
    }
}

void BaggageHint::BaggageHintButton() {
    if (OpenBuyPanelWhenEmpty()) {
        return;
    }

    engine::Borrowed candidates(keptCandidates);
    GatherCandidates(*candidates);
    const BaggageType kind = ChosenKind();
    if (kind == BaggageType::None) {
        return;
    }

    engine::Borrowed selection(keptSelection);
    for (const engine::Ref<Baggage>& item : *candidates) {
        if (item->baggageType == kind) {
            selection->push_back(item);
        }
    }

    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 origin =
        camera != nullptr ? camera->GetTransform().Position() : engine::Vec3(0.0f);
    for (int j = 0; selection->size() < kMergeCount; ++j) {
        const engine::Vec3 position =
            origin +
            engine::Vec3(0.0f, -kSpawnDrop, kSpawnAhead + kSpawnStep * static_cast<float>(j));
        engine::Ref<engine::SceneObject> made;
        BaggageFactoryStatic::BaggageFactory::SpawnBaggage(kind, position,
                                                           engine::kIdentityRotation, made);
        Baggage* item = made ? made->GetComponent<Baggage>() : nullptr;
        if (item == nullptr) {
            // A kind without an item template: the merge cannot be made up, so the use is not
            // spent (every spawn of that kind fails alike, so nothing was made either).
            return;
        }
        selection->emplace_back(item);
    }

    selection->resize(kMergeCount);
    SlotManager::Instance()->Merge(*selection);

    SoundCue::Play(Sound::Hint);
    SpendJoker();
}
