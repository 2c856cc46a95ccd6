/*
 * Checks how objects come to life from templates and scenes, how lookups keep up with changes, and
 * when scene loads take hold. The fixture owns one engine and one call log; free functions in the
 * engine namespace act on that live engine without being handed it. Tests step frames, then
 * compare the log or the objects with the expected state. SceneLoadTest adds two scenes, one of
 * whose callbacks store the number of the build they belong to. The death test uses no fixture,
 * since it needs a process where no engine exists yet.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace {

using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Notes what its object looked like when it woke up.
class Probe : public engine::Behaviour {
public:
    bool awake = false;
    // Stays at -1 until Awake runs, so a probe that did not wake differs from one that woke
    // without children.
    int childrenAtAwake = -1;
    // Set when the first child already carries a Probe as its parent wakes, which shows that the
    // template had got past the lid's AddComponent.
    bool childAwakeAtAwake = false;
    Vec3 positionAtAwake{0.0f};

protected:
    void Awake() override {
        awake = true;
        childrenAtAwake = GetTransform().ChildCount();
        positionAtAwake = GetTransform().Position();
        if (childrenAtAwake > 0) {
            childAwakeAtAwake =
                GetTransform().GetChild(0)->Object().GetComponent<Probe>() != nullptr;
        }
    }
};

class Marker : public engine::Behaviour {};

// A crate with a lid one unit above it; the crate's behaviour is added before the lid exists.
const engine::Template kCrate{"Crate", [](SceneObject& root) {
                                  // Waking here at once would record zero children; the tests
                                  // expect one, so Awake has to wait for the tree to be built.
                                  root.AddComponent<Probe>();
                                  SceneObject& lid = engine::CreateObject("Lid");
                                  lid.AddComponent<Probe>();
                                  lid.GetTransform().SetParent(&root.GetTransform(), false);
                                  lid.GetTransform().SetLocalPosition(Vec3(0, 1, 0));
                              }};

class SceneTest : public ::testing::Test {
protected:
    CallLog log;  // outlives the engine, whose teardown still logs
    // Members are destroyed in reverse order of declaration, so this has to stay below log.
    engine::Engine engine;
};

TEST_F(SceneTest, InstantiateNamesTheCloneAndWakesItOnceTheTreeIsBuilt) {
    SceneObject& plain = engine.Instantiate(kCrate);
    EXPECT_EQ(plain.Name(), "Crate(Clone)");
    ASSERT_EQ(plain.GetTransform().ChildCount(), 1);
    EXPECT_EQ(plain.GetTransform().GetChild(0)->Object().Name(), "Lid");
    const Probe* probe = plain.GetComponent<Probe>();
    ASSERT_TRUE(probe->awake) << "woken before Instantiate returns";
    EXPECT_EQ(probe->childrenAtAwake, 1);
    EXPECT_TRUE(probe->childAwakeAtAwake);

    const Quat turned = engine::EulerToQuat(Vec3(0, 0, 90));
    SceneObject& placed = engine::Instantiate(kCrate, Vec3(4, 0, 2), turned);
    EXPECT_EQ(placed.Name(), "Crate(Clone)");
    EXPECT_EQ(placed.GetTransform().Position(), Vec3(4, 0, 2));
    // A quaternion and its negative describe the same rotation, so the absolute dot product near 1
    // accepts either sign.
    EXPECT_GT(std::abs(glm::dot(placed.GetTransform().Rotation(), turned)), 1.0f - 1e-6f);
    // A quarter turn about z takes the lid's offset (0, 1, 0) to (-1, 0, 0), and added to (4, 0,
    // 2) that gives (3, 0, 2).
    const Vec3 lid = placed.GetTransform().GetChild(0)->Position();
    EXPECT_NEAR(glm::distance(lid, Vec3(3, 0, 2)), 0.0f, 1e-5f) << "the lid turns with the crate";
    EXPECT_EQ(placed.GetComponent<Probe>()->positionAtAwake, Vec3(4, 0, 2));
    EXPECT_EQ(placed.GetComponent<Probe>()->childrenAtAwake, 1);

    SceneObject& shelf = engine.CreateObject("Shelf");
    shelf.GetTransform().SetPosition(Vec3(0, 5, 0));
    SceneObject& stored = engine::Instantiate(kCrate, shelf.GetTransform());
    EXPECT_EQ(stored.GetTransform().Parent(), &shelf.GetTransform());
    // A local position of zero puts the crate at the shelf's (0, 5, 0), and Awake sees that world
    // position because the parent is set first.
    EXPECT_EQ(stored.GetTransform().LocalPosition(), Vec3(0));
    EXPECT_EQ(stored.GetComponent<Probe>()->positionAtAwake, Vec3(0, 5, 0));
    EXPECT_EQ(stored.GetComponent<Probe>()->childrenAtAwake, 1);
}

// GetComponent keeps its answers: they must follow every component added or removed.
TEST_F(SceneTest, GetComponentFollowsComponentsAddedAndRemoved) {
    SceneObject& host = engine.CreateObject("Host");
    // Asking before anything is added makes the object remember misses, which AddComponent must
    // then drop.
    EXPECT_EQ(host.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(host.GetComponent<engine::Behaviour>(), nullptr);

    Marker& marker = host.AddComponent<Marker>();
    EXPECT_EQ(host.GetComponent<Marker>(), &marker);
    EXPECT_EQ(host.GetComponent<engine::Behaviour>(), &marker) << "found as its base";
    EXPECT_EQ(host.GetComponent<Probe>(), nullptr);

    Probe& probe = host.AddComponent<Probe>();
    EXPECT_EQ(host.GetComponent<Probe>(), &probe);
    EXPECT_EQ(host.GetComponent<engine::Behaviour>(), &marker) << "the first one still";

    engine::Destroy(marker);
    // Destroy takes effect at the end of a frame, so the lookups wait for one step; the base type
    // then falls through to the next component, the probe.
    engine.Step(kFrame);
    EXPECT_EQ(host.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(host.GetComponent<engine::Behaviour>(), &probe);
}

TEST_F(SceneTest, FindingSkipsInactiveObjects) {
    SceneObject& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<Marker>();
    hidden.SetTag("Conveyor");
    hidden.SetActive(false);
    SceneObject& underHidden = engine.CreateObject("UnderHidden");
    underHidden.AddComponent<Marker>();
    underHidden.SetTag("Conveyor");
    underHidden.GetTransform().SetParent(&hidden.GetTransform());
    SceneObject& first = engine.CreateObject("First");
    first.SetTag("Conveyor");
    SceneObject& shown = engine.CreateObject("Shown");
    const Marker& marker = shown.AddComponent<Marker>();
    shown.SetTag("Conveyor");
    engine.CreateObject("Other").SetTag("AIExitPoint");

    EXPECT_EQ(engine::FindObjectOfType<Marker>(), &marker);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(),
              (std::vector<Marker*>{shown.GetComponent<Marker>()}));
    EXPECT_EQ(engine.FindObjectsWithTag("Conveyor"), (std::vector<SceneObject*>{&first, &shown}));
    EXPECT_EQ(engine.FindObjectWithTag("Conveyor"), &first);
    EXPECT_EQ(engine.FindObject("Hidden"), nullptr);

    shown.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
    // Showing the parent shows its child again: hidden, underHidden and first now carry the tag,
    // while shown has dropped out, which makes three.
    hidden.SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), hidden.GetComponent<Marker>());
    EXPECT_EQ(engine.FindObjectsWithTag("Conveyor").size(), 3u);
}

// Two scenes; every build of the kitchen gets a number, and its behaviours note that number in
// their timer and routine calls, so a call from an unloaded scene shows up.
class SceneLoadTest : public SceneTest {
protected:
    void SetUp() override {
        engine.SetBuildList(
            {{"Kitchen", [this] { BuildKitchen(); }}, {"Hall", [this] { AddRecorder(log, "H"); }}});
    }

    void BuildKitchen() {
        // Copied by value into the callbacks, so those of the first kitchen still report 1 after
        // the counter has moved to 2.
        const int build = ++kitchenBuilds;
        Recorder& cook = AddRecorder(log, "K1");
        cook.onStart = [this, &cook, build] {
            cook.InvokeRepeating(&Recorder::Tick, 0.05f, 0.1f);
            engine::Routine routine;
            // A zero wait takes one frame, so this notes one call a frame for 100 frames, longer
            // than the tests run it.
            for (int i = 0; i < 100; ++i) {
                routine.Wait(0.0f).Do([this, build] { routineCalls.push_back(build); });
            }
            cook.StartRoutine(std::move(routine));
        };
        cook.onTick = [this, build] { timerCalls.push_back(build); };
        AddRecorder(log, "K2");
    }

    // Swapping with an empty log hands over the entries and clears the original, so the next check
    // sees just what came after.
    CallLog Take() {
        CallLog taken;
        taken.swap(log);
        return taken;
    }

    int kitchenBuilds = 0;
    std::vector<int> timerCalls;
    std::vector<int> routineCalls;
};

TEST_F(SceneLoadTest, LoadSceneNowBuildsTheSceneAtOnce) {
    engine.LoadSceneNow(0);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_EQ(Take(), (CallLog{"K1.Awake", "K1.OnEnable", "K2.Awake", "K2.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"K1.Start", "K2.Start", "K1.Update", "K2.Update"}));

    engine.LoadScene(7);  // no such scene
    engine.LoadScene(-1);
    EXPECT_FALSE(engine.IsLoadPending());
}

TEST_F(SceneLoadTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    engine.LoadSceneNow(0);
    engine.SetTimeScale(2.0f);
    engine.Step(kFrame);
    Take();
    // A Ref compares equal to null once its object is destroyed, which a plain pointer could not
    // show.
    const Ref<SceneObject> cook = engine.FindObject("K1");
    const Ref<Recorder> helper = engine.FindObject("K2")->GetComponent<Recorder>();
    cook->GetComponent<Recorder>()->onUpdate = [this] {
        engine.LoadScene(1);
        EXPECT_TRUE(engine.IsLoadPending());
    };

    engine.Step(kFrame);
    CallLog frame = Take();
    // K2 still updates after K1 asked for the load. The old objects are then disabled before the
    // first is destroyed, and the new scene wakes in the same frame but starts in the next.
    EXPECT_EQ(frame, (CallLog{"K1.Update", "K2.Update", "K1.OnDisable", "K2.OnDisable",
                              "K1.OnDestroy", "K2.OnDestroy", "H.Awake", "H.OnEnable"}));
    EXPECT_EQ(cook, nullptr);
    EXPECT_EQ(helper, nullptr);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_FALSE(engine.IsLoadPending());
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_EQ(engine.TimeScale(), 2.0f) << "the time scale survives a load";

    engine.Step(kFrame);
    EXPECT_EQ(Take(), (CallLog{"H.Start", "H.Update"}));
}

TEST_F(SceneLoadTest, ReloadSceneRebuildsItAndEndsTheOldScenesTimersAndRoutines) {
    engine.LoadSceneNow(0);
    engine.SetTimeScale(20.0f);
    StepFrames(engine, 3);
    ASSERT_FALSE(timerCalls.empty());
    ASSERT_FALSE(routineCalls.empty());
    const double gameTime = engine.GameTime();

    engine.ReloadScene();
    EXPECT_EQ(kitchenBuilds, 1) << "not before the end of the frame";
    engine.Step(kFrame);
    EXPECT_EQ(kitchenBuilds, 2);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_GT(engine.GameTime(), gameTime) << "time goes on across a load";
    timerCalls.clear();
    routineCalls.clear();

    StepFrames(engine, 5);
    // The first of the five frames runs Start, which sets up both. The other four give 4/3 s of
    // game time: the timer fires at 0.05, 0.15, ... 1.25, thirteen times, and the routine resumes
    // once a frame, four times.
    EXPECT_EQ(timerCalls.size(), 13u) << "the new kitchen's timer only";
    EXPECT_EQ(routineCalls.size(), 4u) << "the new kitchen's routine only";
    EXPECT_TRUE(std::all_of(timerCalls.begin(), timerCalls.end(), [](int b) { return b == 2; }));
    EXPECT_TRUE(
        std::all_of(routineCalls.begin(), routineCalls.end(), [](int b) { return b == 2; }));
}

// Release builds drop asserts: these must still stop the program with a reason, never go on
// with a null or a second engine.
TEST(EngineDeathTest, MisuseAbortsWithAMessageInEveryBuild) {
    EXPECT_DEATH(engine::Time::GameTime(), "no Engine exists");
    EXPECT_DEATH(
        {
            engine::Engine first;
            engine::Engine second;
        },
        "only one Engine");
}

}  // namespace
