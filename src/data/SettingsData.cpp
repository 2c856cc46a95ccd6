/*
 * Pushes the three stored choices into the audio and haptics services, unconditionally.
 */
#include "data/SettingsData.h"

#include "platform/audio/Audio.h"
#include "platform/input/Haptics.h"

void SettingsData::Apply() const {
    engine::Audio::SetEffectsOn(effectsOn);
    engine::Audio::SetMusicOn(musicOn);
    engine::Haptics::SetEnabled(vibrationOn);
}
