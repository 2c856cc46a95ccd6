#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Has a fixed update and nothing else.
struct OnlyFixed : engine::Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log since the last call, so each frame can be checked on its own.
    CallLog Take() {
        CallLog taken;
        taken.swap(log);
        return taken;
    }

    CallLog log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
};

TEST_F(LifecycleTest, SceneBuildAwakensAndEnablesObjectByObjectBeforeAnyStart) {
    Recorder* late = nullptr;
    {
        engine::BuildScope build;
        Recorder& a = AddRecorder(log, "A");
        Recorder& b = AddRecorder(log, "B");
        b.GetTransform().SetParent(&a.GetTransform());
        AddRecorder(log, "C");
        late = &AddRecorder(log, "D");
        late->SetEnabled(false);
        AddRecorder(log, "E").Object().SetActive(false);
        EXPECT_TRUE(log.empty()) << "nothing runs before the whole scene is built";
    }
    EXPECT_EQ(Take(), (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                               "C.OnEnable", "D.Awake", "E.Awake"}));

    engine.Step(kFrame);
    EXPECT_EQ(Take(),
              (CallLog{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"A.Update", "B.Update", "C.Update"}));

    // A behaviour enabled late still gets its one Start before its first Update.
    late->SetEnabled(true);
    EXPECT_EQ(Take(), (CallLog{"D.OnEnable"}));
    StepFrames(engine, 2);
    EXPECT_EQ(Take(), (CallLog{"D.Start", "A.Update", "B.Update", "C.Update", "D.Update",
                               "A.Update", "B.Update", "C.Update", "D.Update"}));
}

TEST_F(LifecycleTest, BehavioursCreatedDuringAwakeJoinTheEndOfTheQueue) {
    {
        engine::BuildScope build;
        Recorder& a = AddRecorder(log, "A");
        a.onAwake = [this] { AddRecorder(log, "X"); };
        AddRecorder(log, "B");
    }
    EXPECT_EQ(Take(),
              (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "X.Awake", "X.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(),
              (CallLog{"A.Start", "B.Start", "X.Start", "A.Update", "B.Update", "X.Update"}));
}

TEST_F(LifecycleTest, UpdatesRunOnlyWhileEnabledAndActive) {
    Recorder& parent = AddRecorder(log, "P");
    Recorder& child = AddRecorder(log, "K");
    child.GetTransform().SetParent(&parent.GetTransform());
    StepFrames(engine, 10);
    Take();
    ASSERT_GT(child.fixedUpdates, 0);

    struct Counts {
        int parentUpdates, childUpdates, parentFixed, childFixed;
    };
    auto counts = [&] {
        return Counts{parent.updates, child.updates, parent.fixedUpdates, child.fixedUpdates};
    };

    parent.Object().SetActive(false);
    EXPECT_EQ(Take(), (CallLog{"P.OnDisable", "K.OnDisable"}));
    EXPECT_FALSE(child.IsActiveAndEnabled());
    Counts before = counts();
    StepFrames(engine, 10);
    EXPECT_EQ(parent.updates, before.parentUpdates);
    EXPECT_EQ(child.updates, before.childUpdates);
    EXPECT_EQ(parent.fixedUpdates, before.parentFixed);
    EXPECT_EQ(child.fixedUpdates, before.childFixed);

    parent.Object().SetActive(true);
    EXPECT_EQ(Take(), (CallLog{"P.OnEnable", "K.OnEnable"}));
    before = counts();
    StepFrames(engine, 10);
    EXPECT_EQ(child.updates, before.childUpdates + 10);
    EXPECT_GT(child.fixedUpdates, before.childFixed);
    Take();

    child.SetEnabled(false);
    EXPECT_EQ(Take(), (CallLog{"K.OnDisable"}));
    before = counts();
    StepFrames(engine, 10);
    EXPECT_EQ(child.updates, before.childUpdates);
    EXPECT_EQ(child.fixedUpdates, before.childFixed);
    EXPECT_EQ(parent.updates, before.parentUpdates + 10) << "the parent is not affected";
    Take();

    child.SetEnabled(true);
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"K.OnEnable", "P.Update", "K.Update"})) << "no second Start";
}

