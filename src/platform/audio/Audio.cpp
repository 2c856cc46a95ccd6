/*
 * Connects a sound bank, a mixer and a sink for the current engine. The static calls look up the
 * service and change its state or its mixer; sound itself moves on only in Advance, which turns
 * elapsed seconds into whole frames and either renders them to the sink or skips them. The late
 * and the paused step both bring the mixer's pause state up to date, then advance.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

Audio& Audio::Current() {
    return Engine::Current().Service<Audio>();
}

void Audio::SetBank(const SoundBank* bank) {
    Audio& audio = Current();
    if (audio.bank_ != bank) {
        // Voices point into the old bank's buffers.
        audio.mixer_ = Mixer();
        // Ids of the old mixer mean nothing in the new one. Bus gains and switches were replaced
        // with it as well, so they are set after the bank.
        audio.music_ = 0;
        audio.musicSound_ = -1;
    }
    audio.bank_ = bank;
}

void Audio::SetSink(AudioSink* sink) {
    Current().sink_ = sink;
}

Mixer::VoiceId Audio::Play(int sound, float gain, float pitch) {
    Audio& audio = Current();
    const SoundBank::Entry* entry = audio.bank_ != nullptr ? audio.bank_->Find(sound) : nullptr;
    if (entry == nullptr) {
        return 0;
    }
    // A game sound played while the engine is paused waits from its first sample.
    audio.FollowPause();
    PlayOptions options;
    options.bus = entry->settings.bus;
    options.clock = entry->settings.clock;
    options.gain = gain * entry->settings.gain;
    options.pitch = pitch;
    options.maxVoices = entry->settings.maxVoices;
    options.ducksMusic = entry->settings.ducksMusic;
    return audio.mixer_.Play(entry->buffer, options);
}

void Audio::PlayMusic(int sound, float fadeInSeconds) {
    Audio& audio = Current();
    if (sound == audio.musicSound_ && audio.mixer_.IsPlaying(audio.music_)) {
        return;
    }
    const SoundBank::Entry* entry = audio.bank_ != nullptr ? audio.bank_->Find(sound) : nullptr;
    // Leaving before Stop lets the current music go on when the id is unknown or there is no bank.
    if (entry == nullptr) {
        return;
    }
    audio.mixer_.Stop(audio.music_, kMusicChangeSeconds);
    PlayOptions options;
    options.bus = entry->settings.bus;
    options.clock = entry->settings.clock;
    options.gain = entry->settings.gain;
    options.loop = true;
    options.fadeIn = fadeInSeconds;
    options.maxVoices = 1;
    audio.music_ = audio.mixer_.Play(entry->buffer, options);
    audio.musicSound_ = sound;
}

void Audio::StopMusic(float fadeOutSeconds) {
    Audio& audio = Current();
    audio.mixer_.Stop(audio.music_, fadeOutSeconds);
    audio.music_ = 0;
    audio.musicSound_ = -1;
}

void Audio::SetEffectsOn(bool on) {
    Current().mixer_.SetBusEnabled(Bus::Effects, on);
}

bool Audio::EffectsOn() {
    return Current().mixer_.BusEnabled(Bus::Effects);
}

void Audio::SetMusicOn(bool on) {
    Current().mixer_.SetBusEnabled(Bus::Music, on);
}

bool Audio::MusicOn() {
    return Current().mixer_.BusEnabled(Bus::Music);
}

void Audio::SetGamePaused(bool paused) {
    Audio& audio = Current();
    // Kept apart from the engine's pause, which FollowPause combines with it before either step
    // mixes.
    audio.gamePaused_ = paused;
    audio.mixer_.SetGameClockPaused(paused);
}

Mixer& Audio::GetMixer() {
    return Current().mixer_;
}

std::int64_t Audio::FramesRendered() {
    return Current().frames_;
}

void Audio::Advance(double seconds) {
    // Written as a negated test so that NaN is turned away too; it would otherwise stay in carry_
    // for good.
    if (!(seconds > 0.0)) {
        return;
    }
    // At 48 kHz, 0.01001 s is 480.48 frames: 480 are advanced now and 0.48 waits for the next
    // call, so rounding does not make the mix drift.
    carry_ += seconds * Mixer::kSampleRate;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    auto left = static_cast<std::int64_t>(whole);
    frames_ += left;
    const bool listening = sink_ != nullptr && sink_->Listens();
    while (left > 0) {
        // chunk_ holds kChunkFrames at most, so 3000 frames go out as 1024, 1024 and 952.
        const int count = static_cast<int>(std::min<std::int64_t>(left, kChunkFrames));
        if (listening) {
            mixer_.Render(chunk_, count);
            sink_->Write(chunk_, count);
        } else {
            mixer_.Skip(count);
        }
        left -= count;
    }
}

void Audio::FollowPause() {
    mixer_.SetGameClockPaused(gamePaused_ || Engine::Current().Paused());
}

void Audio::LateStep(float gameDt, float realDt) {
    (void)gameDt;
    FollowPause();
    Advance(realDt);
}

void Audio::PausedStep(float realDt) {
    FollowPause();
    Advance(realDt);
}

}  // namespace engine
