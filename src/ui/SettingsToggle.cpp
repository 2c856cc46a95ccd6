/*
 * Field maps the chosen setting to one bool inside the shared SettingsData. IsOn reads through
 * that pointer and OnClick writes through it, so no copy of the value is held here and Show always
 * draws what the settings hold.
 */
#include "ui/SettingsToggle.h"

#include "data/SaveManager.h"
#include "data/SettingsData.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SettingsToggle::Awake() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &SettingsToggle::OnClick);
    }
}

void SettingsToggle::OnEnable() {
    Show();
}

bool* SettingsToggle::Field() const {
    if (settings == nullptr) {
        return nullptr;
    }
    switch (setting) {
        case Setting::Effects:
            return &settings->effectsOn;
        case Setting::Music:
            return &settings->musicOn;
        case Setting::Vibration:
            return &settings->vibrationOn;
    }
    // Reached only if `setting` holds a value outside the enum; IsOn then reads false and OnClick
    // leaves everything unchanged.
    return nullptr;
}

bool SettingsToggle::IsOn() const {
    const bool* field = Field();
    return field != nullptr && *field;
}

void SettingsToggle::OnClick() {
    bool* field = Field();
    if (field == nullptr) {
        return;
    }
    *field = !*field;
    // The flip comes first, since both applying and saving work from the settings object.
    settings->Apply();
    SaveManager::SaveData(*settings);
    Show();
}

void SettingsToggle::Show() {
    const bool on = IsOn();
    if (engine::Label* label = state.Get()) {
        label->text = on ? "On" : "Off";
    }
    if (auto* image = Object().GetComponent<engine::Image>()) {
        image->sprite = on ? onSprite : offSprite;
    }
}
