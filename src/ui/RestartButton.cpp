/*
 * Registers a click handler at start that asks the current engine to reload its scene.
 */
#include "ui/RestartButton.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"

void RestartButton::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &RestartButton::OnRestartButtonClicked);
    }
}

void RestartButton::OnRestartButtonClicked() {
    engine::Engine::Current().ReloadScene();
}
