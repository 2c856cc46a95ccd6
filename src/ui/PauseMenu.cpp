/*
 * Pausing here is two panel objects plus the engine's pause flag. No separate state is kept: Back
 * and CloseSettings read which panels are active and choose between Pause and Resume from that, so
 * both stay right whichever button opened the settings.
 */
#include "ui/PauseMenu.h"

#include "data/SaveManager.h"
#include "data/SettingsData.h"
#include "platform/Engine.h"

namespace {

// An unset or vanished panel counts as not shown.
bool Shown(const engine::Ref<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.Get();
    return object != nullptr && object->ActiveSelf();
}

void Show(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* object = panel.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

void PauseMenu::Awake() {
    if (settings != nullptr) {
        SaveManager::LoadData(*settings);
        settings->Apply();
    }
}

void PauseMenu::OnDestroy() {
    // Teardown can come when no engine is current, so this is checked before Current() is used.
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().SetPaused(false);
    }
}

void PauseMenu::Pause() {
    Show(pausePanel, true);
    engine::Engine::Current().SetPaused(true);
}

void PauseMenu::Resume() {
    Show(settingsPanel, false);
    Show(pausePanel, false);
    engine::Engine::Current().SetPaused(false);
}

void PauseMenu::OpenSettings() {
    Show(settingsPanel, true);
    engine::Engine::Current().SetPaused(true);
}

void PauseMenu::CloseSettings() {
    Show(settingsPanel, false);
    // Settings opened straight from the game have no pause panel beneath them, so closing them
    // must also lift the pause.
    if (!PausePanelShown()) {
        Resume();
    }
}

void PauseMenu::Back() {
    // Settings are tested first because they can lie over the pause panel: with both open, one
    // Back closes the settings and a second resumes.
    if (SettingsShown()) {
        CloseSettings();
    } else if (PausePanelShown()) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::Retry() {
    Resume();
    engine::Engine::Current().ReloadScene();
}

void PauseMenu::Quit() {
    quitRequested = true;
}

bool PauseMenu::PausePanelShown() const {
    return Shown(pausePanel);
}

bool PauseMenu::SettingsShown() const {
    return Shown(settingsPanel);
}
