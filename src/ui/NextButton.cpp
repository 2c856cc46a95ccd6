#include "ui/NextButton.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/GameData.h"
#include "data/LevelDataSO.h"
#include "data/SaveManager.h"
#include "level/LevelManager.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "ui/UICoinEffect.h"
#include "ui/WinPanel.h"

namespace {

std::int32_t RowCount(const GameData& data) {
    const LevelDataSO* table = data.AllSo.LevelDataSO;
    return table == nullptr ? 0 : static_cast<std::int32_t>(table->Levels.size());
}

}  // namespace

void NextButton::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &NextButton::OnNextButtonClicked);
    }
}

void NextButton::OnEnable() {
    EventManager::AddHandler(GameEvent::OnWin, this, &NextButton::OnWin);
    // The win panel that holds this button is opened by the first OnWin, which then no longer
    // reaches this handler: a level of one customer would never show its reward otherwise.
    ShowReward();
}

void NextButton::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnWin, this, &NextButton::OnWin);
}

void NextButton::OnWin() {
    ShowReward();
}

void NextButton::ShowReward() {
    if (!coinText) {
        return;
    }
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->data == nullptr) {
        return;
    }
    const GameData& data = *manager->data;
    std::int32_t reward = 0;
    if (RowCount(data) > 0) {
        const auto row = static_cast<std::size_t>(LevelManager::PlayedLevel(data) - 1);
        reward = data.AllSo.LevelDataSO->Levels[row].winMoney;
    }
    coinText->text = std::to_string(reward);
}

void NextButton::OnNextButtonClicked() {
    GameData& data = *GameManager::Instance()->data;
    // The effect reads the level just won and pays it into the balance before the number moves on.
    UICoinEffect::Instance()->CountCoins();
    data.levelCount = NextLevel(LevelManager::PlayedLevel(data), RowCount(data));
    // One write carries both the reward and the new level.
    SaveManager::SaveData(data);

    if (engine::Button* button = Button()) {
        button->interactable = false;
    }
    if (engine::Transform* parent = GetTransform().Parent()) {
        if (auto* animator = parent->Object().GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
        }
    }
    // The celebration gives way to the coin show; once the button has shrunk, the panel eases
    // away and leaves the coins flying over the scene.
    engine::Ref<WinPanel> panel = FindPanel();
    if (WinPanel* shown = panel.Get()) {
        shown->SkipCelebration();
    }
    engine::Tween::Scale(GetTransform(), 0.0f, 0.3f).OnComplete([panel] {
        if (WinPanel* shown = panel.Get()) {
            shown->EaseAway();
        }
    });
}

WinPanel* NextButton::FindPanel() const {
    for (engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* panel = t->Object().GetComponent<WinPanel>()) {
            return panel;
        }
    }
    return nullptr;
}

std::int32_t NextButton::NextLevel(std::int32_t played, std::int32_t rows) {
    const std::int32_t next = played + 1;
    if (next > rows) {
        return engine::Random::Range(1, rows);
    }
    return next;
}
