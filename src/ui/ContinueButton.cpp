/*
 * Lets a lost level go on by spending a back-to-belt joker, bought on the spot if the stock is
 * empty. CanContinue is the single test behind the button's state, the cost line and the click, so
 * the three share one rule. Update polls it, and Refresh writes the result to the button and
 * label.
 */
#include "ui/ContinueButton.h"

#include <string>

#include "core/GameManager.h"
#include "data/GameData.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/JokerBuyButton.h"
#include "level/ConveyorBelt.h"
#include "platform/ui/Button.h"

void ContinueButton::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &ContinueButton::OnContinueButtonClicked);
    }
}

void ContinueButton::OnEnable() {
    Refresh();
}

void ContinueButton::Update() {
    // The belt and the balance move on while the panel is up.
    const engine::Button* button = Button();
    if (button != nullptr && button->interactable != CanContinue()) {
        Refresh();
    }
}

bool ContinueButton::BeltHasRoom() {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    if (belt == nullptr) {
        return false;
    }
    // A piece carries its food as a child, so one without children is free; a single free piece is
    // enough.
    for (const engine::Ref<engine::SceneObject>& piece : belt->allConveyor) {
        if (piece && piece->GetTransform().ChildCount() == 0) {
            return true;
        }
    }
    return false;
}

JokerBuyButton* ContinueButton::Purchase() const {
    const BaggageBackBand* joker = backJoker.Get();
    engine::SceneObject* panel = joker != nullptr ? joker->buyJokerPanel.Get() : nullptr;
    return panel != nullptr ? panel->GetComponentInChildren<JokerBuyButton>(true) : nullptr;
}

bool ContinueButton::CanContinue() const {
    const BaggageBackBand* joker = backJoker.Get();
    if (joker == nullptr || !BeltHasRoom()) {
        return false;
    }
    if (joker->Stock() > 0) {
        return true;
    }
    const JokerBuyButton* buy = Purchase();
    const GameManager* manager = GameManager::Instance();
    // With no purchase button the price becomes -1 and the test below fails. A true result with no
    // stock therefore proves that Purchase() is not null, which Refresh and the click handler rely
    // on when they use it unchecked.
    const int price = buy != nullptr ? buy->Price() : -1;
    return price >= 0 && manager != nullptr && manager->data != nullptr &&
           manager->data->totalMoney >= static_cast<float>(price);
}

void ContinueButton::Refresh() {
    const bool can = CanContinue();
    if (engine::Button* button = Button()) {
        button->interactable = can;
    }
    if (!costText) {
        return;
    }
    const BaggageBackBand* joker = backJoker.Get();
    if (!can || joker == nullptr) {
        costText->text.clear();
    } else if (joker->Stock() > 0) {
        costText->text = "x" + std::to_string(joker->Stock());
    } else {
        costText->text = std::to_string(Purchase()->Price()) + " coins";
    }
}

void ContinueButton::OnContinueButtonClicked() {
    BaggageBackBand* joker = backJoker.Get();
    // Asked again at the click, since the belt or the balance may have changed after the last
    // Refresh.
    if (joker == nullptr || !CanContinue()) {
        return;
    }
    // Buying comes before BaggageBack, which needs a use in stock to spend.
    if (joker->Stock() == 0) {
        Purchase()->JokerBuy();
    }
    joker->BaggageBack();
    if (engine::SceneObject* panel = losePanel.Get()) {
        panel->SetActive(false);
    }
}
