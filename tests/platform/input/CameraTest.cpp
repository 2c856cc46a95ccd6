/*
 * Checks the camera's conversions between pixels and world points against each other, against its
 * view and projection matrices, and against spans worked out by hand. Screen points carry the
 * pixel in x and y, with y counted up from the bottom edge, and the depth along the forward axis
 * in z. The screen size is shared state that the conversions read, so tests that need a certain
 * shape set it first. The last test covers which camera counts as the main one.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Screen.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // Each call makes a new object, so cameras from earlier loop passes stay in the scene; that is
    // harmless here because the conversions are asked of one camera directly.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler) {
        engine::SceneObject& object = engine::CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    engine::Engine engine;
};

// Placements a game camera might take: straight ahead, looking down at the table, turned.
const Vec3 kEulers[] = {{0, 0, 0}, {60, 0, 0}, {35, 120, 0}, {10, 250, 30}};

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongTheForwardAxisFromTheNearPlane) {
    for (const Vec3& euler : kEulers) {
        SCOPED_TRACE(::testing::Message()
                     << "euler " << euler.x << " " << euler.y << " " << euler.z);
        Camera& camera = MakeCamera(Vec3(1, 12, -7), euler);
        const Vec3 forward = camera.GetTransform().Forward();
        const engine::Ray ray = camera.ScreenPointToRay(engine::Screen::Size() * 0.5f);
        ExpectNear(ray.direction, forward, 1e-5f);
        // The ray starts on the near plane, not at the camera, so the expected origin lies
        // nearClip further along the forward axis.
        ExpectNear(ray.origin, Vec3(1, 12, -7) + forward * camera.nearClip, 1e-4f);

        // Off centre, the ray still passes through the world point under that pixel.
        const Vec2 pixel(50, 900);
        // The depth of 40 is arbitrary: any point under the pixel beyond the near plane lies on
        // the same ray, so its direction from the ray's origin must match.
        const Vec3 far = camera.ScreenToWorldPoint(Vec3(pixel, 40.0f));
        const engine::Ray offRay = camera.ScreenPointToRay(pixel);
        ExpectNear(glm::normalize(far - offRay.origin), offRay.direction, 1e-4f);
    }
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenToWorldPointAndMatchesTheMatrices) {
    engine::Screen::SetSize(800, 600);  // landscape, so a wrong aspect shows
    const Vec3 screenPoints[] = {{400, 300, 5}, {0, 0, 1}, {800, 600, 30}, {123, 456, 0.5f}};
    for (const Vec3& euler : kEulers) {
        Camera& camera = MakeCamera(Vec3(-3, 8, 2), euler);
        camera.fieldOfView = 50.0f;
        // The view matrix is applied first, taking world to camera space, then the projection
        // takes that to clip space.
        const engine::Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        for (const Vec3& screen : screenPoints) {
            SCOPED_TRACE(::testing::Message() << "euler y " << euler.y << ", screen " << screen.x
                                              << " " << screen.y << " " << screen.z);
            const Vec3 world = camera.ScreenToWorldPoint(screen);
            ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f);

            const Vec4 clip = viewProjection * Vec4(world, 1.0f);
            // Dividing by w gives -1 to 1 across the screen, which is then mapped to 0 to 1 and
            // scaled to pixels. For x = 123 on 800 pixels: -0.6925, then 0.15375, then 123 again.
            const Vec2 fromMatrices = (Vec2(clip) / clip.w + 1.0f) * 0.5f * Vec2(800, 600);
            EXPECT_NEAR(fromMatrices.x, screen.x, 2e-2f);
            EXPECT_NEAR(fromMatrices.y, screen.y, 2e-2f);
            EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "the clip w of a point is its depth";
        }
        // Depth 0 is the camera itself, whatever the pixel.
        ExpectNear(camera.ScreenToWorldPoint(Vec3(17, 590, 0)), Vec3(-3, 8, 2), 1e-5f);
    }
}

TEST_F(CameraTest, FieldOfViewAndAspectSpanTheScreenEdges) {
    Camera& camera = MakeCamera(Vec3(0), Vec3(0));
    camera.fieldOfView = 90.0f;  // tan 45 = 1: at depth 10 the top edge is 10 up
    // No size is set here, so the numbers hold only while the screen starts out at 540 x 960. The
    // field of view is the vertical one: half the height at depth 10 is 10, and half the width is
    // 10 * 0.5625 = 5.625.
    const float aspect = 540.0f / 960.0f;
    ExpectNear(camera.ScreenToWorldPoint(Vec3(270, 960, 10)), Vec3(0, 10, 10), 1e-4f);
    ExpectNear(camera.ScreenToWorldPoint(Vec3(540, 480, 10)), Vec3(10 * aspect, 0, 10), 1e-4f);
    ExpectNear(camera.ScreenToWorldPoint(Vec3(0, 0, 10)), Vec3(-10 * aspect, -10, 10), 1e-4f);
}

TEST_F(CameraTest, AFittedCameraKeepsTheReferenceViewOnScreensOfAnyShape) {
    Camera& camera = MakeCamera(Vec3(0), Vec3(0));
    camera.fieldOfView = 90.0f;
    camera.fitAspect = 0.5f;  // at depth 10 the reference view spans x in [-5, 5], y in [-10, 10]
    struct Case {
        int width, height;
        Vec2 halfSpan;  // what the screen's edges reach at depth 10
    };
    // With width / height at or above 0.5, half the height stays 10 and half the width is 10 times
    // that ratio. Below it, half the width stays 5 and half the height is 5 divided by the ratio:
    // 300 / 1000 gives 5 / 0.3, about 16.67.
    const Case cases[] = {
        {500, 1000, {5, 10}},    // the reference shape itself
        {1000, 1000, {10, 10}},  // wider: the same height, more to the sides
        {500, 2000, {5, 20}},    // taller: the same width, more above and below
        {300, 1000, {5, 5.0f / 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        // The camera already exists when the size changes, so it has to follow the current screen
        // and not the one it was made under.
        engine::Screen::SetSize(c.width, c.height);
        const auto w = static_cast<float>(c.width);
        const auto h = static_cast<float>(c.height);
        ExpectNear(camera.ScreenToWorldPoint(Vec3(w, h, 10)), Vec3(c.halfSpan, 10), 1e-3f);
        // The top right corner of the reference view. On 1000 x 1000 it lands at (750, 1000): at
        // the top edge, but only halfway from the centre to the right one.
        const Vec3 corner = camera.WorldToScreenPoint(Vec3(5, 10, 10));
        EXPECT_LE(corner.x, w + 1e-2f) << "the reference corner stays on screen";
        EXPECT_LE(corner.y, h + 1e-2f);
        // The matrices the renderer uses agree with the screen conversions.
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(5, 10, 10, 1);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * w, corner.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * h, corner.y, 1e-2f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    MakeCamera(Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
    Camera& hidden = MakeCamera(Vec3(0), Vec3(0));
    Camera& disabled = MakeCamera(Vec3(0), Vec3(0));
    Camera& main = MakeCamera(Vec3(0), Vec3(0));
    for (Camera* camera : {&hidden, &disabled, &main}) {
        camera->Object().SetTag("MainCamera");
    }
    // Both are made and tagged before main, so each would win if its inactive object or its
    // disabled component were not passed over.
    hidden.Object().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &main);
    hidden.Object().SetActive(true);
    // Switched on last, yet it comes first again: the order does not go by when a camera became
    // active.
    EXPECT_EQ(Camera::Main(), &hidden);
}

}  // namespace
