/*
 * Stops the belt and the ramp by setting their spline followers to speed 0, and schedules a
 * delayed call that sets them running again. Whether a stop is on is asked of the belt itself;
 * resumeAt_ serves only the countdown in SecondsLeft.
 */
#include "jokers/TimeJoker.h"

#include <vector>

#include "core/SoundCue.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace {

void SetFollowSpeed(const std::vector<engine::Ref<engine::SceneObject>>& objects, float speed) {
    for (const engine::Ref<engine::SceneObject>& object : objects) {
        if (!object) {
            continue;
        }
        if (engine::SplineFollower* follower = object->GetComponent<engine::SplineFollower>()) {
            follower->SetFollowSpeed(speed);
        }
    }
}

}  // namespace

void TimeJoker::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &TimeJoker::TimeStop);
    }
}

void TimeJoker::TimeStop() {
    if (OpenBuyPanelWhenEmpty()) {
        return;
    }

    const ConveyorBelt& belt = *ConveyorBelt::Instance();
    const engine::Engine& engine = engine::Engine::Current();
    // Asked before the speeds drop to 0, since afterwards the belt would count as stopped already.
    // A second use 1 s into a stop leaves resumeAt_ alone, so the countdown goes on from 2 s.
    if (!belt.IsStopped()) {
        resumeAt_ = engine.RealTime() + kResumeDelay;
    }
    SetFollowSpeed(belt.allRampBaggage, 0.0f);
    SetFollowSpeed(belt.allConveyor, 0.0f);
    // Real time: the stop lasts three seconds on the player's clock, also while the first second
    // of a scene runs twenty times fast.
    engine::Tween::DelayedCall(kResumeDelay, [] { TimeContinue(); }).SetRealTime();

    SoundCue::Play(Sound::TimeStop);
    SpendJoker();
}

float TimeJoker::SecondsLeft() const {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    if (belt == nullptr || !belt->IsStopped()) {
        return 0.0f;
    }
    const double left = resumeAt_ - engine::Engine::Current().RealTime();
    // The clock can pass resumeAt_ shortly before the delayed call has run, which would otherwise
    // give a negative rest.
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void TimeJoker::TimeContinue() {
    // Looked up when the call fires instead of being captured three seconds earlier, as the belt
    // may be gone by then.
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    if (belt == nullptr) {
        return;
    }
    SetFollowSpeed(belt->allRampBaggage, kRunningSpeed);
    SetFollowSpeed(belt->allConveyor, kRunningSpeed);
}
