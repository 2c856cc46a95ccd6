#include "ui/TimeStopBanner.h"

#include <cmath>
#include <string>

#include "jokers/TimeJoker.h"

std::string TimeStopBanner::SecondsText(int seconds) {
    return "Belt stopped: " + std::to_string(seconds) + " s";
}

void TimeStopBanner::Update() {
    const TimeJoker* joker = timeJoker.Get();
    const float left = joker != nullptr ? joker->SecondsLeft() : 0.0f;
    const int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds == shownSeconds_) {
        return;
    }
    shownSeconds_ = seconds;
    if (engine::SceneObject* shown = banner.Get()) {
        shown->SetActive(seconds > 0);
    }
    if (secondsText && seconds > 0) {
        secondsText->text = SecondsText(seconds);
    }
}