// The engine stops calling a per-frame or per-step hook a behaviour does not have; the others
// it has must still come, every time.
TEST_F(LifecycleTest, EachHookABehaviourHasKeepsComingWhenItLacksTheOthers) {
    struct OnlyUpdate : engine::Behaviour {
        int frames = 0;
        void Update() override { ++frames; }
    };
    SceneObject& host = engine.CreateObject("Host");
    auto& fixed = host.AddComponent<OnlyFixed>();
    auto& update = host.AddComponent<OnlyUpdate>();
    for (int frame = 0; frame < 31; ++frame) {
        engine.Step(0.02f);
    }
    EXPECT_EQ(update.frames, 31);
    EXPECT_GE(fixed.steps, 30);
}

// A behaviour that waits, disabled, while the others step gets its fixed steps from the first
// frame after its late start, and one disabled after its start gets none until enabled again.
TEST_F(LifecycleTest, FixedStepsFollowALateStartAndEachDisableAndEnable) {
    SceneObject& host = engine.CreateObject("Host");
    auto& early = host.AddComponent<OnlyFixed>();
    auto& late = host.AddComponent<OnlyFixed>();
    late.SetEnabled(false);
    const auto frames = [this](int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Step(0.02f);  // one physics step a frame
        }
    };
    frames(11);
    EXPECT_EQ(early.steps, 10) << "from the frame after its start";
    EXPECT_EQ(late.steps, 0);

    late.SetEnabled(true);
    frames(1);  // the step comes before the start
    EXPECT_EQ(late.steps, 0);
    frames(5);
    EXPECT_EQ(late.steps, 5);

    early.SetEnabled(false);
    frames(3);
    early.SetEnabled(true);
    frames(2);
    EXPECT_EQ(early.steps, 18);
    EXPECT_EQ(late.steps, 10);
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
    Recorder& a = AddRecorder(log, "A");
    Recorder& b = AddRecorder(log, "B");
    Recorder& c = AddRecorder(log, "C");
    c.GetTransform().SetParent(&b.GetTransform());
    Recorder& d = AddRecorder(log, "D");
    engine.Step(kFrame);
    Take();

    const Ref<SceneObject> doomed = b.Object();
    const Ref<Recorder> doomedChild = c;
    const Ref<engine::Transform> doomedChildTransform = c.GetTransform();
    const Ref<Recorder> survivor = d;
    a.onUpdate = [&] {
        engine::Destroy(b.Object());
        a.onUpdate = nullptr;
        EXPECT_TRUE(doomed) << "still there until the end of the frame";
        EXPECT_TRUE(doomed->IsDestroyRequested());
    };
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"A.Update", "B.Update", "C.Update", "D.Update", "B.OnDisable",
                               "C.OnDisable", "B.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(doomedChild, nullptr) << "children go with their parent";
    EXPECT_EQ(doomedChildTransform, nullptr);
    EXPECT_FALSE(doomed);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor.Get(), &d);
    EXPECT_EQ(engine.ObjectCount(), 2u);

    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"A.Update", "D.Update"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObjectAndEndsItsTimers) {
    SceneObject& host = engine.CreateObject("Host");
    Recorder& kept = host.AddComponent<Recorder>(log, "Kept");
    Recorder& gone = host.AddComponent<Recorder>(log, "Gone");
    gone.InvokeRepeating(&Recorder::Tick, 0.0f, 0.01f);
    engine.Step(kFrame);
    Take();

    const Ref<Recorder> goneRef = gone;
    engine::Destroy(gone);
    EXPECT_TRUE(goneRef) << "still there until the end of the frame";
    engine.Step(kFrame);
    const CallLog frame = Take();
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ((CallLog(frame.end() - 2, frame.end())),
              (CallLog{"Gone.OnDisable", "Gone.OnDestroy"}));
    EXPECT_EQ(goneRef, nullptr);
    EXPECT_EQ(host.GetComponent<Recorder>(), &kept);
    EXPECT_EQ(host.Components().size(), 1u);

    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"Kept.Update"})) << "its timer ended with it";
}

