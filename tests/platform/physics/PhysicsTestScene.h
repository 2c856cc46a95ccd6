// Helpers of the physics tests: objects with one collider, a behaviour that writes down the
// trigger-stay calls it gets, and a counter of physics steps.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

inline engine::SceneObject& MakeBox(const std::string& name, const engine::Vec3& position,
                                    const engine::Vec3& size = engine::Vec3(1.0f),
                                    bool trigger = false) {
    engine::SceneObject& object = engine::CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return object;
}

inline engine::SceneObject& MakeSphere(const std::string& name, const engine::Vec3& position,
                                       float radius = 0.5f, bool trigger = false) {
    engine::SceneObject& object = engine::CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
    return object;
}

inline std::string NameOf(const engine::Collider* collider) {
    return collider != nullptr ? std::string(collider->Object().Name()) : "nothing";
}

// Writes "<own object><-<other collider's object>" for every trigger-stay call.
class StayLog : public engine::Behaviour {
public:
    explicit StayLog(std::vector<std::string>& log) : log_(&log) {}

protected:
    void OnTriggerStay(engine::Collider& other) override {
        log_->push_back(std::string(Object().Name()) + "<-" + std::string(other.Object().Name()));
    }

private:
    std::vector<std::string>* log_;
};

// Counts physics steps (FixedUpdate runs once per step, before the physics service's own step).
class StepCounter : public engine::Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(kFrame);
    }
}
