/*
 * Start picks one movement method by direction, and that method hands the engine one endless tween
 * that does all the later motion.
 */
#include "decor/HoverAnimation.h"

#include "platform/Transform.h"
#include "platform/tween/Tween.h"

void HoverAnimation::Start() {
    switch (HoverDirection) {
        case ::HoverDirection::Vertical:
            VerticalMovement();
            break;
        case ::HoverDirection::Horizontal:
            HorizontalMovement();
            break;
        case ::HoverDirection::Forward:
            ForwardMovement();
            break;
    }
}

void HoverAnimation::VerticalMovement() {
    engine::Transform& transform = GetTransform();
    // The target is absolute, worked out from the position at this moment: from y = 10 with the
    // default distance of 100 it is 10 + 2 * 100 = 210.
    engine::Tween::LocalMoveY(transform, transform.LocalPosition().y + 2.0f * HoverDistance,
                              Duration)
        .SetDelay(Delay)
        .SetEase(Ease)
        .SetLoops(-1);
}

void HoverAnimation::HorizontalMovement() {
    engine::Transform& transform = GetTransform();
    engine::Tween::LocalMoveX(transform, transform.LocalPosition().x + 2.0f * HoverDistance,
                              Duration)
        .SetDelay(Delay)
        .SetEase(Ease)
        .SetLoops(-1);
}

// Unlike the other two axes, this one asks for Yoyo, so the object glides back instead of jumping
// to its start.
void HoverAnimation::ForwardMovement() {
    engine::Transform& transform = GetTransform();
    engine::Tween::LocalMoveZ(transform, transform.LocalPosition().z + 2.0f * HoverDistance,
                              Duration)
        .SetDelay(Delay)
        .SetEase(Ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
