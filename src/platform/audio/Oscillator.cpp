#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr float kCycle = 4294967296.0f;  // 2^32 phase steps
// Below Nyquist, so the smoothing of the jumps stays defined.
constexpr float kMaxIncrement = 0.45f * kCycle;

// sin(2 pi phase / 2^32) by a corrected parabola: within 0.001 of the sine (its overtones lie
// 60 dB down), with no table and no branch, so the compiler can run four samples at once.
inline float PhaseSine(std::uint32_t phase) {
    // As a signed number the phase is the angle in [-pi, pi); x is that angle over pi.
    const float x = static_cast<float>(static_cast<std::int32_t>(phase)) * (1.0f / 2147483648.0f);
    const float y = 4.0f * (x - x * std::fabs(x));
    return y + 0.225f * (y * std::fabs(y) - y);
}

// A phase shift in cycles, as phase steps (for shifts below two billion cycles). The whole
// cycles are dropped first; 32-bit conversions only, so four samples may go at once.
inline std::uint32_t Steps(float cycles) {
    const float fraction = cycles - static_cast<float>(static_cast<std::int32_t>(cycles));
    // The largest float below 2^31 keeps the product inside the int32 range.
    const auto half = static_cast<std::int32_t>(fraction * 2147483520.0f);
    return static_cast<std::uint32_t>(half) * 2u;
}

inline std::uint32_t Increment(float frequency, float perSample) {
    const float steps = (frequency < 0.0f ? -frequency : frequency) * perSample;
    return static_cast<std::uint32_t>(steps < kMaxIncrement ? steps : kMaxIncrement);
}

// Smooths the unit step a saw or square takes at phase 0 (t is the phase, dt its increment,
// both in cycles).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Cycles(std::uint32_t phase) {
    return static_cast<float>(phase) * (1.0f / kCycle);
}

}  // namespace

float Oscillator::Sine(float cycles) {
    return PhaseSine(Steps(cycles));
}

Oscillator::Oscillator(Wave wave, float frequency, int sampleRate)
    : wave_(wave), perSample_(kCycle / static_cast<float>(sampleRate)) {
    SetFrequency(frequency);
}

void Oscillator::SetFrequency(float frequency) {
    increment_ = Increment(frequency, perSample_);
}

void Oscillator::SteadySine(float* out, int count, const float* phaseShifts) {
    // At a steady frequency every sample's phase is known at once, with no chain from one
    // sample to the next: runs of a fixed length into local arrays let the compiler do four
    // samples at a time.
    constexpr int kRun = 64;
    std::array<float, kRun> shifts{};
    std::array<float, kRun> values;
    for (int done = 0; done < count; done += kRun) {
        const int n = std::min(kRun, count - done);
        const std::uint32_t start = phase_ + static_cast<std::uint32_t>(done) * increment_;
        const std::uint32_t increment = increment_;
        if (phaseShifts != nullptr) {
            std::copy_n(phaseShifts + done, n, shifts.begin());
            for (int i = 0; i < kRun; ++i) {
                values[static_cast<std::size_t>(i)] =
                    PhaseSine(start + static_cast<std::uint32_t>(i) * increment +
                              Steps(shifts[static_cast<std::size_t>(i)]));
            }
        } else {
            for (int i = 0; i < kRun; ++i) {
                values[static_cast<std::size_t>(i)] =
                    PhaseSine(start + static_cast<std::uint32_t>(i) * increment);
            }
        }
        std::copy_n(values.begin(), n, out + done);
    }
    phase_ += static_cast<std::uint32_t>(count) * increment_;
}

template <Wave W>
void Oscillator::Run(float* out, int count, const float* frequencies, const float* phaseShifts) {
    // Kept in locals: `out` could alias the members, which would send them through memory.
    std::uint32_t phase = phase_;
    std::uint32_t increment = increment_;
    for (int i = 0; i < count; ++i) {
        if (frequencies != nullptr) {
            increment = Increment(frequencies[i], perSample_);
        }
        const std::uint32_t at = phaseShifts != nullptr ? phase + Steps(phaseShifts[i]) : phase;
        float value = 0.0f;
        if constexpr (W == Wave::Sine) {
            value = PhaseSine(at);
        } else if constexpr (W == Wave::Triangle) {
            const float t = Cycles(at);
            value = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
        } else if constexpr (W == Wave::Square) {
            const float t = Cycles(at);
            const float dt = Cycles(increment);
            value =
                (t < 0.5f ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(Cycles(at + (1u << 31)), dt);
        } else {
            const float t = Cycles(at);
            value = 2.0f * t - 1.0f - PolyBlep(t, Cycles(increment));
        }
        out[i] = value;
        phase += increment;
    }
    phase_ = phase;
    increment_ = increment;
}

void Oscillator::Fill(float* out, int count, const float* frequencies, const float* phaseShifts) {
    if (wave_ == Wave::Sine && frequencies == nullptr) {
        SteadySine(out, count, phaseShifts);
        return;
    }
    switch (wave_) {
        case Wave::Sine:
            Run<Wave::Sine>(out, count, frequencies, phaseShifts);
            break;
        case Wave::Triangle:
            Run<Wave::Triangle>(out, count, frequencies, phaseShifts);
            break;
        case Wave::Square:
            Run<Wave::Square>(out, count, frequencies, phaseShifts);
            break;
        case Wave::Saw:
            Run<Wave::Saw>(out, count, frequencies, phaseShifts);
            break;
    }
}

}  // namespace engine
