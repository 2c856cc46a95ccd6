// Recorder: a behaviour of the engine tests that writes every lifecycle call it receives into a
// shared log as "<label>.<Step>", and then runs an optional hook so a test can act from inside
// that step (destroy, create, load a scene). FixedUpdate is only counted: how many physics steps a
// frame holds depends on the frame's game time, which the lifecycle tests do not care about.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

using CallLog = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Recorder(CallLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

    // The target of Invoke, InvokeRepeating and routine steps.
    void Tick() {
        ++ticks;
        Note("Tick");
        Run(onTick);
    }

    std::function<void()> onAwake;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::function<void()> onDestroy;
    int updates = 0;
    int fixedUpdates = 0;
    int ticks = 0;

protected:
    void Awake() override {
        Note("Awake");
        Run(onAwake);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        Run(onStart);
    }
    void Update() override {
        ++updates;
        Note("Update");
        Run(onUpdate);
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        Run(onDestroy);
    }

private:
    void Note(const char* step) { log_->push_back(label_ + "." + step); }
    // Runs a copy, so a hook may replace or clear itself while it runs.
    static void Run(const std::function<void()>& hook) {
        if (hook) {
            const std::function<void()> running = hook;
            running();
        }
    }

    CallLog* log_;
    std::string label_;
};

// Headless runs step a fixed 1/60 s of real time per frame; so do the tests.
constexpr float kFrame = 1.0f / 60.0f;

inline void StepFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(kFrame);
    }
}

// An object named `label` carrying a Recorder of the same label.
inline Recorder& AddRecorder(CallLog& log, const std::string& label) {
    return engine::CreateObject(label).AddComponent<Recorder>(log, label);
}
