#include "platform/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kInOutBack = kBack * 1.525f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kFlashRise = 0.25f;    // the flash reaches the end value here
constexpr float kFlashFlicker = 0.1f;  // depth scale of the flicker that follows

}  // namespace

float EaseAt(Ease ease, float t) {
    // The ends are exact whatever the rounding of the curves, so a finished tween sits exactly
    // on its end value.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((kInOutBack + 1.0f) * u - kInOutBack);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kInOutBack + 1.0f) * u + kInOutBack) + 2.0f);
        }
        case Ease::Flash: {
            if (t <= kFlashRise) {
                const float s = std::sin(kTwoPi * t);
                return t + (1.0f - t) * s * s;
            }
            const float u = (t - kFlashRise) / (1.0f - kFlashRise);
            const float s = std::sin(kTwoPi * u);
            return 1.0f - kFlashFlicker * (1.0f - u) * s * s;
        }
    }
    return t;
}

}  // namespace engine
