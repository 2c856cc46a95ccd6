// Mixer: the game's own software mixer, 48 kHz stereo float.
//
// Voices play sound buffers with a gain and a pitch (the playback rate: 2 is an octave up),
// resampled by linear interpolation from the buffer's rate, into one of two buses: effects and
// music. Each bus has a gain and an on/off switch; the two buses add, and the sum goes through a
// soft clipper into the caller's buffer.
//
// Promises:
// - Deterministic: the same calls with the same frame counts give the same samples, whatever
//   the machine's clock or audio device. Nothing here reads a clock; time is the frames rendered.
// - Levels add: below the clipper's knee (SoftClip, |x| <= kKnee) the output is the exact sum of
//   every voice's samples times its gains. Above the knee the clipper bends smoothly toward 1 and
//   never reaches it, so loud moments get rounder, never harsh.
// - A voice ends by itself when a non-looping sound reaches its end; Stop ends it after a short
//   fade. Changes of a gain, a switch, a duck or a pause glide over a few milliseconds instead of
//   jumping, so nothing clicks.
//   A switch thrown while its bus has no voice takes effect at once, so a game that starts with
//   a bus switched off never lets its first sounds through.
// - Voice limits: at most `maxVoices` voices of one buffer sound at once; playing one more fades
//   the oldest of them out in kStealSeconds and starts the new one. At most kMaxVoices voices
//   exist in all; when every one is busy the oldest fading one, else the oldest effect, else the
//   oldest voice gives way at once.
// - Ducking: while a voice started with `ducksMusic` sounds, the music bus sinks to the duck
//   level (fast) and comes back after it (slowly).
// - Clocks: voices played on Clock::Game belong to the game and hold still while the game clock
//   is paused (they fade out, wait, and fade back in on resume; one played while paused waits
//   from its first sample); Clock::Real voices (the interface, the music) play on.
// - A switched-off bus keeps its voices advancing silently: music switched back on goes on from
//   where it would be. A silent bus costs no mixing, and Skip advances without mixing at all
//   (nothing at all while no voice exists and every level rests where it is going).
// - No allocation after construction; out-of-range gains and pitches are clamped (a NaN gain is
//   silence, a NaN pitch plays at 1).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Routine.h"
#include "platform/audio/SoundBuffer.h"

namespace engine {

enum class Bus : std::uint8_t { Effects, Music };

struct PlayOptions {
    Bus bus = Bus::Effects;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float fadeIn = 0.0f;  // seconds
    int maxVoices = 3;    // of this buffer at once; 0 or less: only the mixer's own limit
    bool ducksMusic = false;
    Clock clock = Clock::Real;
};

class Mixer {
public:
    using VoiceId = std::uint64_t;  // 0: no voice

    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;
    static constexpr float kKnee = 0.6f;
    static constexpr float kStealSeconds = 0.005f;
    static constexpr float kSwitchSeconds = 0.01f;  // bus gains, switches and pauses
    static constexpr float kDuckAttackSeconds = 0.05f;
    static constexpr float kDuckReleaseSeconds = 0.4f;

    // Starts a voice; 0 when the buffer is empty or not mono or stereo.
    VoiceId Play(const SoundBuffer& sound, const PlayOptions& options = {});
    // Fades the voice out over `fadeOut` seconds (0: at once); an ended voice is ignored.
    void Stop(VoiceId voice, float fadeOut = kStealSeconds);
    // The voice still sounds, fading out included.
    bool IsPlaying(VoiceId voice) const;
    // Voices that exist, fading ones included.
    int ActiveVoices() const;
    // Voices of this buffer that sound and are not fading out: what the voice limit counts.
    int SoundingVoices(const SoundBuffer& sound) const;

    void SetBusGain(Bus bus, float gain);
    float BusGain(Bus bus) const { return busGain_[Index(bus)]; }
    // A bus with no voice switches at once (nothing can click); else it glides.
    void SetBusEnabled(Bus bus, bool enabled);
    bool BusEnabled(Bus bus) const { return busEnabled_[Index(bus)]; }
    // The music bus's gain under a ducking voice, 0..1.
    void SetDuckLevel(float level);
    void SetGameClockPaused(bool paused) { gamePaused_ = paused; }
    bool GameClockPaused() const { return gamePaused_; }

    // Writes `frames` frames of interleaved stereo (2 * frames floats) into `out`, replacing
    // what was there, and advances every voice by them.
    void Render(float* out, int frames);
    // Advances like Render (voices end, fades and glides move on), without producing samples.
    void Skip(int frames);

    // Identity up to kKnee in magnitude, then a smooth bend (slope 1 at the knee) toward +-1.
    static float SoftClip(float x);

private:
    static constexpr int kBlockFrames = 256;

    struct Voice {
        const SoundBuffer* sound = nullptr;  // nullptr: a free slot
        VoiceId id = 0;
        double position = 0.0;  // in the buffer's frames
        double step = 1.0;      // buffer frames per output frame
        float gain = 1.0f;
        float fade = 1.0f;      // 0..1
        float fadeStep = 0.0f;  // per output frame
        bool releasing = false;
        bool loop = false;
        bool ducksMusic = false;
        bool bornPaused = false;  // played on the game clock while it was paused
        Bus bus = Bus::Effects;
        Clock clock = Clock::Real;
    };
    // A level that glides toward a target at a fixed rate per frame.
    struct Glide {
        float value = 1.0f;
        float from = 1.0f;  // over the current block
        void Move(float target, float perFrame, int frames);
        bool Silent() const { return from == 0.0f && value == 0.0f; }
    };

    static constexpr int Index(Bus bus) { return static_cast<int>(bus); }
    void Process(float* out, int frames);
    // No voice, and every glide at its target: advancing without mixing changes nothing.
    bool Resting() const;
    void Block(float* out, int frames);
    // Mixes (or, with acc == nullptr, only advances) one voice over a block; false once it ended.
    bool Advance(Voice& voice, float* acc, int frames, float gainFrom, float gainTo);
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    Voice& FreeSlot();
    void Release(Voice& voice, float seconds);

    std::array<Voice, kMaxVoices> voices_{};
    VoiceId nextId_ = 1;  // ids grow with each play, so a smaller id is an older voice
    std::array<float, 2> busGain_{1.0f, 1.0f};
    std::array<bool, 2> busEnabled_{true, true};
    std::array<Glide, 2> busLevel_{};
    Glide duck_{};
    Glide gameClock_{};
    float duckLevel_ = 0.3f;
    bool gamePaused_ = false;
    std::array<std::array<float, kBlockFrames * kChannels>, 2> busMix_{};
};

}  // namespace engine
