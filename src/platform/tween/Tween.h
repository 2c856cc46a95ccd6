// Tween: a handle to one tween, and the factories that start tweens and delayed calls.
//
//     Tween::LocalMoveY(transform, 5.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
//         .SetDelay(0.5f).OnComplete([] { ... });
//
// A factory starts the tween at once; the setters tune it and are meant for the frame it is made
// in. A handle is a small value (copy it freely); once its tween has ended or been killed every
// call on it does nothing. TweenSystem.h tells when tweens advance.
//
// What a tween promises:
// - Its end value is computed when it is made; its start value is read from the target when it
//   starts, that is when its start delay is over (a sequence's child: when the sequence's
//   playhead first reaches it). The delay runs once, before the first pass.
// - Move and Jump act on the world position; LocalMove, LocalMoveX/Y/Z and LocalJump on the
//   local position (the single-axis moves change only their own coordinate, every step, so they
//   combine with other tweens of the other coordinates); Rotate and LocalRotate on the world and
//   local rotation (RotateMode.h, default Shortest); Scale on the local scale.
// - A jump runs the straight line from start to end with the tween's easing and adds `count`
//   hops (fewer than 1 is taken as 1): each hop is a parabola rising `power` above that line
//   (along world y for Jump, local y for LocalJump) and coming back down onto it, so the jump
//   ends exactly at its end position.
// - Value runs a float from `from` to `to` and hands every step's value to the setter.
// - The easing is OutQuad unless SetEase says otherwise (Ease.h); it shapes every pass, and the
//   Back easings carry the value past its ends on the way.
// - SetLoops(count, type): count is the number of passes; -1 is forever, 0 is taken as 1, below
//   -1 as -1. The loop type is Restart unless given (LoopType.h). Yoyo plays every second pass
//   backwards in time, so the target returns along the same path. Incremental adds the pass's
//   change again each pass (for a jump only the line moves on; each pass hops again).
// - A tween of no length (duration 0) jumps to its end at its first step and completes there,
//   whatever its loops.
// - OnUpdate runs after every step that moves the tween (not during the delay), after the
//   target or setter has been given the new value; OnComplete runs once, after the last step of
//   the last pass, when the tween has already ended (a handle to it reads inactive). Infinite
//   tweens never complete.
// - A tween whose target object is destroyed ends at its next step without touching the target
//   and without callbacks. Value tweens and delayed calls have no target: they run until they
//   end, are killed, or the scene is unloaded.
// - Kill(transform) ends every tween whose target is that transform, children of sequences
//   included (the sequence plays on with the rest), at once: no callback runs and the transform
//   keeps whatever values the tweens last gave it. Kill() on a handle does the same for one
//   tween (for a sequence: with all its children).
// - DelayedCall(seconds, callback) runs the callback once, after `seconds` of game time (real
//   time with SetRealTime) counted from the frame after the call: a tween of that length with
//   no target whose completion is the callback. Kill() on its handle cancels it.
#pragma once

#include <cstdint>

#include "platform/InlineFunction.h"
#include "platform/MathTypes.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"

namespace engine {

class Transform;

class Tween {
public:
    // An empty handle: every call does nothing.
    Tween() = default;

    static Tween Move(Transform& target, const Vec3& end, float duration);
    static Tween LocalMove(Transform& target, const Vec3& end, float duration);
    static Tween LocalMoveX(Transform& target, float end, float duration);
    static Tween LocalMoveY(Transform& target, float end, float duration);
    static Tween LocalMoveZ(Transform& target, float end, float duration);
    static Tween Jump(Transform& target, const Vec3& end, float power, int count, float duration);
    static Tween LocalJump(Transform& target, const Vec3& end, float power, int count,
                           float duration);
    static Tween Rotate(Transform& target, const Vec3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform& target, const Vec3& end, float duration);
    static Tween Scale(Transform& target, float uniformEnd, float duration);
    static Tween Value(float from, float to, float duration, InlineFunction<void(float)> setter);
    static Tween DelayedCall(float seconds, InlineFunction<void()> callback);

    // Ends every tween of `target` without completing it.
    static void Kill(Transform& target);

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Real time ignores the time scale; game time (the default) follows it.
    Tween& SetRealTime(bool realTime = true);
    Tween& OnComplete(InlineFunction<void()> callback);
    Tween& OnUpdate(InlineFunction<void()> callback);

    // Ends this tween without completing it.
    void Kill();
    // Until it completes or is killed, or its target is found destroyed.
    bool IsActive() const;

protected:
    friend class Sequence;
    friend class TweenSystem;
    Tween(std::uint32_t index, std::uint64_t id) : index_(index), id_(id) {}

    std::uint32_t index_ = 0;
    std::uint64_t id_ = 0;  // 0: empty

private:
    static Tween MoveAlong(Transform& target, int axis, float end, float duration);
    static Tween JumpTo(Transform& target, bool local, const Vec3& end, float power, int count,
                        float duration);
    static Tween RotateTo(Transform& target, bool local, const Vec3& eulerDegrees, float duration,
                          RotateMode mode);
};

}  // namespace engine
