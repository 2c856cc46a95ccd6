// Engine: the scene, the frame loop, game and real time, timers, routines and scene loading.
//
// One Engine exists at a time (the front end's, or a test's); Engine::Current() reaches it and the
// free functions below forward to it. One frame, Step(realDt):
//   1. systems' BeginFrame (the pointer latches its state for the frame);
//   2. physics: fixed steps of 0.02 s of game time while the accumulator allows; each step runs
//      FixedUpdate of every behaviour, then the systems' PhysicsStep (trigger-stay callbacks);
//   3. pending Starts, then Update of every started, enabled behaviour on an active object, in
//      creation order (behaviours created during this stage wait for the next frame);
//   4. timers due, in due-time order (ties in the order they were scheduled); a timer scheduled
//      during this stage waits for the next frame's, even with no delay;
//   5. routines;  6. systems' LateStep (tweens and delayed calls);
//   7. deferred destruction, then a requested scene load.
// A frame's real time is realDt capped at kMaxFrameRealTime (0.25 s), so a stall counts as one
// short frame; game time advances by that capped real time * timeScale, real time by the capped
// real time. Capping before the scale keeps game time proportional to real time at any frame rate
// from 4 frames a second up: the fast first second at scale 20 lasts one real second at 20 to 240
// frames a second. The time scale is one global multiplier that survives scene loads.
//
// Pause: while Paused(), a Step lets no game or real time pass: it runs only stage 1 (the pointer
// latches and the UI routes presses, so an interface button can still answer) and stage 7
// (deferred destruction and a requested load); no physics, Start, Update, timer, routine, tween or
// delayed call runs, and DeltaTime() and RealDeltaTime() are 0. Whatever waits — timers, tweens,
// routines' real-time waits — goes on from where it stood once the pause ends. Systems that live
// on the player's clock rather than the game's (the sound, which keeps the pause panel's clicks
// and the music going) get the frame's capped real time through PausedStep instead.
//
// Scenes: SetBuildList gives the builders; LoadScene(index) and ReloadScene() take effect at the
// end of the frame: every object of the old scene is destroyed (disable, then destroy steps), its
// timers and routines end, and the builder of the new scene runs. Static state survives a load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoundMethod.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace engine {

class Behaviour;
class Collider;

// Services of the engine layer that take part in the frame (pointer, physics, tweens, ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float dt) { (void)dt; }
    virtual void LateStep(float gameDt, float realDt) {
        (void)gameDt;
        (void)realDt;
    }
    // A frame while the engine is paused, with its real time (capped as a running frame's).
    virtual void PausedStep(float realDt) { (void)realDt; }
    // The scene is about to be torn down for a load, or the engine for good.
    virtual void SceneUnloading() {}
};

struct SceneDefinition {
    std::string name;
    std::function<void()> build;  // creates the scene's objects through CreateObject / Instantiate
};

class Engine {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameRealTime = 0.25f;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Without an Engine, prints a message and aborts (in release builds too).
    static Engine& Current();
    static bool HasCurrent();

    void Step(float realDt);

