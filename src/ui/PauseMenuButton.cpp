/*
 * Turns a click into one call on the menu it refers to, chosen by the `action` value; the button
 * itself keeps no pause state.
 */
#include "ui/PauseMenuButton.h"

#include "platform/ui/Button.h"
#include "ui/PauseMenu.h"

void PauseMenuButton::Awake() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &PauseMenuButton::OnClick);
    }
}

void PauseMenuButton::OnClick() {
    PauseMenu* target = menu.Get();
    // With no menu set, or one already gone, the click does nothing.
    if (target == nullptr) {
        return;
    }
    // There is no default case: a new Action needs its own case here, or its click is silently
    // ignored.
    switch (action) {
        case Action::Pause:
            target->Pause();
            break;
        case Action::Resume:
            target->Resume();
            break;
        case Action::Retry:
            target->Retry();
            break;
        case Action::OpenSettings:
            target->OpenSettings();
            break;
        case Action::CloseSettings:
            target->CloseSettings();
            break;
        case Action::Quit:
            target->Quit();
            break;
    }
}
