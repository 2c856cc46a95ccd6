// LoopType: how each pass of a looping tween follows the last.
//   Restart      every pass plays from the start value to the end value: the target jumps back
//                to its start value when a pass ends.
//   Yoyo         passes alternate direction: the second pass plays the first backwards in time
//                (the same path, the easing mirrored), so the target moves to and fro.
//   Incremental  every pass starts where the last ended and adds the same change again.
#pragma once

#include <cstdint>

namespace engine {

enum class LoopType : std::int32_t {
    Restart = 0,
    Yoyo = 1,
    Incremental = 2,
};

}  // namespace engine
