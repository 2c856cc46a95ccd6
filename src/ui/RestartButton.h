// RestartButton: the retry button of the lose panel.
//
// From start its click reloads the current scene (at the end of that frame), so the same level
// starts again with the same progress: it changes no data and saves nothing of its own. The new
// scene's GameManager loads the save files again, and every timer and list starts afresh.
#pragma once

#include "core/ButtonBase.h"

class RestartButton : public ButtonBase {
public:
    void OnRestartButtonClicked();

protected:
    void Start() override;
};
