// InstanceManager<T>: base of the behaviours of which a scene holds exactly one (the managers).
//
// Instance() finds the scene's one active T lazily and caches it in a static slot per class. The
// slot outlives scene loads, but a destroyed object reads as nothing, so the first access in a new
// scene finds the new object. A search that finds nothing is repeated at the next access. With
// several objects of one class, the first in creation order is found and kept while it exists.
// Nothing registers itself and duplicates are not detected.
//
// The callers do not test the result: every scene holds one object of each manager its behaviours
// use. A cached access costs a slot read and an O(1) existence test.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Ref.h"

template <class T>
class InstanceManager : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* cached = instance.Get()) {
            return cached;
        }
        instance = engine::Engine::Current().FindObjectOfType<T>();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};
