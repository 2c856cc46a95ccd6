// MathTypes: the vector and rotation types of the engine layer, Euler angle conversion, and the
// bit-for-bit comparison of values that caches keyed on a value use.
//
// Euler angles are degrees (x, y, z), applied z first, then x, then y: R = Ry * Rx * Rz. Angles
// read back from a rotation lie in [0, 360). Near x = +-90 degrees (gimbal lock) z reads as 0.
#pragma once

#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& rotation);

// The same value to the bit, unlike ==: a NaN matches itself, 0 and -0 differ. What a cache keyed
// on a value compares, so that a kept answer is given only for the very input it was made from.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
