#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Borrowed.h"

namespace engine {

void Engine::NoteActivation(const Behaviour& behaviour) {
    if (behaviour.hasUpdate_) {
        ++activations_;
    }
}

bool Engine::WouldUpdate(const Behaviour& behaviour) {
    return behaviour.hasUpdate_ && behaviour.started_ && behaviour.enabledCalled_ &&
           !behaviour.destroyed_;
}

Engine* Engine::current_ = nullptr;

Engine::Engine() {
    if (current_ != nullptr) {
        std::fprintf(stderr, "engine: only one Engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
}

Engine::~Engine() {
    UnloadScene();
    systems_.clear();
    services_.clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    // Not an assert: release builds drop those, and a call without an engine must not become a
    // wild read.
    if (current_ == nullptr) {
        std::fprintf(stderr, "engine: no Engine exists\n");
        std::abort();
    }
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

SceneObject& Engine::CreateObject(std::string_view name) {
    objects_.push_back(std::make_unique<SceneObject>(name));
    return *objects_.back();
}

SceneObject& Engine::Instantiate(const Template& recipe) {
    ++buildDepth_;
    SceneObject& root = CreateObject(recipe.name);
    root.name_.append("(Clone)");
    if (recipe.build) {
        recipe.build(root);
    }
    --buildDepth_;
    FlushPendingAwake();  // no-op inside the placing overloads, which flush once placed
    return root;
}

SceneObject& Engine::Instantiate(const Template& recipe, const Vec3& position,
                                 const Quat& rotation) {
    ++buildDepth_;
    SceneObject& root = Instantiate(recipe);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    --buildDepth_;
    FlushPendingAwake();
    return root;
}

SceneObject& Engine::Instantiate(const Template& recipe, Transform& parent) {
    ++buildDepth_;
    SceneObject& root = Instantiate(recipe);
    // The recipe's values are local to the new parent.
    root.GetTransform().SetParent(&parent, false);
    --buildDepth_;
    FlushPendingAwake();
    return root;
}

void Engine::Register(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    ++behavioursVersion_;
    pendingAwake_.push_back(&behaviour);
    FlushPendingAwake();
}

void Engine::EndBuild() {
    --buildDepth_;
    FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    // A flush from inside a creation or enable step (a behaviour added or a template instantiated
    // there) must not start on the queue itself: it would run the waiting behaviours before the
    // current one has finished its own steps.
    if (buildDepth_ > 0 || flushingAwake_) {
        return;
    }
    flushingAwake_ = true;
    // Awake may create more behaviours; they join the end of the list and are handled here too.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Awaken(*pendingAwake_[i]);
    }
    pendingAwake_.clear();
    flushingAwake_ = false;
}

void Engine::Awaken(Behaviour& behaviour) {
    if (behaviour.awoken_ || behaviour.destroyed_) {
        return;
    }
    behaviour.awoken_ = true;
    behaviour.Awake();
    pendingStart_.push_back(&behaviour);
    startsReady_ = true;
    if (!behaviour.destroyed_ && behaviour.enabled_ && behaviour.Object().ActiveInHierarchy() &&
        !behaviour.enabledCalled_) {
        behaviour.enabledCalled_ = true;
        NoteActivation(behaviour);
        behaviour.OnEnable();
    }
}

void Engine::RefreshActivation(SceneObject& object) {
    const bool active = object.ActiveInHierarchy();
    for (const auto& component : object.components_) {
        Behaviour* behaviour = component->behaviour_;
        if (behaviour == nullptr || !behaviour->awoken_ || behaviour->destroyed_) {
            continue;
        }
        const bool want = active && behaviour->enabled_;
        if (want && !behaviour->enabledCalled_) {
            behaviour->enabledCalled_ = true;
            startsReady_ = true;
            NoteActivation(*behaviour);
            behaviour->OnEnable();
        } else if (!want && behaviour->enabledCalled_) {
            behaviour->enabledCalled_ = false;
            NoteActivation(*behaviour);
            behaviour->OnDisable();
        }
    }
    // Copy: a handler may re-parent children while we walk them.
    const Transform::ChildList children = object.GetTransform().Children();
    for (Transform* child : children) {
        RefreshActivation(child->Object());
    }
}

void Engine::SendTriggerStay(SceneObject& target, Collider& other) {
    SendTriggerStayFrom(target, other, 0);
}

void Engine::SendTriggerStayFrom(SceneObject& target, Collider& other, std::size_t first) {
    // By index: a handler may add components.
    for (std::size_t i = first; i < target.components_.size(); ++i) {
        Behaviour* behaviour = target.components_[i]->behaviour_;
        if (behaviour != nullptr && behaviour->hasTriggerStay_ && behaviour->enabledCalled_ &&
            !behaviour->destroyed_) {
            behaviour->OnTriggerStay(other);
        }
    }
}

void Engine::CollectTriggerStayHandlers(const SceneObject& target,
                                        SceneVector<Behaviour*>& out) const {
    // Left out: those that showed they have no trigger-stay call (that never changes back) and
    // the destroyed; the others are checked again at each call.
    for (const auto& component : target.components_) {
        Behaviour* behaviour = component->behaviour_;
        if (behaviour != nullptr && behaviour->hasTriggerStay_ && !behaviour->destroyed_) {
            out.push_back(behaviour);
        }
    }
}

void Engine::SendTriggerStayAfter(SceneObject& target, Collider& other, const Behaviour& last) {
    const auto& components = target.components_;
    std::size_t at = 0;
    while (components[at]->behaviour_ != &last) {
        ++at;
    }
    SendTriggerStayFrom(target, other, at + 1);
}

void Engine::Destroy(SceneObject& object) {
    object.destroyRequested_ = true;
    objectsDoomed_ = true;
    destroyPending_ = true;
}

void Engine::Destroy(Component& component) {
    component.destroyRequested_ = true;
    destroyPending_ = true;
}

void Engine::DestroyPending() {
    // Destroy steps may ask for more destruction; keep going until none is asked for.
    // The working lists keep their capacity from one destruction to the next (borrowed while in
    // use, so a destroy step that destroys again gets lists of its own).
    Borrowed doomed(doomedObjects_);
    Borrowed doomedComponents(doomedComponents_);
    Borrowed trimmed(trimmedObjects_);
    while (destroyPending_) {
        destroyPending_ = false;
        // With only components asked to go, no object is doomed and so no child through one.
        if (objectsDoomed_) {
            objectsDoomed_ = false;
            DoomChildrenOfDoomed();
        }
        doomed->clear();
        doomedComponents->clear();
        trimmed->clear();
        const std::uint64_t round = ++destroyRounds_;
        CollectDoomed(*doomed, *doomedComponents, *trimmed);
        RunDisableAndDestroySteps(*doomedComponents);
        for (SceneObject* object : *doomed) {
            object->life_.reset();
            object->GetTransform().DetachFromParent();
        }
        ForgetDestroyedBehaviours();
        // Only what this round collected goes now: what its destroy steps asked for waits for
        // the next round and its own steps. After a destruction nested in those steps (a scene
        // unloaded) every object is looked at.
        const bool nested = round != destroyRounds_;
        RemoveDoomed(nested ? nullptr : &*trimmed, !doomed->empty() || nested);
    }
}

void Engine::DoomChildrenOfDoomed() {
    // An object goes with its parent.
    for (const auto& object : objects_) {
        for (const Transform* t = object->GetTransform().Parent(); t != nullptr; t = t->Parent()) {
            if (t->Object().destroyRequested_) {
                object->destroyRequested_ = true;
                break;
            }
        }
    }
}

void Engine::CollectDoomed(SceneVector<SceneObject*>& doomed,
                           SceneVector<Component*>& doomedComponents,
                           SceneVector<SceneObject*>& trimmed) const {
    for (const auto& object : objects_) {
        bool loses = false;
        for (const auto& component : object->components_) {
            if (object->destroyRequested_ || component->destroyRequested_) {
                component->destroyRequested_ = true;
                doomedComponents.push_back(component.get());
                loses = true;
            }
        }
        if (object->destroyRequested_) {
            doomed.push_back(object.get());
        } else if (loses) {
            trimmed.push_back(object.get());
        }
    }
}

void Engine::RunDisableAndDestroySteps(const SceneVector<Component*>& doomedComponents) {
    // Every disable step first, then every destroy step: a destroy step finds the others already
    // disabled.
    for (Component* component : doomedComponents) {
        Behaviour* behaviour = component->behaviour_;
        if (behaviour != nullptr && behaviour->enabledCalled_) {
            behaviour->enabledCalled_ = false;
            NoteActivation(*behaviour);
            behaviour->OnDisable();
        }
    }
    for (Component* component : doomedComponents) {
        Behaviour* behaviour = component->behaviour_;
        if (behaviour != nullptr && !behaviour->destroyed_) {
            behaviour->destroyed_ = true;
            if (behaviour->awoken_) {
                behaviour->OnDestroy();
            }
        }
        component->life_.reset();
    }
}

void Engine::ForgetDestroyedBehaviours() {
    auto gone = [](Behaviour* b) { return b->destroyed_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone),
                      behaviours_.end());
    ++behavioursVersion_;
    ++forgotten_;
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone),
                        pendingAwake_.end());
    // Timers and routines of a destroyed owner lose it; their next run drops them.
    for (Timer& timer : timers_) {
        if (timer.life.expired()) {
            timer.owner = nullptr;
        }
    }
    for (RunningRoutine& running : routines_) {
        if (running.life.expired()) {
            running.owner = nullptr;
        }
    }
}

