// Sequence: a tween that plays other tweens on one timeline.
//
//     Sequence pulse = Sequence::Create();
//     pulse.Append(Tween::Scale(transform, 1.1f, 1.0f)).PrependInterval(0.5f);
//     pulse.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//
// Building: Append puts a tween after everything so far; Join starts it together with the last
// appended (or joined) one; AppendInterval adds a pause at the end; PrependInterval adds a pause
// at the head and moves everything already there back by it. A sequence is built in the frame it
// is made in, before it first steps; a tween can be added while it has not yet stepped and
// belongs to no sequence (otherwise the call does nothing). Added tweens no longer run on their
// own: the sequence drives them.
//
// What a sequence promises, beyond Tween.h:
// - Its layout is fixed when it starts (after its own delay), from its children's settings then:
//   a child takes its delay plus its duration times its loops, a child looping forever counts as
//   one pass. A child's own easing and loops apply inside its slot; its clock setting is ignored.
// - A pass is the whole timeline, pauses included; the sequence's easing (OutQuad unless set)
//   maps the time of each pass onto its playhead, and an easing that overshoots is held at the
//   ends of the timeline. Loops as in Tween.h, except that Incremental plays like Restart. In a
//   Restart loop the children snap back to their start values; in a Yoyo loop odd passes play
//   the timeline backwards, so a pause at the head is held twice between pulses.
// - A child reads its start value when the playhead first reaches it. When the playhead moves
//   forward, children are updated in timeline order, backwards in reverse order, so where two
//   children drive the same value the one nearer the playhead wins. A child's OnUpdate runs when
//   its value moves, its OnComplete whenever the playhead passes its end moving forward.
// - A sequence with children ends silently once every one of them has ended (killed, or its
//   target destroyed); one made of pauses only runs its course.
#pragma once

#include "platform/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    friend class TweenSystem;
    Sequence(std::uint32_t index, std::uint64_t id) : Tween(index, id) {}
};

}  // namespace engine
