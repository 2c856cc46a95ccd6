/*
 * Pins down the order in which the engine calls the lifecycle steps of behaviours while objects
 * are built, switched, updated and destroyed. Most tests let Recorders write into the fixture's
 * log, step the engine and compare what Take returns with an exact list, so a missing, extra or
 * misplaced call fails. Fixed steps are counted instead. The last test expects no fixed list:
 * Walkers switch, make and destroy one another at random while a shared World checks every turn.
 */
#include <algorithm>
#include <random>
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

// When the scope closes, objects wake in creation order, each with Awake and then OnEnable, and
// B's place under A changes nothing. D is disabled and E's object is inactive, so they get Awake
// alone, and no Start or Update follows.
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
        // Set inside the scope, because outside one AddRecorder would run Awake before it returns.
        // X is queued behind B, which was created before any Awake ran, and still starts in the
        // same first frame.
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
    // Start precedes Update within a frame, so all 31 frames give an update. The physics step
    // precedes Start, so the first frame gives no fixed step and 30 remain.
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
    // Early starts in frame 1, after that frame's step, so frames 2 to 11 give it ten.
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
    // Early had 10 steps, took 6 more while late was joining, none in its 3 disabled frames and 2
    // after: 18. Having started before, it loses no frame when enabled again. Late has 5 + 3 + 2 =
    // 10.
    EXPECT_EQ(early.steps, 18);
    EXPECT_EQ(late.steps, 10);
}

// A asks for the destruction during its own update, yet B and C still update in that frame. Then
// both are disabled, parent first, before either gets OnDestroy.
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
        // Makes the hook run once; a second run would touch b after its end. Recorder calls a copy
        // of the hook, so the running lambda survives the assignment.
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
    // The timer's period of 0.01 s is shorter than a frame, so the number of ticks is left open
    // and only the last two entries are compared. The size check keeps end() - 2 inside the log.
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
        // Cuts off the updates that open the frame. If First.OnDisable never came, find gives
        // end() and the empty list fails the comparison.
        const CallLog steps(std::find(frame.begin(), frame.end(), "First.OnDisable"), frame.end());
        // The round of First ends with its OnDestroy before the requests made in it form the next
        // one, which again disables everything it removes before it destroys anything.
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
        // In the object case the host went in the first step, so the reference must not be used
        // again.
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

// With no scope open, S and N wake as soon as they are added. Start waits for the next frame even
// for S, which is there before the first updates, and then both start in creation order before
// anyone updates.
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

// The timer and the routine's wait are both 0 s, so everything falls due in the first frame and
// only the engine's fixed order decides. The routine asks for its own object's destruction, which
// comes at the end of the same frame.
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

