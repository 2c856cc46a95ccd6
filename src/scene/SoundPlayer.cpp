/*
 * Turns game events into calls on GameSounds while enabled, with OnDisable removing the same four
 * handlers that OnEnable adds. Both cue handlers unpack their payload and go through Play, where a
 * merge has its pitch raised; win, lose and button sounds go straight to GameSounds.
 */
#include "scene/SoundPlayer.h"

#include "core/EventManager.h"
#include "core/SoundCue.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "scene/GameSounds.h"

void SoundPlayer::OnEnable() {
    EventManager::AddHandler(GameEvent::OnPlaySound, this, &SoundPlayer::OnPlaySound);
    EventManager::AddHandler(GameEvent::OnPlaySoundVolume, this, &SoundPlayer::OnPlaySoundVolume);
    EventManager::AddHandler(GameEvent::OnWin, this, &SoundPlayer::OnWin);
    EventManager::AddHandler(GameEvent::OnLose, this, &SoundPlayer::OnLose);
}

void SoundPlayer::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnPlaySound, this, &SoundPlayer::OnPlaySound);
    EventManager::RemoveHandler(GameEvent::OnPlaySoundVolume, this,
                                &SoundPlayer::OnPlaySoundVolume);
    EventManager::RemoveHandler(GameEvent::OnWin, this, &SoundPlayer::OnWin);
    EventManager::RemoveHandler(GameEvent::OnLose, this, &SoundPlayer::OnLose);
}

void SoundPlayer::Start() {
    for (engine::Button* button : engine::Button::All()) {
        if (button->IsAttached()) {
            button->AddListener(this, &SoundPlayer::OnButtonClick);
        }
    }
    GameSounds::StartMusic();
}

void SoundPlayer::Play(Sound sound, float volume, float pitch) {
    if (sound == Sound::Merge) {
        const double now = engine::Engine::Current().GameTime();
        // The gap runs from the previous merge, not from the start of the run: merges at 10, 12.5
        // and 16 s give combo 0, 1 and 0, as the last gap is 3.5 s.
        combo_ = now - lastMerge_ <= kComboSeconds ? combo_ + 1 : 0;
        lastMerge_ = now;
        pitch *= GameSounds::ComboPitch(combo_);
    }
    GameSounds::Play(sound, volume, pitch);
}

// The cast is unchecked, so a sender of this event must pass a Sound and keep it alive during the
// call.
void SoundPlayer::OnPlaySound(void* sound) {
    Play(*static_cast<const Sound*>(sound), 1.0f, 1.0f);
}

void SoundPlayer::OnPlaySoundVolume(void* cue) {
    const auto& asked = *static_cast<const SoundCue*>(cue);
    Play(asked.sound, asked.volume, asked.pitch);
}

void SoundPlayer::OnWin() {
    if (!jinglePlayed_) {
        jinglePlayed_ = true;
        GameSounds::Play(Sound::WinJingle);
    }
}

void SoundPlayer::OnLose() {
    const double now = engine::Engine::Current().RealTime();
    // lastSting_ moves only when a sting plays, so steady OnLose events still sound one about
    // every three seconds.
    if (now - lastSting_ >= kStingGapSeconds) {
        lastSting_ = now;
        GameSounds::Play(Sound::LoseSting);
    }
}

void SoundPlayer::OnButtonClick() {
    GameSounds::Play(Sound::ButtonClick);
}
