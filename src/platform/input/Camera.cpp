/*
 * Converts between screen pixels and world space and builds the matching view and projection
 * matrices. All of them share TanHalfFieldOfView and the Screen's current size, which keeps them
 * in agreement, so a change to one mapping has to be carried into the others.
 */
#include "platform/input/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Screen.h"

namespace engine {

// A tagged object whose cameras are all disabled does not end the search. The component stays
// owned by its object, so the pointer is only good while that lives.
Camera* Camera::Main() {
    for (const auto& object : Engine::Current().Objects()) {
        if (!object->CompareTag(kMainCameraTag) || !object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera != nullptr && camera->Enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Vec2 size = Screen::Size();
    return size.x / size.y;
}

float Camera::TanHalfFieldOfView() const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = Aspect();
    // Keeps tanHalf * aspect, the horizontal half-width, at its fitAspect value. With 60 degrees,
    // fitAspect 16:9 and a square screen, 0.577 becomes 1.026, a vertical field of about 91.5
    // degrees.
    if (fitAspect > 0.0f && aspect < fitAspect) {
        return tanHalf * fitAspect / aspect;
    }
    return tanHalf;
}

float Camera::EffectiveFieldOfView() const {
    return glm::degrees(2.0f * std::atan(TanHalfFieldOfView()));
}

Vec3 Camera::CameraSpaceDirection(Vec2 screenPoint) const {
    const Vec2 size = Screen::Size();
    const float ndcX = 2.0f * screenPoint.x / size.x - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / size.y - 1.0f;
    const float tanHalf = TanHalfFieldOfView();
    // Because the forward part is 1, multiplying by a depth lands on the plane at that depth. The
    // screen centre gives (0, 0, 1).
    return Vec3(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 local = CameraSpaceDirection(screenPoint);
    Ray ray;
    // Uses the direction before normalizing; a unit vector times nearClip would fall short of the
    // near plane away from the centre.
    ray.origin = t.Position() + rotation * (local * nearClip);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPointWithDepth) const {
    const Transform& t = GetTransform();
    const Vec3 local = CameraSpaceDirection(Vec2(screenPointWithDepth));
    return t.Position() + t.Rotation() * (local * screenPointWithDepth.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Transform& t = GetTransform();
    const Vec3 local = glm::inverse(t.Rotation()) * (worldPoint - t.Position());
    const Vec2 size = Screen::Size();
    // Only an exact zero is caught, to avoid dividing by it; negative depths go on and come out
    // mirrored.
    if (local.z == 0.0f) {
        return Vec3(size * 0.5f, 0.0f);
    }
    const float tanHalf = TanHalfFieldOfView();
    const float ndcX = local.x / (local.z * tanHalf * Aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return Vec3((ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, local.z);
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our cameras look along +z; the view space of the projection looks along -z.
    const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // The flip comes after the inverse: a point 5 units ahead has z = 5 in camera space and -5 in
    // view space.
    return flipZ * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveRH_NO(2.0f * std::atan(TanHalfFieldOfView()), Aspect(), nearClip,
                                 farClip);
}

}  // namespace engine
