/*
 * Enters each graphic in the current UISystem on enable, withdrawing it on disable.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/ui/UISystem.h"

namespace engine {

void UIGraphic::OnEnable() {
    UISystem::Current().Add(*this);
}

void UIGraphic::OnDisable() {
    UISystem::Current().Remove(*this);
}

}  // namespace engine
