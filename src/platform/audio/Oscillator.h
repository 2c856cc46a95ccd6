// Oscillator: a periodic wave at a frequency that may change every sample.
//
// Sine is a corrected parabola (within 0.001 of the true sine; cheap enough to synthesise every
// sound at start-up, four samples at a time); square and saw are smoothed at their jumps
// (polyBLEP), so high notes do not alias into harsh tones; triangle is plain. Output is in
// [-1, 1] (the smoothed waves overshoot by a hair at most). The phase starts at 0 and the same
// calls give the same samples on every machine the game builds for.
// Frequencies are taken by magnitude and kept below 0.45 of the sample rate.
#pragma once

#include <cstdint>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw };

class Oscillator {
public:
    Oscillator(Wave wave, float frequency, int sampleRate);

    void SetFrequency(float frequency);
    // The next `count` samples. `frequencies` (or nullptr: the current one) sets the frequency
    // before each sample; `phaseShifts` (or nullptr) bends each sample's phase by that many
    // cycles, for frequency-modulated tones, without moving the oscillator's own phase.
    void Fill(float* out, int count, const float* frequencies = nullptr,
              const float* phaseShifts = nullptr);

    // sin(2 pi cycles), as the oscillator makes it, for any real `cycles`.
    static float Sine(float cycles);

private:
    void SteadySine(float* out, int count, const float* phaseShifts);
    template <Wave W>
    void Run(float* out, int count, const float* frequencies, const float* phaseShifts);

    // The phase is a 32-bit fraction of a cycle: it wraps by itself, exactly, at no cost.
    Wave wave_;
    float perSample_;  // phase steps per hertz
    std::uint32_t phase_ = 0;
    std::uint32_t increment_ = 0;
};

}  // namespace engine
