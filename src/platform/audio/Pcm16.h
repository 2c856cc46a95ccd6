// Pcm16: float samples to signed 16-bit PCM, as the device and the WAV file take them.
//
// Values beyond [-1, 1] are clamped; a NaN becomes 0. The rounding is to nearest, so the same
// floats always give the same integers.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

inline std::int16_t ToPcm16(float sample) {
    if (!(sample == sample)) {
        return 0;
    }
    const float clamped = sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
    return static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
}

inline void ToPcm16(const float* samples, std::size_t count, std::int16_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = ToPcm16(samples[i]);
    }
}

}  // namespace engine
