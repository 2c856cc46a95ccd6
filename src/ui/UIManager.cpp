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
}

void UIManager::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnWin, this, &UIManager::OnWin);
    EventManager::RemoveHandler(GameEvent::OnLose, this, &UIManager::OnLose);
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
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

std::string UIManager::LevelText(std::int32_t level) {
    return "Lvl." + std::to_string(level);
}
