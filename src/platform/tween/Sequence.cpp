/*
 * Builds a sequence by writing to its record in the current TweenSystem. Create makes a record
 * with no target and no duration of its own; the building calls then add entries to it, one for
 * each tween or pause. Each of them looks its handle up first, so on an ended sequence nothing
 * happens and the chain goes on.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    TweenSystem& system = TweenSystem::Current();
    const TweenSystem::Slot slot = system.Create(TweenSystem::Kind::Sequence, nullptr, 0.0f);
    return Sequence(slot.index, slot.id);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenSystem::Lookup(index_, id_) != nullptr) {
        // The result is dropped: a tween that Adopt refuses stays as it was, and the chain goes
        // on.
        TweenSystem::Current().Adopt({index_, id_}, {tween.index_, tween.id_},
                                     TweenSystem::Placement::Append);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenSystem::Lookup(index_, id_) != nullptr) {
        TweenSystem::Current().Adopt({index_, id_}, {tween.index_, tween.id_},
                                     TweenSystem::Placement::Join);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem::Lookup(index_, id_) != nullptr) {
        TweenSystem::Current().AddInterval({index_, id_}, TweenSystem::Placement::AppendInterval,
                                           seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenSystem::Lookup(index_, id_) != nullptr) {
        TweenSystem::Current().AddInterval({index_, id_}, TweenSystem::Placement::PrependInterval,
                                           seconds);
    }
    return *this;
}

}  // namespace engine
