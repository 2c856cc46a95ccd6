/*
 * Reaches the button through the scene object, keeping no pointer between calls.
 */
#include "core/ButtonBase.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

engine::Button* ButtonBase::Button() const {
    return Object().GetComponent<engine::Button>();
}
