// GameInterface: the play screen's interface in the game scene, as an editor would hold it — the
// HUD, a joker button for each joker of the joker table (JokerKinds.h) with its badges and buy
// panel, the win and lose panels and the coin reward effect — built from engine UI widgets with
// every behaviour's editor fields set.
//
// Authored for the 540 x 960 reference under one canvas ("Canvas", UIRect.h), so on any screen it
// is the same interface at the screen's interface scale, inside the safe area; every rectangle is
// placed by UIRect anchors so that it follows a resize: the HUD hangs from the top edge (coin box
// top left, level box top centre), the joker bar stands on the bottom edge (the buttons spread
// evenly: with four, at 1/8, 3/8, 5/8 and 7/8 of the canvas width), the panels sit at the centre
// over a full-canvas backdrop.
//
// What it promises:
// - Between the top bar (kTopBarHeight) and the joker bar (kJokerBarHeight), both in reference
//   pixels (times UIRect::CanvasScale() on screen), nothing blocks the
//   pointer while no panel is shown, so every press on the slot bar, the belt, the ramp or the
//   customers reaches the scene (SceneLayout.h keeps all of them in that band at 540 x 960).
// - UIManager (on "HUD") shows the balance and the level; its MoneyIcon is the HUD coin icon,
//   which is also the coin effect's CoinImage. Its panels start hidden: "WinPanel" (WinPanel)
//   holds the NextButton, under a parent with an Animator, and its reward text; "LosePanel" holds
//   the RestartButton. A shown panel's backdrop takes every press.
// - Joker buttons, left to right in the joker table's order: BaggageBackBand, BaggageHint,
//   Shuffle, TimeJoker, each bound to its asset of GameAssets; each has its badges (Corner_Count, a
//   label with its badge image, and Corner_Count_Add) and its own buy panel, hidden at start,
//   holding one JokerBuyButton bound to the same asset (price in its moneyText) and a
//   ClosePanelButton that hides the panel.
// - "UICoinEffect" is an always-active object holding kCoinImages coin images (scale 0, so unseen
//   and never hit) over the win panel's reward; "CoinBg" is drawn over everything of the play
//   screen, so the flying coins pass over the panels; only the pause and settings panels, made
//   after it, go over them (MenuInterface.h, which also puts the pause and settings buttons at
//   the top bar's right end).
// - No graphic of the interface blocks on the badges, labels and coins: a press on a badge is a
//   press on its joker button.
// - Built() holds what the last Build made for a finger to aim at: each joker's button by its
//   JokerId, the win panel's NextButton and the lose panel's RestartButton, so that a player bot
//   reaches them without searching the scene; each reads nullptr once its object is gone.
#pragma once

#include <array>

#include "data/JokerKinds.h"
#include "platform/Ref.h"

struct GameAssets;
class JokerButtonBase;
class NextButton;
class RestartButton;

class GameInterface {
public:
    GameInterface() = delete;

    // Heights, in pixels at the reference size, of the two edge bars that may take presses.
    static constexpr float kTopBarHeight = 96.0f;
    static constexpr float kJokerBarHeight = 176.0f;
    static constexpr float kJokerButtonSize = 104.0f;
    static constexpr int kCoinImages = 10;

    struct Buttons {
        std::array<engine::Ref<JokerButtonBase>, kJokerCount> jokers;
        engine::Ref<NextButton> next;
        engine::Ref<RestartButton> restart;
    };

    // Creates the interface's objects in the scene being built.
    static void Build(GameAssets& assets);
    static const Buttons& Built() { return built_; }

private:
    static Buttons built_;
};
