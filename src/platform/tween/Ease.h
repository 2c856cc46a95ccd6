// Ease: the easing curves of the tweens, each a map of the time fraction t in [0, 1] to the
// progress of the tween (0 at its start value, 1 at its end value).
//
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1. Between them:
//   Linear     t: constant speed.
//   InQuad     t^2: starts at rest, speeds up.
//   OutQuad    1 - (1 - t)^2: starts fast, comes to rest at the end. The default of every tween.
//   InOutQuad  2t^2 up to t = 0.5, then 1 - 2(1 - t)^2: at rest at both ends, fastest midway.
//   InCubic    t^3: like InQuad, with a longer slow start.
//   OutCubic   1 - (1 - t)^3: like OutQuad, with a longer slow end.
//   InBack     t^2 ((s + 1) t - s), s = 1.70158: first backs off below the start value (down
//              to about -0.1 near t = 0.42), then rushes to the end.
//   OutBack    1 + (t - 1)^2 ((s + 1)(t - 1) + s): rushes past the end value (up to about 1.1
//              near t = 0.58), then settles back onto it.
//   InOutBack  InBack over the first half and OutBack over the second, with s = 1.70158 * 1.525:
//              backs away at the start, overshoots at the end, crosses 0.5 at t = 0.5.
//   Flash      a flash onto the end value, then a short flicker there. Up to t = 0.25 it is
//              t + (1 - t) sin^2(2 pi t), rising without a pause to exactly 1 at t = 0.25
//              (0.14 at t = 0.05, 0.71 at t = 0.15). After it, with u = (t - 0.25) / 0.75, it
//              is 1 - 0.1 (1 - u) sin^2(2 pi u): two quick dips back toward the start, the first
//              to about 0.924 near t = 0.43, the second to about 0.973 near t = 0.78, back on 1
//              between them and at the end. So it never passes the end value and, once there,
//              never goes back more than 10 % of the way (under 8 %): a move eased with it
//              arrives at once and shimmers there; a scale pulse pops to its size and flickers.
// A value outside the list eases linearly. Times outside [0, 1] are clamped into it.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InBack = 6,
    OutBack = 7,
    InOutBack = 8,
    Flash = 9,
};

// The progress of `ease` at time fraction t.
float EaseAt(Ease ease, float t);

}  // namespace engine