void Engine::RemoveDoomed(const SceneVector<SceneObject*>* trimmed, bool objectsGone) {
    const auto trim = [](SceneObject& object) {
        auto& components = object.components_;
        const auto gone = std::remove_if(components.begin(), components.end(),
                                         [](const auto& c) { return c->life_ == nullptr; });
        if (gone != components.end()) {
            components.erase(gone, components.end());
            object.lookups_.clear();
        }
    };
    if (trimmed != nullptr) {
        for (SceneObject* object : *trimmed) {
            trim(*object);
        }
    } else {
        for (const auto& object : objects_) {
            if (!object->destroyRequested_) {
                trim(*object);
            }
        }
    }
    // Children of a doomed parent are doomed too, so no survivor points at a freed object.
    if (objectsGone) {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return o->life_ == nullptr; }),
                       objects_.end());
    }
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::size_t Engine::FindObjectsWithTag(std::string_view tag, std::span<SceneObject*> out) const {
    std::size_t count = 0;
    for (const auto& object : objects_) {
        if (count == out.size()) {
            break;
        }
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) {
            out[count++] = object.get();
        }
    }
    return count;
}

SceneObject* Engine::FindObjectWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame

// Systems are walked by index: a service made on first use inside a hook (a button's click making
// the first tween) joins the list while it is being walked.
void Engine::Step(float realDt) {
    // Marks the frame for as long as it runs, however Step returns.
    struct FrameMark {
        std::uint64_t outer = steppingFrame_;
        FrameMark() { steppingFrame_ = ++framesStepped_; }
        ~FrameMark() { steppingFrame_ = outer; }
        FrameMark(const FrameMark&) = delete;
        FrameMark& operator=(const FrameMark&) = delete;
    } mark;
    if (!(realDt >= 0.0f)) {
        realDt = 0.0f;
    }
    realDt = std::min(realDt, kMaxFrameRealTime);
    if (paused_) {
        ++frameCount_;
        realDeltaTime_ = 0.0f;
        deltaTime_ = 0.0f;
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->BeginFrame();
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->PausedStep(realDt);
        }
        FinishFrame();
        return;
    }
    ++frameCount_;
    realDeltaTime_ = realDt;
    deltaTime_ = realDt * timeScale_;
    realTime_ += realDt;

    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->BeginFrame();
    }
    RunPhysics();
    gameTime_ += deltaTime_;
    RunStartsAndUpdates();
    RunTimers();
    RunRoutines();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->LateStep(deltaTime_, realDeltaTime_);
    }
    FinishFrame();
}

