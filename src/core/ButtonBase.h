// ButtonBase: base of the behaviours that sit on a UI button and need to reach it: the joker
// buttons and the purchase button of a buy panel, the result panels' next-level and retry buttons,
// a panel's close control. It sits in the game core so that every layer above can use it.
//
// Button() is the engine::Button on this behaviour's own scene object, looked up at each access,
// so a button added or removed after creation is seen; nullptr when the object has none. The class
// holds no state and is not meant to be attached on its own.
#pragma once

#include "platform/Behaviour.h"

namespace engine {
class Button;
}

class ButtonBase : public engine::Behaviour {
public:
    engine::Button* Button() const;

protected:
    ButtonBase() = default;
};
