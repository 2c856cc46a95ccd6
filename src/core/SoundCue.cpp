/*
 * Each form hands Broadcast the address of a local, so a listener must copy whatever it wants to
 * keep.
 */
#include "core/SoundCue.h"

#include "core/EventManager.h"

void SoundCue::Play(Sound sound) {
    EventManager::Broadcast(GameEvent::OnPlaySound, const_cast<Sound*>(&sound));
}

void SoundCue::Play(Sound sound, float volume, float pitch) {
    const SoundCue cue{sound, volume, pitch};
    EventManager::Broadcast(GameEvent::OnPlaySoundVolume, const_cast<SoundCue*>(&cue));
}
