// UIManager: the HUD (coin balance and level number) and the two result panels.
//
// What it promises:
// - From start, "UpdateText" repeats first after 1 s, then every 1 s of game time, for the life of
//   the scene; until its first run the labels keep their authored text.
// - UpdateText writes totalMoney as the shown balance rounded to a whole number, halves away from
//   zero, plain digits with a leading "-" only when the whole number is below zero (125.4 -> "125",
//   2.5 -> "3", -0.5 -> "-1", -0.4 -> "0"); and levelCount as "Lvl." followed at once by the level
//   being played (LevelManager::PlayedLevel: the stored number clamped into the level table), so
//   level 7 reads "Lvl.7".
// - Balances up to kLargestInFull show in full; beyond, in millions with one decimal ("12.3M"),
//   from a thousand millions in billions ("1.2B"), from a thousand billions as "999B+", the
//   decimal cut, never rounded up, so the HUD never shows more than the player has.
// - progressText, when set, reads how many customers of the level are still to serve ("7 left":
//   LevelManager::CustomerCount less one for every OnBaggageReceiving of this scene, never below
//   0); it follows each serve at once and every UpdateText.
// - Every OnJoker (a use, a purchase) refreshes the labels at once, so a purchase shows in the
//   balance straight away.
// - The shown balance is data->totalMoney less the uncounted money: coins already in the balance
//   (and already saved) that the coin count-up has yet to show. It is 0 unless the count-up sets
//   it, so the once-a-second refresh never jumps ahead of a running count-up.
// - While enabled it listens to GameEvent::OnWin and GameEvent::OnLose; each shows its panel (sets
//   the panel's object active). Panels are never hidden by code; showing one twice changes nothing,
//   and showing one stops nothing else in the scene. When both are up, the win panel is the one
//   on top (the interface builds it after the lose panel), so its next-level button takes taps.
//
// Editor-set fields are written by the scene builder only; data must be the GameData that
// GameManager holds. MoneyIcon is the coin icon the coin effects fly to and pulse.
#pragma once

#include <cstdint>
#include <string>

#include "core/InstanceManager.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

class GameData;

class UIManager : public InstanceManager<UIManager> {
public:
    // Editor-set.
    GameData* data = nullptr;
    engine::Ref<engine::SceneObject> MoneyIcon;
    engine::Ref<engine::Label> totalMoney;
    engine::Ref<engine::Label> levelCount;
    engine::Ref<engine::SceneObject> winPanel;
    engine::Ref<engine::SceneObject> losePanel;
    engine::Ref<engine::Label> progressText;

    static constexpr double kLargestInFull = 9999999.0;

    void UpdateText();
    void OnWin();
    void OnLose();
    void OnBaggageReceiving();
    void OnJoker();

    // Customers of the level not yet served in this scene.
    std::int32_t CustomersLeft() const;

    // The coin count-up's share of the balance that the HUD holds back (see above).
    void SetUncountedMoney(float amount) { uncountedMoney_ = amount; }
    float UncountedMoney() const { return uncountedMoney_; }

    // The label texts, as UpdateText writes them.
    static std::string MoneyText(float balance);
    static std::string LevelText(std::int32_t level);
    static std::string LeftText(std::int32_t left);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateProgress();

    float uncountedMoney_ = 0.0f;
    std::int32_t served_ = 0;
};
