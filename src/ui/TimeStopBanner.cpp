/*
 * Polls the joker each frame, turns the time left into whole seconds, and touches the banner and
 * label only when that number changes.
 */
#include "ui/TimeStopBanner.h"

#include <cmath>
#include <cstdio>

#include "jokers/TimeJoker.h"

namespace {
constexpr const char* kSecondsFormat = "Belt stopped: %d s";
}  // namespace

void TimeStopBanner::Update() {
    const TimeJoker* joker = timeJoker.Get();
    const float left = joker != nullptr ? joker->SecondsLeft() : 0.0f;
    // Rounded up, so 2.1 s reads 3 and 0.2 s still reads 1; zero appears only once the time is
    // out.
    const int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
    // shownSeconds_ starts at -1, so the first Update always passes and sets the banner's
    // visibility.
    if (seconds == shownSeconds_) {
        return;
    }
    shownSeconds_ = seconds;
    if (engine::SceneObject* shown = banner.Get()) {
        shown->SetActive(seconds > 0);
    }
    if (secondsText && seconds > 0) {
        // Written into the label's own text, which keeps its room: no allocation once shown.
        char text[32];
        std::snprintf(text, sizeof text, kSecondsFormat, seconds);
        secondsText->text.assign(text);
    }
}
