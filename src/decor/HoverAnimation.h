// HoverAnimation: slides a decorative object to and fro along one local axis, forever.
//
// At start it tweens the chosen local coordinate from where it then is to that value plus
// 2 x HoverDistance over Duration, after a one-time Delay, with the easing Ease. Vertical and
// Horizontal hovers restart each cycle (the object snaps back to its start); a Forward hover
// goes back and forth (yoyo). An unknown direction starts nothing. The fields are read once, at
// start; the tween ends with the object.
#pragma once

#include "decor/HoverDirection.h"
#include "platform/Behaviour.h"
#include "platform/tween/Ease.h"

class HoverAnimation : public engine::Behaviour {
public:
    ::HoverDirection HoverDirection = ::HoverDirection::Vertical;
    engine::Ease Ease = engine::Ease::Linear;
    float Duration = 1.0f;         // seconds a cycle
    float HoverDistance = 100.0f;  // local units; half the travel
    float Delay = 0.0f;            // seconds before the first cycle

private:
    void Start() override;
    void VerticalMovement();
    void HorizontalMovement();
    void ForwardMovement();
};