    // Time.
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return inPhysics_ ? kFixedDeltaTime : deltaTime_; }
    float RealDeltaTime() const { return realDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return frameCount_; }
    // While a Step of any engine runs: a number no other frame of this process is given (across
    // engines too); 0 outside Step. Work repeated within one frame uses it to know it already ran
    // in this very frame.
    static std::uint64_t SteppingFrame() { return steppingFrame_; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Objects.
    SceneObject& CreateObject(std::string_view name);
    SceneObject& Instantiate(const Template& recipe);
    SceneObject& Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation);
    SceneObject& Instantiate(const Template& recipe, Transform& parent);
    void Destroy(SceneObject& object);
    // Takes one component off its object at the end of the frame (disable, then destroy steps).
    void Destroy(Component& component);
    std::size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    // Search, among active objects, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects_) {
            if (!object->ActiveInHierarchy()) {
                continue;
            }
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // The first for which pred(T&) holds; nothing is gathered.
    template <class T, class Pred>
    T* FindObjectOfType(Pred pred) const {
        for (const auto& object : objects_) {
            if (!object->ActiveInHierarchy()) {
                continue;
            }
            T* found = object->GetComponent<T>();
            if (found != nullptr && pred(*found)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->ActiveInHierarchy()) {
                if (T* component = object->GetComponent<T>()) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // The first out.size() of them (or fewer) into out, without allocating; returns how many.
    std::size_t FindObjectsWithTag(std::string_view tag, std::span<SceneObject*> out) const;
    SceneObject* FindObjectWithTag(std::string_view tag) const;
    SceneObject* FindObject(std::string_view name) const;

    // Scenes.
    void SetBuildList(std::vector<SceneDefinition> scenes);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    int ActiveSceneIndex() const { return activeScene_; }
    // Loads at once; for the front end before its first frame, and for tests.
    void LoadSceneNow(int index);
    void LoadScene(int index);
    void ReloadScene() { LoadScene(activeScene_); }
    bool IsLoadPending() const { return pendingLoad_ >= 0; }

    void AddSystem(EngineSystem& system);

    // The engine's one service of class S (pointer, physics, tweens, ...), made on first use and
    // owned by the engine; its frame hooks run from then on, services in the order they were made.
    template <class S>
    S& Service() {
        const std::size_t id = ServiceId<S>();
        if (id >= services_.size()) {
            services_.resize(id + 1);
        }
        if (!services_[id]) {
            services_[id] = std::make_unique<S>();
            AddSystem(*services_[id]);
        }
        return static_cast<S&>(*services_[id]);
    }

    // Between BeginBuild and the matching EndBuild, new behaviours wait: their creation and enable
    // steps run at the outermost EndBuild, in creation order, with every field already set (as for
    // a scene or a template). Outside a build, AddComponent runs them at once, except inside a
    // creation or enable step: behaviours made there join the end of the queue being woken.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Calls OnTriggerStay(other) on every enabled behaviour of `target` (for the physics service).
    void SendTriggerStay(SceneObject& target, Collider& other);
    // The same calls through a list the physics service keeps: the behaviours of `target` that
    // may take them (CollectTriggerStayHandlers), valid while BehavioursVersion() is the one it
    // was collected at. When a call adds behaviours, the rest go as SendTriggerStay sends them.
    // Inline: a physics step makes about two of these a pair, most to a single handler.
    void SendTriggerStay(SceneObject& target, Collider& other,
                         std::span<Behaviour* const> handlers) {
        const std::uint64_t version = behavioursVersion_;
        for (Behaviour* behaviour : handlers) {
            if (behaviour->hasTriggerStay_ && behaviour->enabledCalled_ && !behaviour->destroyed_) {
                behaviour->OnTriggerStay(other);
                if (behavioursVersion_ != version) {
                    SendTriggerStayAfter(target, other, *behaviour);
                    return;
                }
            }
        }
    }
    void CollectTriggerStayHandlers(const SceneObject& target, SceneVector<Behaviour*>& out) const;
    // Changes with every behaviour added or forgotten.
    std::uint64_t BehavioursVersion() const { return behavioursVersion_; }

    // Re-evaluates enable and disable steps of an object's tree after a change of active flags,
    // enabled flags or parents.
    void RefreshActivation(SceneObject& object);

private:
    friend class Behaviour;
    friend class SceneObject;

    // SendTriggerStay from `target`'s component `first` on.
    void SendTriggerStayFrom(SceneObject& target, Collider& other, std::size_t first);
    // SendTriggerStay from the component after `last`'s on: the rest of a list's calls, once a
    // call added behaviours (maybe to this object).
    void SendTriggerStayAfter(SceneObject& target, Collider& other, const Behaviour& last);

    struct Timer {
        Behaviour* owner;
        std::weak_ptr<const char> life;
        BoundMethod<> method;
        double due;
        float period;  // < 0: once; 0: once per frame
        std::uint64_t order;
    };
    struct RunningRoutine {
        RoutineId id;
        Behaviour* owner;
        std::weak_ptr<const char> life;
        Routine routine;
        std::size_t next;
        double resumeAt;
        Clock clock;
        std::uint64_t waitFrame = 0;
    };

    void Register(Behaviour& behaviour);
    void Awaken(Behaviour& behaviour);
    void FlushPendingAwake();
    void RunPhysics();
    void RunStartsAndUpdates();
    void RunTimers();
    void RunRoutines();
    void RunRoutineSteps(RunningRoutine& running);
    // The end-of-frame destruction, in its steps.
    void DestroyPending();
    void DoomChildrenOfDoomed();
    // `trimmed`: the surviving objects that lose a component.
    void CollectDoomed(SceneVector<SceneObject*>& doomed, SceneVector<Component*>& doomedComponents,
                       SceneVector<SceneObject*>& trimmed) const;
    void RunDisableAndDestroySteps(const SceneVector<Component*>& doomedComponents);
    // DestroyPending's lists, kept for their capacity, in scene memory: a new peak takes no heap.
    SceneVector<SceneObject*> doomedObjects_;
    SceneVector<Component*> doomedComponents_;
    SceneVector<SceneObject*> trimmedObjects_;
    void ForgetDestroyedBehaviours();
    // `trimmed` null: every object is looked at.
    void RemoveDoomed(const SceneVector<SceneObject*>* trimmed, bool objectsGone);
    void FinishFrame();
    void UnloadScene();
    void DoLoad(int index);

    static Engine* current_;
    // Defined here, so that code built without the engine (the save fuzzer) still links.
    static inline std::uint64_t steppingFrame_ = 0;
    static inline std::uint64_t framesStepped_ = 0;

    template <class S>
    static std::size_t ServiceId() {
        static const std::size_t id = nextServiceId_++;
        return id;
    }
    static inline std::size_t nextServiceId_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> services_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;   // creation order
    std::uint64_t behavioursVersion_ = 0;  // changes with every behaviour added or forgotten
    // The started behaviours that may still have a fixed update, in creation order; made again
    // when the behaviours change or one has started (the waiting list shrank) since.
    std::vector<Behaviour*> fixedUpdaters_;
    std::uint64_t fixedUpdatersVersion_ = ~std::uint64_t{0};
    std::size_t fixedUpdatersWaiting_ = 0;  // pendingStart_'s length when the list was made
    // behaviours_ less those known to have no update when they joined it; made again only when
    // behaviours were forgotten, else the new ones are added at the end.
    std::vector<Behaviour*> updaters_;
    std::uint64_t updatersVersion_ = ~std::uint64_t{0};
    std::size_t updatersScanned_ = 0;  // of behaviours_, looked at for updaters_
    std::uint64_t forgotten_ = 0;      // changes whenever behaviours are forgotten
    std::uint64_t updatersForgotten_ = ~std::uint64_t{0};
    // Where in updaters_ those are that would update now; made again when activations_ moves.
    std::vector<std::uint32_t> updating_;
    std::uint64_t updatingVersion_ = ~std::uint64_t{0};
    // Changes whenever a behaviour that may have an update is enabled, disabled or started.
    std::uint64_t activations_ = 0;
    void NoteActivation(const Behaviour& behaviour);
    static bool WouldUpdate(const Behaviour& behaviour);
    bool startsReady_ = false;  // one may have joined pendingStart_ or been enabled since the walk
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> pendingAwake_;
    int buildDepth_ = 0;
    bool flushingAwake_ = false;
    bool destroyPending_ = false;
    bool objectsDoomed_ = false;       // an object was asked to go since its parents' last look
    std::uint64_t destroyRounds_ = 0;  // rounds of DestroyPending's loop, a nested one's too

    SceneVector<Timer> timers_;  // in scene memory: a new peak of timers in play takes no heap
    std::uint64_t timerOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    RoutineId nextRoutine_ = 1;
    RunningRoutine* runningRoutine_ = nullptr;  // moved out of routines_ while its steps run

    std::vector<EngineSystem*> systems_;
    std::vector<SceneDefinition> scenes_;
    int activeScene_ = -1;
    int pendingLoad_ = -1;

    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float realDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float physicsAccumulator_ = 0.0f;
    bool inPhysics_ = false;
    bool paused_ = false;
    std::uint64_t frameCount_ = 0;
};

// Builds objects as a scene does, for tests and tools: { engine::BuildScope build; ... }.
class BuildScope {
public:
    BuildScope() { Engine::Current().BeginBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    ~BuildScope() { Engine::Current().EndBuild(); }
};

// Shorthands for the current engine.
inline SceneObject& CreateObject(std::string_view name) {
    return Engine::Current().CreateObject(name);
}
inline SceneObject& Instantiate(const Template& recipe, const Vec3& position,
                                const Quat& rotation) {
    return Engine::Current().Instantiate(recipe, position, rotation);
}
inline SceneObject& Instantiate(const Template& recipe, Transform& parent) {
    return Engine::Current().Instantiate(recipe, parent);
}
inline void Destroy(SceneObject& object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

class Time {
public:
    static float DeltaTime() { return Engine::Current().DeltaTime(); }
    static float RealDeltaTime() { return Engine::Current().RealDeltaTime(); }
    static double GameTime() { return Engine::Current().GameTime(); }
    static double RealTime() { return Engine::Current().RealTime(); }
    static float TimeScale() { return Engine::Current().TimeScale(); }
    static void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
};

}  // namespace engine