void Engine::FinishFrame() {
    DestroyPending();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        DoLoad(index);
    }
}

void Engine::RunPhysics() {
    physicsAccumulator_ += deltaTime_;
    // A small tolerance keeps a frame of exactly n steps from losing one to rounding.
    while (physicsAccumulator_ >= kFixedDeltaTime * 0.9999f) {
        physicsAccumulator_ -= kFixedDeltaTime;
        inPhysics_ = true;
        // Only those that may have a fixed update of their own, in creation order; the list is
        // made again between steps, never during one (those made in a step's calls join the next
        // one). Only a start lets a behaviour in, and starts happen between frames: each takes
        // the behaviour off the waiting list, which grows only with new behaviours. Those that
        // are disabled or turn out to have none stay in the list and are passed over.
        if (fixedUpdatersVersion_ != behavioursVersion_ ||
            fixedUpdatersWaiting_ != pendingStart_.size()) {
            fixedUpdaters_.clear();
            for (Behaviour* behaviour : behaviours_) {
                if (behaviour->hasFixedUpdate_ && behaviour->started_) {
                    fixedUpdaters_.push_back(behaviour);
                }
            }
            fixedUpdatersVersion_ = behavioursVersion_;
            fixedUpdatersWaiting_ = pendingStart_.size();
        }
        const std::size_t count = fixedUpdaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = fixedUpdaters_[i];
            if (behaviour->hasFixedUpdate_ && behaviour->started_ && behaviour->enabledCalled_ &&
                !behaviour->destroyed_) {
                behaviour->FixedUpdate();
            }
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->PhysicsStep(kFixedDeltaTime);
        }
        inPhysics_ = false;
    }
    if (physicsAccumulator_ < 0.0f) {
        physicsAccumulator_ = 0.0f;
    }
}

