// ScaleAnimation: makes a decorative object pulse in size.
//
// At start it keeps the local scale as originalScale and plays a sequence: a pause of Delay at
// its head, then a scale tween to originalScale x ScaleFactor (ScaleUp) or / ScaleFactor
// (ScaleDown) over Duration. The sequence eases each whole pass with Ease and loops LoopCount
// times as a yoyo (-1 forever, 0 as 1): pause, grow, shrink, pause, pause, grow... so the object
// rests 2 x Delay at its start size and never at the changed size. With LoopCount 1 it changes
// once and stays so. ScaleFactor must be above 0. An unknown direction starts nothing. The
// fields are read once, at start; the tweens end with the object.
#pragma once

#include <cstdint>

#include "decor/ScaleDirection.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/tween/Ease.h"

class ScaleAnimation : public engine::Behaviour {
public:
    ::ScaleDirection ScaleDirection = ::ScaleDirection::ScaleUp;
    engine::Ease Ease = engine::Ease::Linear;
    float Duration = 1.0f;        // seconds of the scale tween
    float ScaleFactor = 1.1f;     // above 0
    float Delay = 0.0f;           // seconds of pause at the head of every pass
    std::int32_t LoopCount = -1;  // passes; -1 forever

private:
    void Start() override;
    void ScaleUp();
    void ScaleDown();
    void Pulse(const engine::Vec3& target);

    engine::Vec3 originalScale{1.0f};
};
