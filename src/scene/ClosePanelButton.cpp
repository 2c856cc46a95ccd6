/*
 * Subscribes to its button at start, so a click deactivates the panel.
 */
#include "scene/ClosePanelButton.h"

#include "platform/ui/Button.h"

void ClosePanelButton::Start() {
    // Without a button, no listener is added.
    if (engine::Button* button = Button()) {
        button->AddListener(this, &ClosePanelButton::Close);
    }
}

void ClosePanelButton::Close() {
    if (engine::SceneObject* target = panel.Get()) {
        target->SetActive(false);
    }
}
