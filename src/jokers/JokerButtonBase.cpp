/*
 * Keeps a joker button's stock badges in step with its data asset and frames each use of the
 * joker. A spent use is announced by broadcasting OnJoker, and each enabled button answers by
 * reading its own stock afresh, so the event carries no number. A derived joker calls
 * OpenBuyPanelWhenEmpty first and SpendJoker last.
 */
#include "jokers/JokerButtonBase.h"

#include <string>

#include "baggage/RaySelectionManager.h"
#include "core/EventManager.h"
#include "data/JokerDataSO.h"
#include "jokers/JokerBuyButton.h"

int JokerButtonBase::Stock() const {
    return JokerDataSO != nullptr ? JokerDataSO->JokerCount() : 0;
}

void JokerButtonBase::OnEnable() {
    EventManager::AddHandler(GameEvent::OnJoker, this, &JokerButtonBase::OnJoker);
    EventManager::Broadcast(GameEvent::OnJoker);
}

void JokerButtonBase::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnJoker, this, &JokerButtonBase::OnJoker);
}

void JokerButtonBase::OnJoker() {
    const int stock = Stock();
    if (engine::Label* count = Corner_Count.Get()) {
        count->text = BadgeText(stock);
        // A negative stock would hide both badges: this one needs more than 0, the other exactly
        // 0.
        count->Object().SetActive(stock > 0);
    }
    if (engine::SceneObject* add = Corner_Count_Add.Get()) {
        add->SetActive(stock == 0);
    }
}

std::string JokerButtonBase::BadgeText(int stock) {
    // 99 gives "99", 100 gives "99+".
    return stock > kLargestBadge ? std::to_string(kLargestBadge) + "+" : std::to_string(stock);
}

bool JokerButtonBase::OpenBuyPanelWhenEmpty() {
    // A button without a data asset has stock 0 and so ends here too.
    if (Stock() != 0) {
        return false;
    }
    OpenBuyPanel();
    return true;
}

void JokerButtonBase::OpenBuyPanel() {
    engine::SceneObject* panel = buyJokerPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // The panel is still hidden here, so the search must include inactive objects.
    if (JokerBuyButton* buy = panel->GetComponentInChildren<JokerBuyButton>(true)) {
        buy->InteractableCheckAndTextUpdate();
    }
    panel->SetActive(true);
    if (RaySelectionManager* selection = RaySelectionManager::Instance()) {
        selection->canSelect = false;
    }
}

void JokerButtonBase::SpendJoker() {
    if (JokerDataSO != nullptr) {
        JokerDataSO->SetJokerCount(JokerDataSO->JokerCount() - 1);
    }
    EventManager::Broadcast(GameEvent::OnJoker);
}
