// Synth: writes notes and noise bursts into sound buffers, to make the game's sounds at start-up.
//
// A Tone is one oscillator note: a wave at a frequency that may glide, wobble (vibrato) and be
// frequency-modulated by a sine (bells, plucks, metal: the brightness follows the loudness),
// shaped by an envelope and softened by a two-pole low-pass filter. A NoiseBurst is filtered
// white noise under an envelope (clicks, whooshes, shakers). Both add into the buffer, so a sound
// is a few of them; a mono sound made before may be added too.
//
// Promises:
// - Sounds are made at the buffer's own rate (48 kHz unless made otherwise with Silence); the
//   buffer grows to hold what is added, unless the add wraps: then what runs past the end goes on
//   at the start, so a looping buffer has no seam. A sound made before is added only into a
//   buffer of its own rate.
// - Only the Synth's own noise seeds are used; the same calls give the same samples.
// - Cheap: polynomial sines and per-sample filters, a few nanoseconds a sample.
#pragma once

#include <cstdint>

#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SoundBuffer.h"

namespace engine {

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // reached (exponentially) at the envelope's length; 0: steady
    EnvelopeShape envelope;
    float gain = 0.5f;
    float fmRatio = 0.0f;       // the modulator's frequency over the tone's; 0: no modulation
    float fmDepth = 0.0f;       // the phase swing in cycles at full loudness
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // a fraction of the frequency
    float lowpass = 0.0f;       // cutoff in Hz (12 dB an octave); 0: none
    float pan = 0.0f;           // -1 left .. 1 right, in a stereo buffer
};

struct NoiseBurst {
    EnvelopeShape envelope;
    float gain = 0.3f;
    float lowpass = 0.0f;     // cutoff in Hz at the start; 0: none
    float endLowpass = 0.0f;  // reached (exponentially) at the envelope's length; 0: steady
    float highpass = 0.0f;    // cutoff in Hz; 0: none
    float pan = 0.0f;
    std::uint32_t seed = 1;
};

class Synth {
public:
    static constexpr int kSampleRate = SoundBuffer::kDefaultSampleRate;

    static SoundBuffer Silence(float seconds, int channels = 1, int sampleRate = kSampleRate);
    static void Add(SoundBuffer& buffer, float at, const Tone& tone, bool wrap = false);
    static void Add(SoundBuffer& buffer, float at, const NoiseBurst& noise, bool wrap = false);
    // Adds a mono sound made earlier, panned when the buffer is stereo: a note that comes back
    // again and again in a tune is made once and laid down at every place it sounds. `mono` is
    // made for this buffer: SoundBuffer{} with the same sample rate.
    static void Add(SoundBuffer& buffer, float at, const SoundBuffer& mono, float pan = 0.0f,
                    bool wrap = false);
    // Scales the buffer so its loudest sample has magnitude `peak`; a silent buffer stays so.
    static void Normalize(SoundBuffer& buffer, float peak);
    // The equal-tempered frequency of a MIDI note (69 is A4, 440 Hz; 60 is middle C).
    static float Note(float midi);
};

}  // namespace engine