// What a destroy step asks to go (a component elsewhere, an object with a child) goes in the same
// frame through its own steps, whether the round that ran the step had objects to remove or only
// components.
TEST_F(LifecycleTest, WhatADestroyStepDestroysGoesThroughItsOwnSteps) {
    for (const bool firstIsObject : {false, true}) {
        SceneObject& host = engine.CreateObject("Host");
        Recorder& first = host.AddComponent<Recorder>(log, "First");
        Recorder& keeper = AddRecorder(log, "Keeper");
        Recorder& part = keeper.Object().AddComponent<Recorder>(log, "Part");
        Recorder& crate = AddRecorder(log, "Crate");
        Recorder& lid = AddRecorder(log, "Lid");
        lid.GetTransform().SetParent(&crate.GetTransform());
        engine.Step(kFrame);
        Take();

        const Ref<Recorder> partRef = part;
        const Ref<Recorder> lidRef = lid;
        first.onDestroy = [&] {
            engine::Destroy(part);
            engine::Destroy(crate.Object());
        };
        if (firstIsObject) {
            engine::Destroy(host);
        } else {
            engine::Destroy(first);
        }
        engine.Step(kFrame);
        const CallLog frame = Take();
        const CallLog steps(std::find(frame.begin(), frame.end(), "First.OnDisable"), frame.end());
        EXPECT_EQ(steps, (CallLog{"First.OnDisable", "First.OnDestroy", "Part.OnDisable",
                                  "Crate.OnDisable", "Lid.OnDisable", "Part.OnDestroy",
                                  "Crate.OnDestroy", "Lid.OnDestroy"}))
            << (firstIsObject ? "object" : "component");
        EXPECT_EQ(partRef, nullptr);
        EXPECT_EQ(lidRef, nullptr) << "the lid went with its crate";
        EXPECT_EQ(keeper.Object().Components().size(), 1u);

        engine.Step(kFrame);
        EXPECT_EQ(Take(), (CallLog{"Keeper.Update"}));
        engine::Destroy(keeper.Object());
        if (!firstIsObject) {
            engine::Destroy(host);
        }
        engine.Step(kFrame);
        Take();
    }
}

TEST_F(LifecycleTest, RefsSurviveOtherObjectsBeingDestroyed) {
    std::vector<Ref<SceneObject>> refs;
    for (int i = 0; i < 12; ++i) {
        refs.emplace_back(engine.CreateObject("Item" + std::to_string(i)));
    }
    for (int i = 0; i < 12; i += 2) {
        engine.Destroy(*refs[static_cast<std::size_t>(i)]);
    }
    engine.Step(kFrame);
    for (int i = 0; i < 12; ++i) {
        const Ref<SceneObject>& ref = refs[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            EXPECT_EQ(ref, nullptr) << i;
        } else {
            ASSERT_NE(ref, nullptr) << i;
            EXPECT_EQ(ref->Name(), "Item" + std::to_string(i));
        }
    }
    EXPECT_EQ(engine.ObjectCount(), 6u);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringStartOrUpdateStartInTheNextFrame) {
    Recorder& a = AddRecorder(log, "A");
    a.onStart = [this] { AddRecorder(log, "S"); };
    a.onUpdate = [this, &a] {
        AddRecorder(log, "N");
        a.onUpdate = nullptr;
    };
    Take();
    engine.Step(kFrame);
    EXPECT_EQ(Take(),
              (CallLog{"A.Start", "S.Awake", "S.OnEnable", "A.Update", "N.Awake", "N.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"S.Start", "N.Start", "A.Update", "S.Update", "N.Update"}));
}

TEST_F(LifecycleTest, FrameRunsUpdatesThenTimersThenRoutinesThenDestruction) {
    Recorder& a = AddRecorder(log, "A");
    a.Invoke(&Recorder::Tick, 0.0f);
    a.StartRoutine(engine::Routine().Wait(0.0f).Do([this, &a] {
        log.push_back("A.Routine");
        engine::Destroy(a.Object());
    }));
    Take();
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"A.Start", "A.Update", "A.Tick", "A.Routine", "A.OnDisable",
                               "A.OnDestroy"}));
}

}  // namespace
