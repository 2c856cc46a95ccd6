// Animator: the animation parameters of an object and the clock its poses are drawn by.
//
// What it promises:
// - Bool parameters by name: SetBool stores a value, GetBool reads it; a name never set reads
//   false. Names are case-sensitive; the same name may be a bool and a trigger independently.
// - Triggers by name: SetTrigger raises one, ResetTrigger lowers it, GetTrigger tells whether it
//   is raised. A raised trigger stays raised, across frames and while the animator is disabled,
//   until ConsumeTrigger takes it: that returns true once per raise (raising it twice before it is
//   consumed is one raise) and lowers it. The renderer consumes the triggers it plays.
// - A clock for the renderer's poses: PlaybackTime() in seconds, advanced in the update stage by
//   the frame's game time times Speed() while the animator is enabled and its object active;
//   switched off, it stops and the pose stays where it was. A negative speed runs the clock back.
// - Speed starts at 1. A steady animator (no new names) never allocates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneMemory.h"

namespace engine {

class Animator : public Behaviour {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool ConsumeTrigger(std::string_view name);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    double PlaybackTime() const { return playbackTime_; }

protected:
    void Update() override;

private:
    struct Parameter {
        std::string name;
        bool value;
    };
    // In scene memory, as the animator is: a customer's first trigger takes no heap.
    using ParameterList = std::vector<Parameter, SceneAllocator<Parameter>>;
    static Parameter* Find(ParameterList& list, std::string_view name);
    static const Parameter* Find(const ParameterList& list, std::string_view name);
    static void Store(ParameterList& list, std::string_view name, bool value);

    ParameterList bools_;
    ParameterList triggers_;
    float speed_ = 1.0f;
    double playbackTime_ = 0.0;
};

}  // namespace engine
