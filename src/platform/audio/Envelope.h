// Envelope: the loudness of one note over time, sample by sample.
//
// A linear rise over `attack` seconds to 1; then an exponential fall toward `sustain` (the level
// drops by a factor e every `decay` seconds above it; decay 0 goes to the sustain level at once);
// at `length` seconds from the start, a linear fall from wherever it is to 0 over `release`
// seconds, after which it stays 0 and Done() is true. So a note lasts length + release seconds,
// and its level is always in [0, 1].
#pragma once

#include <cstdint>

namespace engine {

struct EnvelopeShape {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float length = 0.1f;
    float release = 0.05f;
};

class Envelope {
public:
    Envelope(const EnvelopeShape& shape, int sampleRate);

    float Next() {
        float level = 0.0f;
        Fill(&level, 1);
        return level;
    }
    // The next `count` levels.
    void Fill(float* out, int count);
    bool Done() const { return at_ >= end_; }
    // Samples from the start to the end of the release.
    std::int64_t Samples() const { return end_; }

private:
    std::int64_t at_ = 0;
    std::int64_t attackEnd_;
    std::int64_t releaseStart_;
    std::int64_t end_;
    float sustain_;
    float above_ = 1.0f;  // of the decay, above the sustain level
    float fall_ = 0.0f;   // the decay's factor per sample
    float level_ = 0.0f;
    float releaseFrom_ = 0.0f;
    float releaseStep_ = 0.0f;
};

}  // namespace engine
