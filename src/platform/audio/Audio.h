// Audio: the engine's sound service. Plays the sounds of a bank through the mixer, mixes on the
// engine's clock and hands the mix to a sink (the device, a WAV file, or nowhere).
//
//     engine::Audio::SetBank(&bank);        // front end, once: the synthesised sounds
//     engine::Audio::SetSink(sink.get());   // OpenAlSink, WavFileSink, or nullptr
//     engine::Audio::Play(kMerge, 1.0f, 1.12f);
//
// Promises:
// - One service per engine, made on first use and kept across scene loads: music and the tails
//   of sounds carry over a load. Mixing starts with the first frame after the service is made,
//   so a front end that writes the mix sets the sink before its first frame.
// - The mix advances by the frame's real time, in whole frames at 48 kHz (the fraction carries to
//   the next frame), in the engine's late stage: a sound played during a frame starts at the
//   start of that frame's samples. Nothing reads the device's clock, so the same frames and the
//   same plays give the same samples: a written mix repeats exactly for the same seed.
// - With no sink, or one that does not listen, nothing is mixed: voices only advance.
// - Plays follow each sound's settings (bus, clock, gain, voice limit, ducking); an unknown id, or
//   no bank, plays nothing. While the game is paused (the engine's pause, or SetGamePaused) the
//   game's sounds hold and go on at resume; interface sounds and the music play on, so the pause
//   panel still clicks: a paused engine's frames still advance the mix by their real time.
// - The bank and the sink are not owned: they outlive the engine, or are unset first.
#pragma once

#include <cstdint>

#include "platform/Engine.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace engine {

class Audio : public EngineSystem {
public:
    static constexpr float kMusicChangeSeconds = 0.5f;

    // The current engine's.
    static Audio& Current();

    static void SetBank(const SoundBank* bank);
    static void SetSink(AudioSink* sink);

    // The new voice, or 0 when nothing plays.
    static Mixer::VoiceId Play(int sound, float gain = 1.0f, float pitch = 1.0f);
    // Loops the sound on its bus, fading in; the same music already playing just goes on, other
    // music gives way in kMusicChangeSeconds.
    static void PlayMusic(int sound, float fadeInSeconds);
    static void StopMusic(float fadeOutSeconds);

    // The player's switches: a switched-off bus falls silent within milliseconds.
    static void SetEffectsOn(bool on);
    static bool EffectsOn();
    static void SetMusicOn(bool on);
    static bool MusicOn();
    static void SetGamePaused(bool paused);

    static Mixer& GetMixer();
    // Frames advanced since the service was made, mixed or not.
    static std::int64_t FramesRendered();

    // Mixes `seconds` of real time and hands it to the sink.
    void Advance(double seconds);
    void LateStep(float gameDt, float realDt) override;
    void PausedStep(float realDt) override;

private:
    static constexpr int kChunkFrames = 1024;

    // The mixer's game clock holds while the game is paused, either way.
    void FollowPause();

    Mixer mixer_;
    const SoundBank* bank_ = nullptr;
    AudioSink* sink_ = nullptr;
    double carry_ = 0.0;  // the fraction of a frame not yet mixed
    std::int64_t frames_ = 0;
    Mixer::VoiceId music_ = 0;
    int musicSound_ = -1;
    bool gamePaused_ = false;  // SetGamePaused's, besides the engine's own pause
    float chunk_[kChunkFrames * Mixer::kChannels] = {};
};

}  // namespace engine
