// Routine: a small resumable sequence of steps and waits, run by the frame loop for a behaviour.
//
//     StartRoutine(Routine().Wait(1.0f, Clock::Real).Do([this] { Pulse(); }).Wait(0.5f,
//     Clock::Real)
//                      .Do([this] { CountUp(); }));
//
// Starting a routine runs its leading steps at once, up to its first wait. A wait of S seconds on
// a clock ends once that clock has advanced S seconds from the moment the wait began; the routine
// then resumes in the routine stage of the frame, running its steps up to the next wait. A wait
// of 0 resumes in the next frame. Real-time waits ignore the time scale. A routine ends after its
// last step, when it is stopped, or when its behaviour's object is destroyed.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

enum class Clock { Game, Real };

class Routine {
public:
    Routine& Do(std::function<void()> step) {
        steps_.push_back({std::move(step), 0.0f, Clock::Game});
        return *this;
    }
    Routine& Wait(float seconds, Clock clock = Clock::Game) {
        steps_.push_back({nullptr, seconds, clock});
        return *this;
    }

private:
    friend class Engine;
    friend class Behaviour;
    struct Step {
        std::function<void()> action;  // empty for a wait
        float seconds;
        Clock clock;
    };
    std::vector<Step> steps_;
};

}  // namespace engine
