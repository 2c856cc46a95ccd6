#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoundBuffer.h"

namespace engine {
Envelope::Envelope(const EnvelopeShape& shape, int sampleRate)
    : attackEnd_(SoundBuffer::FramesIn(shape.attack, sampleRate)),
      releaseStart_(SoundBuffer::FramesIn(shape.length, sampleRate)),
      end_(releaseStart_ + SoundBuffer::FramesIn(shape.release, sampleRate)),
      sustain_(std::clamp(shape.sustain, 0.0f, 1.0f)) {
    if (shape.decay > 0.0f) {
        fall_ = std::pow(std::numbers::e_v<float>,
                         -1.0f / (shape.decay * static_cast<float>(sampleRate)));
    }
}

void Envelope::Fill(float* out, int count) {
    // Stage by stage, each a plain loop. Kept in locals: `out` could alias the members, which
    // would send them through memory.
    std::int64_t at = at_;
    float level = level_;
    float above = above_;
    int i = 0;
    // Samples of this call before `until`.
    const auto until = [&](std::int64_t end) {
        return static_cast<int>(std::clamp<std::int64_t>(end - at, 0, count - i));
    };
    if (const int n = until(std::min(attackEnd_, releaseStart_)); n > 0) {
        const float step = 1.0f / static_cast<float>(attackEnd_);
        for (int k = 0; k < n; ++k) {
            out[i + k] = static_cast<float>(at + k) * step;
        }
        level = out[i + n - 1];
        i += n;
        at += n;
    }
    if (const int n = until(releaseStart_); n > 0) {
        const float span = 1.0f - sustain_;
        for (int k = 0; k < n; ++k) {
            out[i + k] = sustain_ + span * above;
            // Stops at 0 rather than sinking through the slow subnormal numbers.
            above = above > 1e-9f ? above * fall_ : 0.0f;
        }
        level = out[i + n - 1];
        i += n;
        at += n;
    }
    if (at == releaseStart_ && at < end_ && i < count) {
        // Lets go from wherever the note got to, even in the middle of its rise.
        releaseFrom_ = level;
        releaseStep_ = releaseFrom_ / static_cast<float>(end_ - releaseStart_);
    }
    if (const int n = until(end_); n > 0) {
        for (int k = 0; k < n; ++k) {
            const float left =
                releaseFrom_ - releaseStep_ * static_cast<float>(at + k - releaseStart_);
            out[i + k] = left > 0.0f ? left : 0.0f;
        }
        level = out[i + n - 1];
        i += n;
        at += n;
    }
    for (; i < count; ++i) {
        out[i] = 0.0f;
    }
    at_ = at;
    level_ = level;
    above_ = above;
}

}  // namespace engine
