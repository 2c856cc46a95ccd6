// PauseMenuButton: a button of the pause menu — the HUD's pause and settings buttons and the
// buttons of the pause and settings panels. Its click does its `action` on the scene's
// PauseMenu.
//
// It listens from creation, not from start: the panels' buttons are first shown while the game
// is paused, when no behaviour starts.
#pragma once

#include "core/ButtonBase.h"
#include "platform/Ref.h"

class PauseMenu;

class PauseMenuButton : public ButtonBase {
public:
    enum class Action { Pause, Resume, Retry, OpenSettings, CloseSettings, Quit };

    // Editor-set.
    Action action = Action::Pause;
    engine::Ref<PauseMenu> menu;

    void Awake() override;
    void OnClick();
};
