// RotationAnimation: turns a decorative object about one local axis, forever.
//
// At start it adds Distance degrees to the chosen local Euler angle and tweens the local
// rotation there over Duration, after a one-time Delay, with the easing Ease, the rotation mode
// RotateMode and looping forever with LoopType. With the defaults: one full turn a second about
// local y, at constant speed, starting each turn afresh. An unknown direction starts nothing.
// The fields are read once, at start; the tween ends with the object.
#pragma once

#include "decor/RotationDirection.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"

class RotationAnimation : public engine::Behaviour {
public:
    ::RotationDirection RotationDirection = ::RotationDirection::Y;
    engine::RotateMode RotateMode = engine::RotateMode::FullAngle;
    engine::Ease Ease = engine::Ease::Linear;
    engine::LoopType LoopType = engine::LoopType::Restart;
    float Distance = 360.0f;  // degrees a cycle
    float Duration = 1.0f;    // seconds a cycle
    float Delay = 0.0f;       // seconds before the first cycle

private:
    void Start() override;
    void Rotate(const engine::Vec3& target);
};
