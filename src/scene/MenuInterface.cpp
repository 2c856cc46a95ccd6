/*
 * Builds the pause and settings controls under the canvas and wires them to one PauseMenu. Build
 * creates that menu first, because each action button keeps a pointer to it; then come the top
 * bar's buttons, and last the two panels, which are handed back to the menu. Buttons carry an
 * Action or a Setting instead of a callback, and the switches point straight at the settings in
 * GameAssets, so the assets must outlive the interface.
 */
#include "scene/MenuInterface.h"

#include <array>
#include <string>

#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "scene/InterfaceKit.h"
#include "scene/SpriteNames.h"
#include "ui/PauseMenu.h"
#include "ui/PauseMenuButton.h"
#include "ui/SettingsToggle.h"

namespace {

using engine::Vec2;
using namespace InterfaceKit;
using Action = PauseMenuButton::Action;

void AddMenuAction(engine::SceneObject& object, PauseMenu& menu, Action action) {
    auto& button = object.AddComponent<PauseMenuButton>();
    button.action = action;
    button.menu = &menu;
}

// A bar of an icon drawn in plain rectangles, in the button's ink.
void IconBar(engine::SceneObject& button, Vec2 position, Vec2 size) {
    // Made with blocks off, so a press on the bar is left to the button behind it.
    AddImage(UIObject("Bar", button, At(kCentre, position, size)), "", kInk, false);
}

void BuildHudButtons(engine::SceneObject& bar, PauseMenu& menu) {
    const float size = MenuInterface::kHudButtonSize;
    engine::SceneObject& pause =
        UIObject("PauseButton", bar, At(kTopRight, {-16.0f, -18.0f}, {size, size}, kTopRight));
    AddButton(pause, SpriteNames::kButtonMenu);
    AddMenuAction(pause, menu, Action::Pause);
    // Each bar is 9 wide and centred 8 from the middle, which leaves a gap of 7 between them.
    IconBar(pause, {-8.0f, 2.0f}, {9.0f, 28.0f});
    IconBar(pause, {8.0f, 2.0f}, {9.0f, 28.0f});

    // The x offset is the pause button's margin of 16, its width of 60 and a gap of 12: this right
    // edge is at -88, the pause button's left edge at -76.
    engine::SceneObject& gear = UIObject(
        "SettingsButton", bar, At(kTopRight, {-28.0f - size, -18.0f}, {size, size}, kTopRight));
    AddButton(gear, SpriteNames::kButtonMenu);
    AddMenuAction(gear, menu, Action::OpenSettings);
    AddImage(UIObject("Gear", gear, At(kCentre, {0.0f, 2.0f}, {40.0f, 40.0f})), SpriteNames::kGear,
             kInk, false);
}

// One wide button of the pause panel, `row` rows down from the first.
void PanelButton(engine::SceneObject& card, PauseMenu& menu, const char* name, const char* text,
                 const char* sprite, Action action, int row) {
    // Rows are 96 apart and buttons 80 tall, so 16 stays free between them: centres at 120, 24,
    // -72 and -168. The last ends at -208, above the 560-tall card's lower edge at -280.
    const float y = 120.0f - 96.0f * static_cast<float>(row);
    engine::SceneObject& object = UIObject(name, card, At(kCentre, {0.0f, y}, {280.0f, 80.0f}));
    AddButton(object, sprite);
    AddMenuAction(object, menu, action);
    TextObject("Label", object, Fill(), text, 38.0f, kWhite);
}

engine::SceneObject& BuildPausePanel(engine::SceneObject& canvas, PauseMenu& menu) {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("PausePanel", canvas, {400.0f, 560.0f}, card);
    TextObject("Title", *card, At(kTop, {0.0f, -28.0f}, {340.0f, 60.0f}, kTop), "Paused", 44.0f);
    // Quit holds the last row, so a build without it leaves no gap between the others.
    PanelButton(*card, menu, "ResumeButton", "Resume", SpriteNames::kButtonNext, Action::Resume, 0);
    PanelButton(*card, menu, "RetryButton", "Retry", SpriteNames::kButtonRetry, Action::Retry, 1);
    PanelButton(*card, menu, "SettingsButton", "Settings", SpriteNames::kButtonMenuDark,
                Action::OpenSettings, 2);
#ifndef __EMSCRIPTEN__
    // A page is closed by the browser; a desktop window by its own quit.
    PanelButton(*card, menu, "QuitButton", "Quit", SpriteNames::kButtonClose, Action::Quit, 3);
#endif
    panel.SetActive(false);
    return panel;
}

struct Switch {
    const char* name;
    const char* text;
    SettingsToggle::Setting setting;
};

constexpr std::array<Switch, 3> kSwitches{{
    {"EffectsToggle", "Sound effects", SettingsToggle::Setting::Effects},
    {"MusicToggle", "Music", SettingsToggle::Setting::Music},
    {"VibrationToggle", "Vibration", SettingsToggle::Setting::Vibration},
}};

engine::SceneObject& BuildSettingsPanel(engine::SceneObject& canvas, PauseMenu& menu,
                                        SettingsData& settings) {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("SettingsPanel", canvas, {440.0f, 440.0f}, card);
    TextObject("Title", *card, At(kTop, {0.0f, -28.0f}, {340.0f, 60.0f}, kTop), "Settings", 44.0f);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const Switch& entry = kSwitches[i];
        // Centres at 60, -40 and -140. The third row ends at -180, within the card's edge at -220;
        // a fourth would be centred at -240, outside it, so another switch needs a taller card.
        const float y = 60.0f - 100.0f * static_cast<float>(i);
        engine::SceneObject& row = UIObject(std::string(entry.name) + "Row", *card,
                                            At(kCentre, {0.0f, y}, {380.0f, 80.0f}));
        // Name and switch are pinned to opposite ends of the 380-wide row; 220 and 140 leave 20
        // between them.
        AddLabel(
            UIObject("Name", row, At({0.0f, 0.5f}, {0.0f, 0.0f}, {220.0f, 60.0f}, {0.0f, 0.5f})),
            entry.text, 34.0f, kInk, engine::Label::Alignment::Left);
        engine::SceneObject& button = UIObject(
            entry.name, row, At({1.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 72.0f}, {1.0f, 0.5f}));
        // The switch is built looking on, whatever the settings hold; the toggle gets both sprites
        // and the state label.
        AddButton(button, SpriteNames::kButtonOn);
        auto& toggle = button.AddComponent<SettingsToggle>();
        toggle.setting = entry.setting;
        toggle.settings = &settings;
        toggle.onSprite = SpriteNames::kButtonOn;
        toggle.offSprite = SpriteNames::kButtonOff;
        toggle.state = &TextObject("State", button, Fill(), "On", 36.0f, kWhite);
    }
    engine::SceneObject& close =
        UIObject("CloseButton", *card, At(kTopRight, {-8.0f, -8.0f}, {64.0f, 64.0f}, kTopRight));
    AddButton(close, SpriteNames::kButtonClose);
    AddMenuAction(close, menu, Action::CloseSettings);
    TextObject("Cross", close, Fill(), "X", 34.0f, kWhite);
    panel.SetActive(false);
    return panel;
}

}  // namespace

void MenuInterface::Build(GameAssets& assets, engine::SceneObject& canvas) {
    engine::SceneObject& object = engine::CreateObject("PauseMenu");
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& menu = object.AddComponent<PauseMenu>();
    menu.settings = &assets.settings;
    // Without the HUD or its top bar the two buttons are skipped, and the panels are still built.
    if (engine::Transform* hud = canvas.GetTransform().Find("HUD")) {
        if (engine::Transform* bar = hud->Find("TopBar")) {
            BuildHudButtons(bar->Object(), menu);
        }
    }
    menu.pausePanel = BuildPausePanel(canvas, menu);
    // Made after the pause panel, so it is drawn over it when opened from there.
    menu.settingsPanel = BuildSettingsPanel(canvas, menu, assets.settings);
}
