/*
 * Start works out a target angle from the current rotation, and Rotate turns it into one endless
 * tween.
 */
#include "decor/RotationAnimation.h"

#include "platform/Transform.h"
#include "platform/tween/Tween.h"

void RotationAnimation::Start() {
    engine::Vec3 target = GetTransform().LocalEulerAngles();
    switch (RotationDirection) {
        case ::RotationDirection::X:
            target.x += Distance;
            break;
        case ::RotationDirection::Y:
            target.y += Distance;
            break;
        case ::RotationDirection::Z:
            target.z += Distance;
            break;
        default:
            // Returning, not breaking, keeps Rotate from starting an endless tween towards the
            // unchanged angles.
            return;
    }
    Rotate(target);
}

void RotationAnimation::Rotate(const engine::Vec3& target) {
    engine::Tween::LocalRotate(GetTransform(), target, Duration, RotateMode)
        .SetDelay(Delay)
        .SetEase(Ease)
        .SetLoops(-1, LoopType);
}
