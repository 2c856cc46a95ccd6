// PauseMenu: the pause panel and the settings panel, and the game's pause.
//
// It sits on an always-active object of the interface, so front ends find it (FindObjectOfType)
// to pause on Escape, on a lost window focus or a hidden page.
//
// What it promises:
// - Pause() shows the pause panel and pauses the engine: no game time and no real time passes for
//   the game (belt, customers, timers, the win delay, the time-stop joker's resume, the coin
//   show all wait, Engine.h), while the interface still answers taps and the music and the
//   interface sounds play on. Resume() hides both panels and lets time run again.
// - OpenSettings() shows the settings panel over whatever is up and pauses too: a player busy
//   with the switches loses nothing. CloseSettings() goes back to the pause panel when it was
//   open, else straight back to the game.
// - Back() is Escape's: it closes the settings panel, or resumes from the pause panel, or pauses.
// - Retry() lets time run and reloads the scene: the level starts again, as the lose panel's
//   retry does. Quit() asks the front end to end the program (QuitRequested); only the desktop
//   shows it.
// - At creation it reads the player's settings ("Settings.txt", SaveManager) into `settings` and
//   applies them to this engine's sound and vibration (SettingsData::Apply), before anything of
//   the scene starts. A missing file is written from the defaults, a bad one set aside.
// - A scene that goes away while paused (the engine's pause survives scene loads) does not leave
//   the next scene paused.
// Editor-set fields are written by the scene builder only.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

struct SettingsData;

class PauseMenu : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> settingsPanel;
    SettingsData* settings = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    void OpenSettings();
    void CloseSettings();
    void Back();
    void Retry();
    void Quit();

    bool PausePanelShown() const;
    bool SettingsShown() const;

    static bool QuitRequested() { return quitRequested; }
    static void ClearQuitRequest() { quitRequested = false; }

private:
    static inline bool quitRequested = false;
};
