/*
 * Renders notes, filtered noise and ready-made mono sounds by adding them into a SoundBuffer. Each
 * Add first builds a Writer, which settles the start frame, the growth or wrapping and the pan
 * gains, and then feeds it samples in order; the synthesized ones come in blocks of at most
 * kBlock, already scaled by envelope and gain. Sums are not clipped here, so Normalize belongs
 * after the last Add. Apart from the buffer, no state is carried from one call to the next.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleFilter.h"

namespace engine {
namespace {

// A rate of zero or less falls back to kSampleRate, so the divisions by the rate further down
// never meet a zero.
int Rate(const SoundBuffer& buffer) {
    return buffer.sampleRate > 0 ? buffer.sampleRate : Synth::kSampleRate;
}

// Adds blocks of samples into a buffer from `at` seconds in, for `count` samples: grows the
// buffer first, or wraps past its end.
class Writer {
public:
    // `at` is in seconds, `count` in frames. Without wrap the buffer grows to start plus count:
    // 480 frames at 0.5 s into an empty 48 kHz buffer make 24480 frames, the first 24000 silent.
    // With wrap the length stays and the start is taken modulo it: frame 50000 of a 48000-frame
    // loop becomes 2000.
    Writer(SoundBuffer& buffer, float at, std::int64_t count, bool wrap, float pan)
        : stereo_(buffer.channels == 2) {
        const std::size_t channels = stereo_ ? 2 : 1;
        frame_ = static_cast<std::size_t>(SoundBuffer::FramesIn(at, Rate(buffer)));
        const auto samples = static_cast<std::size_t>(std::max<std::int64_t>(0, count));
        frames_ = buffer.Frames();
        if (!wrap && frame_ + samples > frames_) {
            frames_ = frame_ + samples;
            buffer.samples.resize(frames_ * channels, 0.0f);
        }
        if (frames_ > 0) {
            frame_ %= frames_;
        }
        // Taken after the resize, which may move the storage. For the same reason the buffer must
        // not be resized while this Writer is in use.
        data_ = buffer.samples.data();
        if (stereo_) {
            // Equal power, with the centre at unit gain on both sides.
            const float angle =
                (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
            // Pan -1 gives angle 0 and gains of about 1.414 and 0; pan 0 gives a quarter of pi and
            // 1 on both sides. In a mono buffer pan is ignored and the gain is 1.
            left_ = std::numbers::sqrt2_v<float> * std::cos(angle);
            right_ = std::numbers::sqrt2_v<float> * std::sin(angle);
        }
    }
    // False when there is nowhere to write (wrapping into an empty buffer).
    bool Ready() const { return frames_ > 0; }

    // Continues where the last call stopped, so successive blocks join up. Call it only when
    // Ready() is true, since the run length needs frame_ below frames_. A sound longer than a
    // wrapped buffer goes round again and adds onto itself.
    void Add(const float* values, std::size_t count) {
        // In runs up to the end of the buffer, so the loops have no test but their own.
        while (count > 0) {
            const std::size_t run = std::min(count, frames_ - frame_);
            float* out = data_ + frame_ * (stereo_ ? 2 : 1);
            if (stereo_) {
                const float left = left_;
                const float right = right_;
                for (std::size_t i = 0; i < run; ++i) {
                    out[2 * i] += values[i] * left;
                    out[2 * i + 1] += values[i] * right;
                }
            } else {
                for (std::size_t i = 0; i < run; ++i) {
                    out[i] += values[i];
                }
            }
            values += run;
            count -= run;
            frame_ = frame_ + run == frames_ ? 0 : frame_ + run;
        }
    }

private:
    bool stereo_;
    float* data_ = nullptr;
    std::size_t frames_ = 0;
    std::size_t frame_ = 0;
    float left_ = 1.0f;
    float right_ = 1.0f;
};

// Samples handled per pass, and the length of the stack arrays. It also sets how often vibrato is
// evaluated: 256 samples are about 5.3 ms at 48 kHz.
constexpr std::size_t kBlock = 256;

// Per-sample factor of an exponential glide from `from` to `to` over `samples`.
float GlideFactor(float from, float to, std::int64_t samples) {
    // A factor of exactly 1 means steady, and callers compare against it. From 440 to 880 over
    // 48000 samples the factor is 2^(1/48000), about 1.0000144.
    if (to <= 0.0f || from <= 0.0f || samples <= 0) {
        return 1.0f;
    }
    return std::pow(to / from, 1.0f / static_cast<float>(samples));
}

}  // namespace

// Any channel count but 2 gives mono. A length of zero or less gives an empty buffer, which an Add
// without wrap can still grow.
SoundBuffer Synth::Silence(float seconds, int channels, int sampleRate) {
    SoundBuffer buffer;
    buffer.channels = channels == 2 ? 2 : 1;
    buffer.sampleRate = sampleRate > 0 ? sampleRate : kSampleRate;
    const auto frames = static_cast<std::size_t>(SoundBuffer::FramesIn(seconds, buffer.sampleRate));
    buffer.samples.assign(frames * static_cast<std::size_t>(buffer.channels), 0.0f);
    return buffer;
}

// The modulator's sine shifts the carrier's phase, the carrier passes through both filter stages,
// and envelope level and gain scale the result. The envelope alone decides how many samples are
// made.
void Synth::Add(SoundBuffer& buffer, float at, const Tone& tone, bool wrap) {
    const int rate = Rate(buffer);
    Envelope envelope(tone.envelope, rate);
    Writer writer(buffer, at, envelope.Samples(), wrap, tone.pan);
    if (!writer.Ready()) {
        return;
    }
    Oscillator carrier(tone.wave, tone.frequency, rate);
    Oscillator modulator(Wave::Sine, tone.frequency * tone.fmRatio, rate);
    // Two stages: 12 dB an octave, so a square or a saw turns round instead of buzzing.
    OnePoleFilter filter;
    OnePoleFilter again;
    filter.SetCutoff(tone.lowpass, rate);
    again.SetCutoff(tone.lowpass, rate);
    const std::int64_t glideSamples = SoundBuffer::FramesIn(tone.envelope.length, rate);
    const float glide = GlideFactor(tone.frequency, tone.endFrequency, glideSamples);
    const bool modulated = tone.fmRatio > 0.0f && tone.fmDepth > 0.0f;
    const bool wobbles = tone.vibratoRate > 0.0f && tone.vibratoDepth > 0.0f;
    // A steady tone skips the frequency arrays and passes null instead, leaving the oscillators
    // with the frequencies given at construction.
    const bool changes = glide != 1.0f || wobbles;
    const float vibratoStep = tone.vibratoRate / static_cast<float>(rate);
    float frequency = tone.frequency;
    float vibrato = 0.0f;
    std::int64_t sample = 0;

    // The loops that need no sample before them run over whole blocks (past `count` they work
    // on leftovers nobody reads): loops of a fixed length let the compiler do four at a time.
    std::array<float, kBlock> level{};
    std::array<float, kBlock> value{};
    std::array<float, kBlock> frequencies{};
    std::array<float, kBlock> modulatorFrequencies{};
    std::array<float, kBlock> shift{};
    for (std::int64_t left = envelope.Samples(); left > 0;
         left -= static_cast<std::int64_t>(kBlock)) {
        const int count =
            static_cast<int>(std::min<std::int64_t>(left, static_cast<std::int64_t>(kBlock)));
        envelope.Fill(level.data(), count);
        if (changes) {
            // Vibrato is slow: its sine is taken at the block's ends and drawn straight between.
            float wobble = 1.0f;
            float wobbleStep = 0.0f;
            if (wobbles) {
                wobble = 1.0f + tone.vibratoDepth * Oscillator::Sine(vibrato);
                vibrato += vibratoStep * static_cast<float>(count);
                // The phase is in cycles, and dropping the whole part keeps it in [0, 1) however
                // long the note. At 6 Hz and 48 kHz a full block advances it by 0.032.
                vibrato -= static_cast<float>(static_cast<int>(vibrato));
                const float end = 1.0f + tone.vibratoDepth * Oscillator::Sine(vibrato);
                wobbleStep = (end - wobble) / static_cast<float>(count);
            }
            for (int i = 0; i < count; ++i) {
                // The wobble goes into a copy, so it never builds up in `frequency`, which carries
                // only the glide.
                const float now = frequency * wobble;
                wobble += wobbleStep;
                frequencies[static_cast<std::size_t>(i)] = now;
                modulatorFrequencies[static_cast<std::size_t>(i)] = now * tone.fmRatio;
                // Once the glide's samples are used up the frequency holds, even if the envelope
                // runs on.
                if (sample++ < glideSamples) {
                    frequency *= glide;
                }
            }
        }
        if (modulated) {
            modulator.Fill(shift.data(), count, changes ? modulatorFrequencies.data() : nullptr);
            // Must come before the carrier is filled, which reads these shifts. With fmDepth 0.5
            // and a level of 0.4 the phase swings by up to 0.2 cycles.
            for (std::size_t i = 0; i < kBlock; ++i) {
                shift[i] *= tone.fmDepth * level[i];
            }
        }
        carrier.Fill(value.data(), count, changes ? frequencies.data() : nullptr,
                     modulated ? shift.data() : nullptr);
        if (tone.lowpass > 0.0f) {
            // Each output depends on the filters' state from the sample before, so this loop runs
            // in order and stops at `count`.
            for (int i = 0; i < count; ++i) {
                value[static_cast<std::size_t>(i)] =
                    again.Lowpass(filter.Lowpass(value[static_cast<std::size_t>(i)]));
            }
        }
        for (std::size_t i = 0; i < kBlock; ++i) {
            value[i] *= level[i] * tone.gain;
        }
        writer.Add(value.data(), static_cast<std::size_t>(count));
    }
}

// The generator starts afresh from the seed on each call, so two bursts with equal seeds share the
// same raw noise; layers that should differ need different seeds.
void Synth::Add(SoundBuffer& buffer, float at, const NoiseBurst& burst, bool wrap) {
    const int rate = Rate(buffer);
    Envelope envelope(burst.envelope, rate);
    Writer writer(buffer, at, envelope.Samples(), wrap, burst.pan);
    if (!writer.Ready()) {
        return;
    }
    Noise noise(burst.seed);
    OnePoleFilter low;
    OnePoleFilter high;
    low.SetCutoff(burst.lowpass, rate);
    high.SetCutoff(burst.highpass, rate);
    const std::int64_t sweepSamples = SoundBuffer::FramesIn(burst.envelope.length, rate);
    const float sweep = GlideFactor(burst.lowpass, burst.endLowpass, sweepSamples);
    float cutoff = burst.lowpass;
    std::int64_t sample = 0;
    std::array<float, kBlock> level;
    std::array<float, kBlock> value;
    for (std::int64_t left = envelope.Samples(); left > 0;
         left -= static_cast<std::int64_t>(kBlock)) {
        const int count =
            static_cast<int>(std::min<std::int64_t>(left, static_cast<std::int64_t>(kBlock)));
        envelope.Fill(level.data(), count);
        for (int i = 0; i < count; ++i) {
            float v = noise.Next();
            if (burst.lowpass > 0.0f) {
                // The cutoff moves by an equal ratio per sample: from 8000 to 2000 Hz over 24000
                // samples it passes 4000 Hz at sample 12000. After the sweep the filter keeps its
                // last cutoff.
                if (sweep != 1.0f && sample < sweepSamples) {
                    low.SetCutoff(cutoff, rate);
                    cutoff *= sweep;
                }
                v = low.Lowpass(v);
            }
            if (burst.highpass > 0.0f) {
                v = high.Highpass(v);
            }
            ++sample;
            value[static_cast<std::size_t>(i)] =
                v * level[static_cast<std::size_t>(i)] * burst.gain;
        }
        writer.Add(value.data(), static_cast<std::size_t>(count));
    }
}

void Synth::Add(SoundBuffer& buffer, float at, const SoundBuffer& mono, float pan, bool wrap) {
    // A stereo source or one of another rate counts as zero frames, so none of its samples are
    // added and nothing is reported.
    const bool fits = mono.channels == 1 && Rate(mono) == Rate(buffer);
    const std::size_t frames = fits ? mono.samples.size() : 0;
    Writer writer(buffer, at, static_cast<std::int64_t>(frames), wrap, pan);
    if (writer.Ready()) {
        writer.Add(mono.samples.data(), frames);
    }
}

// One scale serves all samples, which keeps the balance between left and right. It raises quiet
// buffers as well as lowering loud ones: a loudest sample of -2.5 with peak 0.5 gives 0.2.
void Synth::Normalize(SoundBuffer& buffer, float peak) {
    float loudest = 0.0f;
    for (const float sample : buffer.samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // Also covers an empty buffer; going on would divide by zero.
    if (loudest <= 0.0f) {
        return;
    }
    const float scale = peak / loudest;
    for (float& sample : buffer.samples) {
        sample *= scale;
    }
}

// Twelve steps double the frequency: 60 gives 440 * 2^(-9/12), about 261.6 Hz. Fractions are
// allowed and detune the note.
float Synth::Note(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

}  // namespace engine
