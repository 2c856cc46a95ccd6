/*
 * Registers a behaviour's timed calls and routines in lists that the engine holds for all
 * behaviours. Cancelling clears an entry's owner instead of erasing it, so a list can be walked
 * while a called method cancels something. A routine runs its first steps inside StartRoutine and
 * joins the engine's list only if steps remain.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (IsAttached()) {
        Engine::Current().RefreshActivation(Object());
    }
}

void Behaviour::AddTimer(const BoundMethod<>& method, float delay, float period) {
    Engine& engine = Engine::Current();
    // The due time is absolute: a delay of 0.5 at game time 10 is due at 10.5. Invoke passes a
    // period of -1, while InvokeRepeating never passes one below 0.
    engine.timers_.push_back({this, detail::LifeOf(*this), method,
                              engine.GameTime() + static_cast<double>(delay), period,
                              engine.timerOrder_++});
}

void Behaviour::CancelTimers(const BoundMethod<>& method) {
    for (auto& timer : Engine::Current().timers_) {
        if (timer.owner == this && timer.method == method) {
            timer.owner = nullptr;  // swept at the end of the timer stage
        }
    }
}

bool Behaviour::HasTimer(const BoundMethod<>& method) const {
    for (const auto& timer : Engine::Current().timers_) {
        if (timer.owner == this && timer.method == method) {
            return true;
        }
    }
    return false;
}

void Behaviour::CancelInvoke() {
    for (auto& timer : Engine::Current().timers_) {
        if (timer.owner == this) {
            timer.owner = nullptr;
        }
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    Engine& engine = Engine::Current();
    const RoutineId id = engine.nextRoutine_++;
    Engine::RunningRoutine running{id,  this,       detail::LifeOf(*this), std::move(routine), 0,
                                   0.0, Clock::Game};
    // A step may itself start a routine, so the outer one is remembered and put back afterwards.
    Engine::RunningRoutine* outer = engine.runningRoutine_;
    engine.runningRoutine_ = &running;
    engine.RunRoutineSteps(running);
    engine.runningRoutine_ = outer;
    // A cleared owner means the routine was stopped during its own first steps.
    if (running.owner != nullptr && running.next < running.routine.steps_.size()) {
        engine.routines_.push_back(std::move(running));
    }
    return id;
}

void Behaviour::StopRoutine(RoutineId id) {
    Engine& engine = Engine::Current();
    // During its first steps a routine is not yet in routines_, so it can be reached only through
    // this pointer. The match is by id alone, whichever behaviour started it.
    if (engine.runningRoutine_ != nullptr && engine.runningRoutine_->id == id) {
        engine.runningRoutine_->owner = nullptr;
    }
    for (auto& running : engine.routines_) {
        if (running.id == id) {
            running.owner = nullptr;
        }
    }
}

void Behaviour::StopAllRoutines() {
    Engine& engine = Engine::Current();
    if (engine.runningRoutine_ != nullptr && engine.runningRoutine_->owner == this) {
        engine.runningRoutine_->owner = nullptr;
    }
    for (auto& running : engine.routines_) {
        if (running.owner == this) {
            running.owner = nullptr;
        }
    }
}

}  // namespace engine
