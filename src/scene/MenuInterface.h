// MenuInterface: the pause and settings part of the play screen's interface, as an editor would
// hold it.
//
// What it promises:
// - In the HUD's top bar ("HUD/TopBar"), at its right end: the pause button ("PauseButton", two
//   bars) and left of it the settings button ("SettingsButton", a gear), each
//   kHudButtonSize square, so the coin box on the left and the level box at the centre keep
//   their places. They are drawn with the HUD, under every panel.
// - "PauseMenu" (PauseMenu) holds the two panels, both hidden at start and made after the rest of
//   the interface, so they are drawn over everything, the flying coins included:
//   "PausePanel" — Resume, Retry, Settings and, on the desktop only, Quit; "SettingsPanel" — one
//   switch a row for sound effects, music and vibration (SettingsToggle), and a close button.
//   Each panel's backdrop takes every press while it is shown.
#pragma once

namespace engine {
class SceneObject;
}
struct GameAssets;

class MenuInterface {
public:
    MenuInterface() = delete;

    static constexpr float kHudButtonSize = 60.0f;

    // Builds it under the interface's canvas, whose HUD top bar is already there.
    static void Build(GameAssets& assets, engine::SceneObject& canvas);
};
