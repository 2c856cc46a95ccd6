// SceneArt: the placing helpers and the shared colours of the scene's art (the table and belt,
// the slot bar, the customers, the room and the effects), so every part is placed the same way.
//
// Models are unit parts (a unit box, cylinder, sphere, ...) scaled and placed by a matrix:
// At(p) * Size(s) puts a part of size s at p. Frames are right-handed with y up; the belt and the
// ramp run along a frame's z axis.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/MathTypes.h"

namespace render::art {

inline constexpr float kPi = 3.14159265358979f;

// The outline ink of eyes, shoes and the lock's keyhole, and the paper white of signs and bubbles.
inline const engine::Vec3 kInk{0.16f, 0.15f, 0.2f};
inline const engine::Vec3 kWhite{0.97f, 0.97f, 0.95f};

// Height of the blended shadow discs: just above the belt's slats.
inline constexpr float kShadowHeight = 0.06f;

inline engine::Mat4 At(const engine::Vec3& p) {
    return glm::translate(engine::Mat4(1.0f), p);
}

inline engine::Mat4 Size(const engine::Vec3& s) {
    return glm::scale(engine::Mat4(1.0f), s);
}

inline engine::Mat4 Turn(float radians, const engine::Vec3& axis) {
    return glm::rotate(engine::Mat4(1.0f), radians, axis);
}

inline engine::Mat4 Yaw(float radians) {
    return Turn(radians, engine::Vec3(0, 1, 0));
}

// A frame whose z axis runs along `forward`, y as near `up` as it can, at `centre`.
inline engine::Mat4 Along(const engine::Vec3& centre, const engine::Vec3& forward,
                          const engine::Vec3& up) {
    const engine::Vec3 f = glm::normalize(forward);
    engine::Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-4f) {
        r = engine::Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const engine::Vec3 u = glm::cross(f, r);
    engine::Mat4 m(1.0f);
    m[0] = engine::Vec4(r, 0.0f);
    m[1] = engine::Vec4(u, 0.0f);
    m[2] = engine::Vec4(f, 0.0f);
    m[3] = engine::Vec4(centre, 1.0f);
    return m;
}

// A unit cylinder stretched from a to b (its y axis along the limb).
inline engine::Mat4 Limb(const engine::Vec3& a, const engine::Vec3& b, float thickness) {
    const engine::Vec3 d = b - a;
    const float length = glm::length(d);
    const engine::Vec3 axis = length > 1e-5f ? d / length : engine::Vec3(0, 1, 0);
    const engine::Vec3 hint =
        std::abs(axis.y) < 0.9f ? engine::Vec3(0, 1, 0) : engine::Vec3(1, 0, 0);
    const engine::Vec3 r = glm::normalize(glm::cross(axis, hint));
    const engine::Vec3 f = glm::cross(r, axis);
    engine::Mat4 m(1.0f);
    m[0] = engine::Vec4(r * thickness, 0.0f);
    m[1] = engine::Vec4(axis * length, 0.0f);
    m[2] = engine::Vec4(f * thickness, 0.0f);
    m[3] = engine::Vec4((a + b) * 0.5f, 1.0f);
    return m;
}

// The heading of a turned object about the vertical: from its forward axis, or from its up axis
// when the forward one stands (items on the ramp are turned that way).
inline float YawOf(const engine::Quat& rotation) {
    const engine::Vec3 f = rotation * engine::Vec3(0, 0, 1);
    const engine::Vec3 u = rotation * engine::Vec3(0, 1, 0);
    const engine::Vec3 h = (f.x * f.x + f.z * f.z) >= (u.x * u.x + u.z * u.z) ? f : u;
    if (h.x * h.x + h.z * h.z < 1e-8f) {
        return 0.0f;
    }
    return std::atan2(h.x, h.z);
}

inline float MaxOf(const engine::Vec3& v) {
    return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z)));
}

// 0 to 1 with a soft start and end, for t from 0 to 1 (clamped outside).
inline float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace render::art
