// RotateMode: how a rotate tween reaches its target Euler angles.
//   Shortest   turns from the start rotation to the target rotation by the shortest arc; target
//              angles that name the same rotation give the same motion (0 to 360 does not turn).
//   FullAngle  takes the target angles literally: each of the three angles runs from its start
//              value (read back in [0, 360)) to its target, so 0 to 360 turns once and 0 to 720
//              twice.
#pragma once

#include <cstdint>

namespace engine {

enum class RotateMode : std::int32_t {
    Shortest = 0,
    FullAngle = 1,
};

}  // namespace engine
