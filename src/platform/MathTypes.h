// MathTypes: the vector and rotation types of the engine layer, and Euler angle conversion.
//
// Euler angles are degrees (x, y, z), applied z first, then x, then y: R = Ry * Rx * Rz. Angles
// read back from a rotation lie in [0, 360). Near x = +-90 degrees (gimbal lock) z reads as 0.
#pragma once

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

}  // namespace engine