void Engine::RunStartsAndUpdates() {
    // Starts: those created before this frame that are enabled and active now; the others wait.
    // Only a behaviour joining the list or being enabled can make one ready, so the walk is left
    // out while neither happened since the last one.
    if (startsReady_) {
        startsReady_ = false;
        const std::size_t startCount = pendingStart_.size();
        for (std::size_t i = 0; i < startCount && i < pendingStart_.size(); ++i) {
            Behaviour* behaviour = pendingStart_[i];
            if (behaviour != nullptr && !behaviour->started_ && behaviour->enabledCalled_ &&
                !behaviour->destroyed_) {
                behaviour->started_ = true;
                NoteActivation(*behaviour);
                pendingStart_[i] = nullptr;
                behaviour->Start();
            }
        }
        pendingStart_.erase(
            std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                           [](Behaviour* b) { return b == nullptr || b->started_; }),
            pendingStart_.end());
    }

    // Only those that may have an update of their own, in creation order, as for the fixed
    // updates: those made during the updates join the next frame's.
    // Behaviours only added since: the new ones join the end (in creation order). Some kept
    // may have shown they have no update meanwhile; they are passed over as the disabled are.
    if (updatersVersion_ != behavioursVersion_) {
        if (updatersForgotten_ != forgotten_) {
            updaters_.clear();
            updatersScanned_ = 0;
            updatersForgotten_ = forgotten_;
            updatingVersion_ = ~std::uint64_t{0};
        }
        for (std::size_t i = updatersScanned_; i < behaviours_.size(); ++i) {
            if (behaviours_[i]->hasUpdate_) {
                updaters_.push_back(behaviours_[i]);
            }
        }
        updatersScanned_ = behaviours_.size();
        updatersVersion_ = behavioursVersion_;
    }
    // Of those, the ones that would run now, made again after any enable, disable or start of
    // one of them: most frames walk only these.
    if (updatingVersion_ != activations_) {
        updating_.clear();
        for (std::size_t i = 0; i < updaters_.size(); ++i) {
            if (WouldUpdate(*updaters_[i])) {
                updating_.push_back(static_cast<std::uint32_t>(i));
            }
        }
        updatingVersion_ = activations_;
    }
    // An update that enables, disables or starts one changes who runs after it: the plain walk
    // over every updater takes over from there, as if it had walked from the first.
    const std::uint64_t activations = activations_;
    for (const std::uint32_t at : updating_) {
        Behaviour* behaviour = updaters_[at];
        if (WouldUpdate(*behaviour)) {
            behaviour->Update();
        }
        if (activations_ != activations) {
            const std::size_t count = updaters_.size();
            for (std::size_t i = at + 1; i < count; ++i) {
                if (WouldUpdate(*updaters_[i])) {
                    updaters_[i]->Update();
                }
            }
            return;
        }
    }
}

