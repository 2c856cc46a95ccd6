// Camera: a perspective view of the 3D scene from its object's transform.
//
// The camera looks along its transform's forward (+z), with its up (+y) at the top of the screen
// and its right (+x) to the right; the object's scale plays no part. The vertical field of view
// is in degrees; the aspect ratio is the Screen's width over height, read at each call.
// Fitting to the screen: with fitAspect set (> 0), the camera shows at least what it shows on a
// screen of that aspect ratio, whatever the screen's: on a wider screen the vertical field of view
// stays and more is seen left and right; on a narrower (taller) one the horizontal view of
// fitAspect stays and the vertical field of view grows, so more is seen above and below. Nothing
// seen at fitAspect is ever cut off. With fitAspect 0 the vertical field of view is always
// fieldOfView. Screen points are pixels, origin bottom-left, y up; the depth of a screen point is
// its distance from the camera along the forward axis (not along the ray), in world units.
// Promises:
// - ScreenToWorldPoint((x, y, depth)) and WorldToScreenPoint invert each other for depth > 0.
//   Depth 0 gives the camera's own position, whatever x and y.
// - WorldToScreenPoint gives (x, y, depth); a point behind the camera (depth < 0) comes out
//   mirrored through the centre, as the projection maps it; a point at depth 0 has no screen
//   position and is reported at the screen centre.
// - ScreenPointToRay starts on the near plane and runs through the pixel; through the screen
//   centre it runs along the forward axis.
// - ViewMatrix and ProjectionMatrix (OpenGL conventions: right-handed view space looking down
//   -z, depth mapped to -1..1) project exactly as WorldToScreenPoint does.
// - Main() is the first camera, in creation order, that is enabled on an active object tagged
//   "MainCamera", or nullptr. It is looked up on each call (no allocation); children of the camera
//   object are ordinary children of its transform.
#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/input/Ray.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fitAspect = 0.0f;  // width / height whose view is always kept; 0: none

    static Camera* Main();

    float Aspect() const;
    // The vertical field of view in use on the current screen, in degrees.
    float EffectiveFieldOfView() const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPointWithDepth) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

private:
    // tan of half the vertical field of view in use.
    float TanHalfFieldOfView() const;
    // The pixel's direction in camera space, scaled so that its forward part is 1.
    Vec3 CameraSpaceDirection(Vec2 screenPoint) const;
};

}  // namespace engine
