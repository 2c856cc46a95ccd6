/*
 * Keeps an animator's named flags in two separate lists and runs its playback clock. Setters go
 * through Store, which adds an entry the first time a name is seen; reads go through Find, a
 * linear search, and take a name without an entry as false. Entries are not removed here, so a
 * list grows with its distinct names.
 */
#include "platform/animation/Animator.h"

#include "platform/Engine.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* found = Find(bools_, name);
    return found != nullptr && found->value;
}

void Animator::SetTrigger(std::string_view name) {
    Store(triggers_, name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* found = Find(triggers_, name)) {
        found->value = false;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* found = Find(triggers_, name);
    return found != nullptr && found->value;
}

// Tests and lowers in one call, so when two callers ask after one raise, only the first gets true.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* found = Find(triggers_, name);
    if (found == nullptr || !found->value) {
        return false;
    }
    found->value = false;
    return true;
}

void Animator::Update() {
    playbackTime_ += static_cast<double>(Time::DeltaTime()) * static_cast<double>(speed_);
}

Animator::Parameter* Animator::Find(ParameterList& list, std::string_view name) {
    for (Parameter& parameter : list) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(const ParameterList& list, std::string_view name) {
    for (const Parameter& parameter : list) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// Looking before adding keeps names unique within a list. Adding may move the entries, so a
// pointer from Find holds only until then.
void Animator::Store(ParameterList& list, std::string_view name, bool value) {
    if (Parameter* found = Find(list, name)) {
        found->value = value;
    } else {
        list.push_back({std::string(name), value});
    }
}

}  // namespace engine
