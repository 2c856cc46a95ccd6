/*
 * Start records the starting scale, a direction method derives the target from it, and Pulse plays
 * the looping sequence.
 */
#include "decor/ScaleAnimation.h"

#include "platform/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

void ScaleAnimation::Start() {
    originalScale = GetTransform().LocalScale();
    switch (ScaleDirection) {
        case ::ScaleDirection::ScaleUp:
            ScaleUp();
            break;
        case ::ScaleDirection::ScaleDown:
            ScaleDown();
            break;
    }
}

void ScaleAnimation::ScaleUp() {
    Pulse(originalScale * ScaleFactor);
}

void ScaleAnimation::ScaleDown() {
    // A factor of 1.25 gives 1 / 1.25 = 0.8 of the start size.
    Pulse(originalScale * (1.0f / ScaleFactor));
}

void ScaleAnimation::Pulse(const engine::Vec3& target) {
    // The scale tween keeps the default easing; Ease shapes each whole pass, pause included.
    engine::Sequence pulse = engine::Sequence::Create();
    pulse.Append(engine::Tween::Scale(GetTransform(), target, Duration));
    // The pause belongs to the sequence, so it recurs in each pass: Delay 0.5 and Duration 1 make
    // a pass of 1.5 seconds.
    pulse.PrependInterval(Delay);
    pulse.SetEase(Ease);
    pulse.SetLoops(LoopCount, engine::LoopType::Yoyo);
}