// Starts and updates that switch, make and destroy others at random. No code runs between two
// updates, so each update can check what the walk did since the last: it passed over only those
// that could not update, it comes once a frame in creation order, and whoever was enabled when a
// frame's updates ended has started by the end of the next frame's.
struct Walker : engine::Behaviour {
    // Everything the walkers share, kept outside the engine so that a walker's end loses nothing.
    // The fixed seed makes a failing run repeatable.
    struct World {
        std::mt19937 random{13};
        std::vector<Walker*> walkers;  // creation order; the destroyed leave
        std::size_t next = 0;          // walkers before it had their turn in this frame
        std::vector<int> enabledAtEnd;
        int nextId = 0;
        int updates = 0;
        int faults = 0;
        std::string firstFault;
        void Fault(const std::string& what) {
            if (faults++ == 0) {
                firstFault = what;
            }
        }
        // Gives 0 to count - 1. count must be at least 1, or the subtraction wraps around to a
        // huge range.
        std::size_t Pick(std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        }
        // The parent is set first, so under an inactive one the walker begins inactive. Outside a
        // scope AddComponent runs Awake, which lists the walker before this returns.
        void MakeWalker(bool enabled, SceneObject* parent) {
            SceneObject& object = engine::CreateObject("walker");
            if (parent != nullptr) {
                object.GetTransform().SetParent(&parent->GetTransform());
            }
            object.AddComponent<Walker>().SetEnabled(enabled);
        }
        // Reports each walker in the range from `from` up to but not including `to` that could
        // update now. Skipping one is right only when it cannot.
        void PassedOver(std::size_t from, std::size_t to, const char* where) {
            for (std::size_t j = from; j < to; ++j) {
                if (walkers[j]->CanUpdate()) {
                    Fault("passed over walker " + std::to_string(walkers[j]->id) + where);
                }
            }
        }
        // With a chance of one in `odds`, switches, makes or destroys one.
        void Act(std::size_t odds) {
            if (Pick(odds) != 0) {
                return;
            }
            Walker& other = *walkers[Pick(walkers.size())];
            switch (Pick(5)) {
                case 0:
                case 1:
                    other.SetEnabled(!other.Enabled());
                    break;
                case 2:
                    other.Object().SetActive(!other.Object().ActiveSelf());
                    break;
                case 3:
                    MakeWalker(Pick(2) == 0, Pick(2) == 0 ? &other.Object() : nullptr);
                    break;
                default:
                    // With twenty or fewer walkers listed, none is destroyed. A destroyed object
                    // takes its children along, so the list can still drop below that.
                    if (walkers.size() > 20) {
                        engine::Destroy(other.Object());
                    }
                    break;
            }
        }
        // Once a frame, after every update.
        void EndOfUpdates() {
            PassedOver(next, walkers.size(), " at the end");
            // Looks at the ids noted a frame ago, before they are replaced. One that is no longer
            // listed was destroyed in between and is passed by.
            for (const int enabled : enabledAtEnd) {
                for (const Walker* walker : walkers) {
                    if (walker->id == enabled && !walker->started) {
                        Fault("walker " + std::to_string(enabled) + " enabled but not started");
                    }
                }
            }
            enabledAtEnd.clear();
            for (const Walker* walker : walkers) {
                if (walker->IsActiveAndEnabled()) {
                    enabledAtEnd.push_back(walker->id);
                }
            }
            next = 0;
        }
    };
    // Must be set before the first walker is made, as the id below is drawn from it during
    // construction.
    static inline World* world = nullptr;

    int id = world->nextId++;
    bool started = false;
    bool CanUpdate() const { return started && IsActiveAndEnabled(); }
    void Awake() override { world->walkers.push_back(this); }
    void Start() override {
        started = true;
        world->Act(2);  // before this frame's updates, and in another's start walk
    }
    // Runs at the end of a frame, after EndOfUpdates has put next back to 0, so the erase shifts
    // no position during a walk.
    void OnDestroy() override {
        if (world != nullptr) {  // none once the test is over
            world->walkers.erase(std::find(world->walkers.begin(), world->walkers.end(), this));
        }
    }
    void Update() override {
        World& w = *world;
        ++w.updates;
        // Position in creation order. Below next, this walker or a later one has already had its
        // turn in this frame.
        const auto at = static_cast<std::size_t>(
            std::find(w.walkers.begin(), w.walkers.end(), this) - w.walkers.begin());
        if (!CanUpdate() || at < w.next) {
            w.Fault("walker " + std::to_string(id) + " updated out of turn");
            return;
        }
        w.PassedOver(w.next, at, " before an update");
        // next moves on before Act, so what Act changes is judged at the following update, against
        // walkers whose turn is still to come.
        w.next = at + 1;
        w.Act(24);
    }
};

// A timer with no delay and no period fires once a frame, after the updates and before
// destruction, which is the moment EndOfUpdates needs.
struct UpdatesChecker : engine::Behaviour {
    void Awake() override { InvokeRepeating(&UpdatesChecker::Check, 0.0f, 0.0f); }
    void Check() { Walker::world->EndOfUpdates(); }
};

TEST_F(LifecycleTest, UpdatesAndStartsFollowEveryChangeMadeDuringTheWalk) {
    Walker::World world;
    Walker::world = &world;
    engine::CreateObject("checker").AddComponent<UpdatesChecker>();
    // Every third walker, the first included, begins disabled. Walkers 3, 7, 11 and so on become
    // children of the one made just before, which is already listed because Awake ran during its
    // creation.
    for (std::size_t i = 0; i < 40; ++i) {
        world.MakeWalker(i % 3 != 0, i % 4 == 3 ? &world.walkers[i - 1]->Object() : nullptr);
    }
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(world.faults, 0) << world.firstFault;
    // Walkers that hardly ran would show no faults either, so a minimum of updates is asked for as
    // well.
    EXPECT_GT(world.updates, 5000);
    // The engine belongs to the fixture and is torn down after world has gone, so the OnDestroy of
    // the remaining walkers must find null here.
    Walker::world = nullptr;
}

}  // namespace
