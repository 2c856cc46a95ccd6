// GameEvent: the kinds of event that behaviours send each other through EventManager.
//
// The values are fixed (OnStart is 0, then one up in the order below) so that an event kind reads
// the same in logs and tests from one build to the next. OnStart is reserved: nothing sends or
// listens to it. OnPlaySound and OnPlaySoundVolume carry the game's sound cues (SoundCue.h).
#pragma once

#include <cstdint>

enum class GameEvent : std::int32_t {
    OnStart = 0,
    OnSetSlotBaggage,
    OnBaggageReceiving,
    OnWin,
    OnLose,
    OnJoker,
    OnPlaySound,
    OnPlaySoundVolume
};
