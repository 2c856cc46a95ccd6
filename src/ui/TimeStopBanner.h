// TimeStopBanner: the sign that the time stop is on — a banner over the belt that counts down the
// whole seconds left until the belt moves again ("Belt stopped: 3 s"), shown exactly while the
// time-stop joker's stop lasts (TimeJoker::SecondsLeft above 0). The text changes only when the
// whole second does. It never takes a press. (The belt and ramp themselves are frosted over by the
// scene's renderer while stopped.)
// Editor-set fields are written by the scene builder only.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

class TimeJoker;

class TimeStopBanner : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<TimeJoker> timeJoker;
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::Label> secondsText;

protected:
    void Update() override;

private:
    int shownSeconds_ = -1;
};
