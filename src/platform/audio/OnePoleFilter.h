// OnePoleFilter: the gentlest low-pass filter (6 dB an octave), and its high-pass complement.
//
// Cheap enough to sweep its cutoff every sample. Highpass(x) is x minus the low-passed x, so the
// two halves of one filter add back to the input. The state starts at 0.
#pragma once

#include <numbers>

namespace engine {

class OnePoleFilter {
public:
    // Cutoffs from near 0 to far above the audible range are fine; 0 or less passes nothing.
    void SetCutoff(float hertz, int sampleRate) {
        const float w = 2.0f * std::numbers::pi_v<float> * hertz / static_cast<float>(sampleRate);
        coefficient_ = w > 0.0f ? w / (1.0f + w) : 0.0f;
    }
    float Lowpass(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

}  // namespace engine
