/*
 * Records which item a bar place holds and, once at start, works out whether the level reached
 * opens it.
 */
#include "baggage/Slot.h"

#include "baggage/Baggage.h"
#include "core/GameManager.h"
#include "core/SoundCue.h"
#include "data/GameData.h"

void Slot::Start() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->data == nullptr) {
        return;
    }
    // With lockOpenLevel 5, level 5 opens the place with the sound and level 6 opens it silently;
    // level 4 leaves the editor's isLock as it is.
    if (lockOpenLevel <= static_cast<float>(manager->data->levelCount)) {
        isLock = false;
        if (lockArea) {
            lockArea->SetActive(false);
        }
        // Heard on the level where the place first opens, not on every level after it.
        if (lockOpenLevel == static_cast<float>(manager->data->levelCount)) {
            SoundCue::Play(Sound::SlotOpen);
        }
    }
}

void Slot::SetBaggage(::Baggage& baggage) {
    Baggage = &baggage;
    baggageType = baggage.baggageType;
}

void Slot::ClearSlot() {
    if (::Baggage* recorded = Baggage.Get()) {
        // An item that has already moved on names another place, and that link must survive.
        if (recorded->CurrentSlot == this) {
            recorded->CurrentSlot.Reset();
        }
    }
    Baggage.Reset();
    baggageType = BaggageType::None;
}
