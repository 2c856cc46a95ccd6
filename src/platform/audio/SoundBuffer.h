// SoundBuffer: one sound's samples, ready for the mixer.
//
// Samples are floats in [-1, 1], interleaved when there are two channels (left, right). A mono
// buffer plays the same on both sides. The buffer's own sample rate may differ from the mixer's:
// the mixer resamples it on playback. A buffer that a voice plays must stay alive and unchanged
// until that voice ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct SoundBuffer {
    static constexpr int kDefaultSampleRate = 48000;

    std::vector<float> samples;
    int channels = 1;  // 1 or 2
    int sampleRate = kDefaultSampleRate;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
    // Whole frames in `seconds` at `rate`, rounded to nearest; 0 for no time or less.
    static std::int64_t FramesIn(float seconds, int rate) {
        const double frames = static_cast<double>(seconds) * rate;
        return frames > 0.0 ? static_cast<std::int64_t>(frames + 0.5) : 0;
    }
};

}  // namespace engine