void Engine::RunTimers() {
    const double now = gameTime_;
    // Timers scheduled by the calls below wait for the next frame; otherwise a method that
    // re-invokes itself with no delay would never let the stage end.
    const std::uint64_t scheduledBefore = timerOrder_;
    for (;;) {
        // The earliest due timer; a handful exist, so a scan beats a heap here.
        Timer* next = nullptr;
        for (Timer& timer : timers_) {
            if (timer.owner == nullptr || timer.due > now || timer.order >= scheduledBefore) {
                continue;
            }
            if (next == nullptr || timer.due < next->due ||
                (timer.due == next->due && timer.order < next->order)) {
                next = &timer;
            }
        }
        if (next == nullptr) {
            break;
        }
        const BoundMethod<> method = next->method;
        if (next->life.expired()) {
            next->owner = nullptr;
            continue;
        }
        if (next->period < 0.0f) {
            next->owner = nullptr;
        } else if (next->period == 0.0f) {
            next->due = now + 1e-9;  // once per frame
        } else {
            next->due += static_cast<double>(next->period);
        }
        method();  // may add timers: `next` is not used past this point
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.owner == nullptr; }),
                  timers_.end());
}

void Engine::RunRoutineSteps(RunningRoutine& running) {
    auto& steps = running.routine.steps_;
    while (running.next < steps.size()) {
        Routine::Step& step = steps[running.next];
        if (!step.action) {
            running.clock = step.clock;
            const double now = step.clock == Clock::Real ? realTime_ : gameTime_;
            running.resumeAt = now + static_cast<double>(step.seconds);
            running.waitFrame = frameCount_;
            ++running.next;
            return;
        }
        ++running.next;
        step.action();
        if (running.owner == nullptr || running.life.expired()) {
            running.next = steps.size();
            return;
        }
    }
}

void Engine::RunRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].owner == nullptr) {
            continue;
        }
        if (routines_[i].life.expired()) {
            routines_[i].owner = nullptr;
            continue;
        }
        const double now = routines_[i].clock == Clock::Real ? realTime_ : gameTime_;
        // A wait that began in this frame ends in a later one, even a wait of 0.
        if (frameCount_ <= routines_[i].waitFrame || now < routines_[i].resumeAt) {
            continue;
        }
        // Moved out while it runs: its steps may start routines, which grows the list.
        RunningRoutine running = std::move(routines_[i]);
        routines_[i].owner = nullptr;
        runningRoutine_ = &running;
        RunRoutineSteps(running);
        runningRoutine_ = nullptr;
        if (running.owner != nullptr && running.next < running.routine.steps_.size()) {
            routines_[i] = std::move(running);
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& r) { return r.owner == nullptr; }),
                    routines_.end());
}

// ---------------------------------------------------------------------------------------------
// Scenes and systems

void Engine::SetBuildList(std::vector<SceneDefinition> scenes) {
    scenes_ = std::move(scenes);
}

void Engine::LoadScene(int index) {
    if (index >= 0 && index < SceneCount()) {
        pendingLoad_ = index;
    }
}

void Engine::LoadSceneNow(int index) {
    if (index >= 0 && index < SceneCount()) {
        pendingLoad_ = -1;
        DoLoad(index);
    }
}

void Engine::UnloadScene() {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->SceneUnloading();
    }
    for (const auto& object : objects_) {
        object->destroyRequested_ = true;
    }
    objectsDoomed_ = true;
    destroyPending_ = true;
    DestroyPending();
    timers_.clear();
    routines_.clear();
}

void Engine::DoLoad(int index) {
    UnloadScene();
    activeScene_ = index;
    ++buildDepth_;
    if (scenes_[static_cast<std::size_t>(index)].build) {
        scenes_[static_cast<std::size_t>(index)].build();
    }
    --buildDepth_;
    FlushPendingAwake();
    // Fresh room for what the scene makes while it plays.
    SceneMemory::Reserve(SceneMemory::kReserveBytes);
}

void Engine::AddSystem(EngineSystem& system) {
    systems_.push_back(&system);
}

}  // namespace engine
