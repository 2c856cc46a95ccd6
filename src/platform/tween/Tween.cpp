/*
 * Turns the chained tween calls into writes on records of the current TweenSystem. Each factory
 * creates a record of its kind, fills in the end values and returns a handle made of the slot's
 * index and id. Start values are left for the system to read when the tween starts, except in
 * Value, which is given both. The setters look the record up again on every call, so an empty or
 * outdated handle falls through. Factories need a current engine; the setters, Kill and IsActive
 * do without one.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

Tween Tween::Move(Transform& target, const Vec3& end, float duration) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::Move, &target, duration);
    system.Get(slot).to = end;
    return Tween(slot.index, slot.id);
}

Tween Tween::LocalMove(Transform& target, const Vec3& end, float duration) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::LocalMove, &target, duration);
    system.Get(slot).to = end;
    return Tween(slot.index, slot.id);
}

Tween Tween::LocalMoveX(Transform& target, float end, float duration) {
    return MoveAlong(target, 0, end, duration);
}

Tween Tween::LocalMoveY(Transform& target, float end, float duration) {
    return MoveAlong(target, 1, end, duration);
}

Tween Tween::LocalMoveZ(Transform& target, float end, float duration) {
    return MoveAlong(target, 2, end, duration);
}

Tween Tween::MoveAlong(Transform& target, int axis, float end, float duration) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot =
        system.Create(TweenSystem::Kind::LocalMoveAxis, &target, duration);
    // Good only until the next tween is made, since a Create can move the records.
    TweenSystem::Record& record = system.Get(slot);
    record.axis = axis;
    // The other two coordinates of `to` are left alone; for this kind Apply reads only the one at
    // `axis`.
    record.to[axis] = end;
    return Tween(slot.index, slot.id);
}

Tween Tween::Jump(Transform& target, const Vec3& end, float power, int count, float duration) {
    return JumpTo(target, false, end, power, count, duration);
}

Tween Tween::LocalJump(Transform& target, const Vec3& end, float power, int count, float duration) {
    return JumpTo(target, true, end, power, count, duration);
}

Tween Tween::JumpTo(Transform& target, bool local, const Vec3& end, float power, int count,
                    float duration) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(
        local ? TweenSystem::Kind::LocalJump : TweenSystem::Kind::Jump, &target, duration);
    TweenSystem::Record& record = system.Get(slot);
    record.to = end;
    record.power = power;
    // HopHeight multiplies by this count, so a 0 would flatten the jump into its straight line.
    record.jumps = count < 1 ? 1 : count;
    return Tween(slot.index, slot.id);
}

Tween Tween::Rotate(Transform& target, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    return RotateTo(target, false, eulerDegrees, duration, mode);
}

Tween Tween::LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration,
                         RotateMode mode) {
    return RotateTo(target, true, eulerDegrees, duration, mode);
}

Tween Tween::RotateTo(Transform& target, bool local, const Vec3& eulerDegrees, float duration,
                      RotateMode mode) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(
        local ? TweenSystem::Kind::LocalRotate : TweenSystem::Kind::Rotate, &target, duration);
    TweenSystem::Record& record = system.Get(slot);
    // Begin and Apply test for FullAngle alone, so any other value is stored as Shortest.
    record.mode = mode == RotateMode::FullAngle ? RotateMode::FullAngle : RotateMode::Shortest;
    record.to = eulerDegrees;
    // Both forms of the target are kept. FullAngle runs the raw angles, where 720 is two turns;
    // Shortest needs the quaternion, in which 720 and 0 are the same rotation.
    record.toRotation = EulerToQuat(eulerDegrees);
    return Tween(slot.index, slot.id);
}

Tween Tween::Scale(Transform& target, const Vec3& end, float duration) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::Scale, &target, duration);
    system.Get(slot).to = end;
    return Tween(slot.index, slot.id);
}

Tween Tween::Scale(Transform& target, float uniformEnd, float duration) {
    return Scale(target, Vec3(uniformEnd), duration);
}

Tween Tween::Value(float from, float to, float duration, InlineFunction<void(float)> setter) {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::Value, nullptr, duration);
    TweenSystem::Record& record = system.Get(slot);
    // The number travels in the x component of `from` and `to`. Begin leaves a Value record alone,
    // so this start is not overwritten.
    record.from.x = from;
    record.to.x = to;
    record.setter = std::move(setter);
    return Tween(slot.index, slot.id);
}

Tween Tween::DelayedCall(float seconds, InlineFunction<void()> callback) {
    TweenSystem& system = TweenSystem::Current();
    // The wait is the tween's duration, not its delay: 2 seconds here and SetDelay(1) fire after
    // 3. As the callback is the ordinary completion, a later OnComplete on the handle replaces it.
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::Call, nullptr, seconds);
    system.Get(slot).onComplete = std::move(callback);
    return Tween(slot.index, slot.id);
}

void Tween::Kill(Transform& target) {
    if (Engine::HasCurrent()) {
        TweenSystem::Current().KillTarget(target);
    }
}

namespace {

// Brings a requested count to -1 (forever) or a positive number: 0 gives 1, -5 gives -1, 3 stays
// 3. A stored 0 would make the total length 0 and end the tween on its first step.
int NormalLoops(int count) {
    if (count == 0) {
        return 1;
    }
    return count < -1 ? -1 : count;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        record->loops = NormalLoops(count);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        // The comparison is false for NaN too, which therefore becomes 0 like a negative delay.
        record->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        // Read on every step of a tween outside any sequence, so a change midway keeps the time
        // already played and only switches the clock.
        record->realTime = realTime;
    }
    return *this;
}

Tween& Tween::OnComplete(InlineFunction<void()> callback) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(InlineFunction<void()> callback) {
    if (TweenSystem::Record* record = TweenSystem::Lookup(index_, id_)) {
        record->onUpdate = std::move(callback);
    }
    return *this;
}

void Tween::Kill() {
    if (TweenSystem::Lookup(index_, id_) != nullptr) {
        // No Compact follows: the dead slot stays in the order list, where its id no longer
        // matches, until a later Compact drops it.
        TweenSystem::Current().Free(index_);
    }
}

bool Tween::IsActive() const {
    return TweenSystem::Lookup(index_, id_) != nullptr;
}

}  // namespace engine
