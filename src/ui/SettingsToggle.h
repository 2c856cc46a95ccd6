// SettingsToggle: one switch of the settings panel (sound effects, music or vibration).
//
// A click flips its setting, applies it at once (SettingsData::Apply) and writes "Settings.txt"
// (SaveManager), so the choice holds after a restart. While shown it reads "On" or "Off" in its
// `state` label and wears the on or off look (its image's sprite: `onSprite` / `offSprite`).
// Like the pause menu's buttons it listens from creation: the panel opens while the game is
// paused.
#pragma once

#include <string>

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/ui/Label.h"

struct SettingsData;

class SettingsToggle : public ButtonBase {
public:
    enum class Setting { Effects, Music, Vibration };

    // Editor-set.
    Setting setting = Setting::Effects;
    SettingsData* settings = nullptr;
    engine::Ref<engine::Label> state;
    std::string onSprite;
    std::string offSprite;

    void Awake() override;
    void OnEnable() override;
    void OnClick();

    bool IsOn() const;

private:
    bool* Field() const;
    void Show();
};
