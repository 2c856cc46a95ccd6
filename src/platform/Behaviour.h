// Behaviour: a component with an enabled flag, a lifecycle and timed calls of its own methods.
//
// Lifecycle (called by the engine, never by the game):
//   Awake      once, when the behaviour is created (for a scene or a template, once the whole tree
//              has been built, object by object in creation order);
//   OnEnable   right after Awake if the behaviour is enabled and its object active, and whenever it
//              becomes both later;
//   Start      once, before its first Update, in the frame after it was created (all Awake and
//              OnEnable steps of a loading scene come before any Start);
//   Update     every frame while enabled and active;  FixedUpdate  every physics step, likewise;
//   OnDisable  whenever it stops being enabled and active, and before OnDestroy;
//   OnDestroy  when its object is destroyed (at the end of the frame of the Destroy call).
//
// Timed calls run on game time and end with the behaviour's object:
//   Invoke(&T::Method, delay), InvokeRepeating(&T::Method, first, period), CancelInvoke.
// A repeating call that falls behind (a frame longer than its period) fires once per elapsed
// period, in time order, all within that frame; its due times stay on the grid first + k * period,
// so it never drifts. A period of 0 or less fires once per frame. A call scheduled from inside a
// timed call runs in a later frame at the earliest, so a method that re-invokes itself with no
// delay runs once a frame. Calls keep running while the behaviour is disabled or its object
// inactive, as timers do.
#pragma once

#include "platform/BoundMethod.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {

class Collider;

using RoutineId = unsigned long long;

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledCalled_; }

    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        AddTimer(BoundMethod<>(static_cast<T*>(this), method), delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float first, float period) {
        AddTimer(BoundMethod<>(static_cast<T*>(this), method), first,
                 period > 0.0f ? period : 0.0f);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelTimers(BoundMethod<>(static_cast<T*>(this), method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasTimer(BoundMethod<>(static_cast<T*>(const_cast<Behaviour*>(this)), method));
    }
    void CancelInvoke();

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame and per-step calls do nothing but note that the
    // behaviour has none of its own: the engine then stops calling it (a frame walks only the
    // behaviours that do something). An override should not call them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void FixedUpdate() { hasFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerStay(Collider& other) {
        (void)other;
        hasTriggerStay_ = false;
    }

private:
    friend class Engine;
    void AddTimer(const BoundMethod<>& method, float delay, float period);
    void CancelTimers(const BoundMethod<>& method);
    bool HasTimer(const BoundMethod<>& method) const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool hasUpdate_ = true;  // until the base version runs
    bool hasFixedUpdate_ = true;
    bool hasTriggerStay_ = true;
};

}  // namespace engine
