#include "platform/ui/UIGraphic.h"

#include "platform/ui/UISystem.h"

namespace engine {

void UIGraphic::OnEnable() {
    UISystem::Get().Add(*this);
}

void UIGraphic::OnDisable() {
    UISystem::Get().Remove(*this);
}

}  // namespace engine
