// ClosePanelButton: the close control of a panel (the cross on each joker's buy panel): a click
// hides the panel.
//
// What it promises:
// - From start, a click sets `panel` inactive, and nothing else. Hiding a buy panel disables the
//   JokerBuyButton inside it, and that is what turns tap selection back on (JokerBuyButton.h); the
//   control itself never touches the selection, so a panel closed any other way behaves the same.
// - With no panel set (or one already gone) a click does nothing.
#pragma once

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class ClosePanelButton : public ButtonBase {
public:
    // Editor-set: the panel this control hides.
    engine::Ref<engine::SceneObject> panel;

    void Close();

protected:
    void Start() override;
};
