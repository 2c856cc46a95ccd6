#include "baggage/Slot.h"

#include "baggage/Baggage.h"
#include "core/GameManager.h"
#include "data/GameData.h"

void Slot::Start() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->data == nullptr) {
        return;
    }
    if (lockOpenLevel <= static_cast<float>(manager->data->levelCount)) {
        isLock = false;
        if (lockArea) {
            lockArea->SetActive(false);
        }
    }
}

void Slot::SetBaggage(::Baggage& baggage) {
    Baggage = &baggage;
    baggageType = baggage.baggageType;
}

void Slot::ClearSlot() {
    if (::Baggage* recorded = Baggage.Get()) {
        if (recorded->CurrentSlot == this) {
            recorded->CurrentSlot.Reset();
        }
    }
    Baggage.Reset();
    baggageType = BaggageType::None;
}
