/*
 * Sells three uses of a joker at the price of its current level and keeps the price text, the
 * button's state and the shortage line in step with the balance. Display and purchase both go
 * through ClampedPriceLevel, whose -1 means that nothing can be bought. The purchase relies on the
 * flag last set by InteractableCheckAndTextUpdate, which therefore runs again after each sale.
 */
#include "jokers/JokerBuyButton.h"

#include <string>

#include "baggage/RaySelectionManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SoundCue.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "platform/ui/Button.h"

namespace {

GameData* Progress() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->data : nullptr;
}

}  // namespace

void JokerBuyButton::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &JokerBuyButton::JokerBuy);
    }
}

void JokerBuyButton::OnDisable() {
    if (RaySelectionManager* selection = RaySelectionManager::Instance()) {
        selection->canSelect = true;
    }
}

int JokerBuyButton::ClampedPriceLevel() const {
    if (JokerDataSO == nullptr || JokerDataSO->PriceList.empty()) {
        return -1;
    }
    const int last = static_cast<int>(JokerDataSO->PriceList.size()) - 1;
    const int level = JokerDataSO->PriceLevel();
    // With three prices the valid levels are 0 to 2: a stored 5 is read as 2, a stored -4 as 0.
    return level < 0 ? 0 : (level > last ? last : level);
}

int JokerBuyButton::Price() const {
    const int level = ClampedPriceLevel();
    return level < 0 ? -1 : JokerDataSO->PriceList[static_cast<std::size_t>(level)];
}

void JokerBuyButton::InteractableCheckAndTextUpdate() {
    const int price = Price();
    const GameData* data = Progress();
    engine::Button* button = Button();
    // Without game data the price text is emptied and the shortage line stays hidden, even when
    // the list holds a price.
    const bool priced = price >= 0 && data != nullptr;
    const bool affordable = priced && data->totalMoney >= static_cast<float>(price);
    if (moneyText) {
        moneyText->text = priced ? std::to_string(price) : std::string();
    }
    if (button != nullptr) {
        button->interactable = affordable;
    }
    if (engine::SceneObject* line = notEnoughCoins.Get()) {
        line->SetActive(priced && !affordable);
    }
}

void JokerBuyButton::JokerBuy() {
    const int level = ClampedPriceLevel();
    GameData* data = Progress();
    if (level < 0 || data == nullptr) {
        return;
    }
    // Read before the level is stepped, so the charge is the price at the current level and not
    // the next one.
    const int price = JokerDataSO->PriceList[static_cast<std::size_t>(level)];
    JokerDataSO->SetJokerCount(JokerDataSO->JokerCount() + 3);
    data->totalMoney -= static_cast<float>(price);
    // The stored level may lie outside the list (an older save); bring it back to the level just
    // paid for before stepping, so the next read and the save agree with what was charged.
    JokerDataSO->SetPriceLevel(level);
    JokerDataSO->SetPriceLevel(level + 1);
    SoundCue::Play(Sound::Purchase);
    EventManager::Broadcast(GameEvent::OnJoker);
    // This button does not listen to OnJoker, so its own display needs a direct call; the next
    // price may already exceed the balance that is left.
    InteractableCheckAndTextUpdate();
}
