#include "ui/UIManager.h"

#include <cmath>
#include <cstdio>

#include "core/EventManager.h"
#include "data/GameData.h"
#include "level/LevelManager.h"

void UIManager::Start() {
    InvokeRepeating(&UIManager::UpdateText, 1.0f, 1.0f);
}

void UIManager::OnEnable() {
    EventManager::AddHandler(GameEvent::OnWin, this, &UIManager::OnWin);
    EventManager::AddHandler(GameEvent::OnLose, this, &UIManager::OnLose);
    EventManager::AddHandler(GameEvent::OnBaggageReceiving, this, &UIManager::OnBaggageReceiving);
    EventManager::AddHandler(GameEvent::OnJoker, this, &UIManager::OnJoker);
}

void UIManager::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnWin, this, &UIManager::OnWin);
    EventManager::RemoveHandler(GameEvent::OnLose, this, &UIManager::OnLose);
    EventManager::RemoveHandler(GameEvent::OnBaggageReceiving, this,
                                &UIManager::OnBaggageReceiving);
    EventManager::RemoveHandler(GameEvent::OnJoker, this, &UIManager::OnJoker);
}

void UIManager::OnBaggageReceiving() {
    ++served_;
    UpdateProgress();
}

void UIManager::OnJoker() {
    // A purchase takes from the balance: the HUD follows at once, not at the next refresh.
    UpdateText();
}

std::int32_t UIManager::CustomersLeft() const {
    if (data == nullptr) {
        return 0;
    }
    const std::int32_t left = LevelManager::CustomerCount(*data) - served_;
    return left > 0 ? left : 0;
}

void UIManager::UpdateProgress() {
    if (progressText) {
        progressText->text = LeftText(CustomersLeft());
    }
}

void UIManager::UpdateText() {
    if (data == nullptr) {
        return;
    }
    if (totalMoney) {
        totalMoney->text = MoneyText(data->totalMoney - uncountedMoney_);
    }
    if (levelCount) {
        levelCount->text = LevelText(LevelManager::PlayedLevel(*data));
    }
    UpdateProgress();
}

void UIManager::OnWin() {
    if (winPanel) {
        winPanel->SetActive(true);
    }
}

void UIManager::OnLose() {
    if (losePanel) {
        losePanel->SetActive(true);
    }
}

std::string UIManager::MoneyText(float balance) {
    // std::round rounds halves away from zero; a float's whole part always fits a double exactly,
    // so "%.0f" prints it without a second rounding, however large the balance.
    double whole = std::round(static_cast<double>(balance));
    if (whole == 0.0 || std::isnan(whole)) {
        whole = 0.0;  // no "-0" for a small negative balance
    }
    char text[64];
    const double size = std::fabs(whole);
    const char* sign = whole < 0.0 ? "-" : "";
    // Tenths of a million or of a billion, cut rather than rounded: the HUD never shows more
    // than the player has.
    if (size < kLargestInFull + 1.0) {
        std::snprintf(text, sizeof text, "%.0f", whole);
    } else if (size < 1.0e9) {
        std::snprintf(text, sizeof text, "%s%.1fM", sign, std::floor(size / 1.0e5) / 10.0);
    } else if (size < 1.0e12) {
        std::snprintf(text, sizeof text, "%s%.1fB", sign, std::floor(size / 1.0e8) / 10.0);
    } else {
        std::snprintf(text, sizeof text, "%s999B+", sign);
    }
    return text;
}

std::string UIManager::LeftText(std::int32_t left) {
    return std::to_string(left) + " left";
}

std::string UIManager::LevelText(std::int32_t level) {
    return "Lvl." + std::to_string(level);
}
