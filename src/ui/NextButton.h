// NextButton: the next-level button of the win panel: shows the reward of the level just won and,
// when pressed, pays it, advances the level, saves and hands over to the coin effect.
//
// What it promises:
// - coinText shows the winMoney of the row of the level being played (LevelManager::PlayedLevel)
//   in plain digits, set each time the button is enabled and at every OnWin while it is enabled.
//   So a button that the opening win panel enables shows the reward even when no later OnWin
//   comes (a level of a single customer). An empty level table shows "0".
// - A press, in this order: UICoinEffect::CountCoins (which adds the reward of the level just won
//   to the balance and starts the show); the level number advances (NextLevel); "GameData.txt" is
//   written at once, so the new level and the new balance reach the disk together in one atomic
//   write, and a program stopped at any moment after the press finds both on the next start and
//   is never paid twice; the button turns non-interactable (no second press), the animator of its
//   parent object (if any) is switched off where it stands, and the button scales to zero over
//   0.3 s of game time. The win panel it stands on (WinPanel, its nearest ancestor that has one)
//   skips its celebration at the press and eases away once the button has shrunk. The scene is
//   not loaded here: the coin effect does it once it has counted.
// - NextLevel: levels 1 to rows are played in order; the advance from the last row (or from any
//   number beyond it) draws a level in [1, rows) with the shared random draw, so it may repeat the
//   level just played; a table of one row (or none) always gives level 1. The advance starts from
//   the level being played, so a stored number outside the table advances as the clamped one.
#pragma once

#include <cstdint>

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/ui/Label.h"

class WinPanel;

class NextButton : public ButtonBase {
public:
    // Editor-set.
    engine::Ref<engine::Label> coinText;

    void OnWin();
    void OnNextButtonClicked();

    // The level that follows `played` in a table of `rows` rows (see above).
    static std::int32_t NextLevel(std::int32_t played, std::int32_t rows);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowReward();
    WinPanel* FindPanel() const;
};
