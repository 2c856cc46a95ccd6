#include <optional>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/Physics.h"

namespace {

using engine::Body;
using engine::Physics;
using engine::Transform;
using engine::Vec3;

class BodyTest : public ::testing::Test {
protected:
    BodyTest() : counter(engine::CreateObject("clock").AddComponent<StepCounter>()) {
        engine.Step(kFrame);  // starts the counter; no physics step yet at 1/60 s
    }

    engine::Engine engine;
    StepCounter& counter;
};

TEST_F(BodyTest, AReleasedBodyFallsUnderGravityAndRestsOnASolidBox) {
    MakeBox("floor", Vec3(0), Vec3(4, 1, 4));  // top at 0.5
    engine::SceneObject& crate = MakeBox("crate", Vec3(0, 5, 0));
    Body& body = crate.AddComponent<Body>();

    const int start = counter.steps;
    RunFrames(engine, 12);
    const int steps = counter.steps - start;
    ASSERT_GT(steps, 5);
    // Velocity first, then position, once per 0.02 s step.
    const float dt = engine::Engine::kFixedDeltaTime;
    EXPECT_NEAR(body.Velocity().y, Physics::kGravity * dt * static_cast<float>(steps), 1e-4f);
    const float fallen = -Physics::kGravity * dt * dt * static_cast<float>(steps * (steps + 1)) / 2;
    EXPECT_NEAR(crate.GetTransform().Position().y, 5.0f - fallen, 1e-4f);

    RunFrames(engine, 120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 1e-5f);  // bottom on the floor's top
    EXPECT_EQ(body.Velocity().y, 0.0f);
    RunFrames(engine, 30);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 1e-5f);
}

TEST_F(BodyTest, RestsOnlyOnSolidCollidersUnderneath) {
    struct Case {
        const char* what;
        Vec3 floorPosition;
        Vec3 floorSize;
        Vec3 floorEuler;
        bool floorTrigger;
        bool sphere;                // the falling body's collider: unit cube or radius 0.5
        std::optional<float> rest;  // the body's resting height, none when it falls past
    };
    const Case cases[] = {
        {"solid floor", Vec3(0), Vec3(4, 1, 4), Vec3(0), false, false, 1.0f},
        {"sphere on a floor", Vec3(0), Vec3(4, 1, 4), Vec3(0), false, true, 1.0f},
        {"trigger floor", Vec3(0), Vec3(4, 1, 4), Vec3(0), true, false, std::nullopt},
        {"floor beside it", Vec3(3, 0, 0), Vec3(4, 1, 4), Vec3(0), false, false, std::nullopt},
        // Hit at about 25 m/s, 0.5 m a step: it must not slip through.
        {"thin floor far below", Vec3(0, -30, 0), Vec3(4, 0.02f, 4), Vec3(0), false, false,
         -29.49f},
        // Turned 45 degrees about y: its world bounds reach under the body, the floor does not.
        {"turned floor's corner", Vec3(2.4f, 0, 2.4f), Vec3(4, 1, 4), Vec3(0, 45, 0), false, false,
         std::nullopt},
        {"turned floor's face", Vec3(1.6f, 0, 1.6f), Vec3(4, 1, 4), Vec3(0, 45, 0), false, false,
         1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        engine::SceneObject& floor =
            MakeBox("floor", Vec3(x, 0, 0) + c.floorPosition, c.floorSize, c.floorTrigger);
        floor.GetTransform().SetEulerAngles(c.floorEuler);
        engine::SceneObject& falling =
            c.sphere ? MakeSphere("ball", Vec3(x, 3, 0)) : MakeBox("crate", Vec3(x, 3, 0));
        Body& body = falling.AddComponent<Body>();
        RunFrames(engine, 180);  // 3 s: 44 m of free fall
        const float y = falling.GetTransform().Position().y;
        if (c.rest) {
            EXPECT_NEAR(y, *c.rest, 1e-4f);
            EXPECT_EQ(body.Velocity().y, 0.0f);
        } else {
            EXPECT_LT(y, -10.0f);
        }
        EXPECT_NEAR(falling.GetTransform().Position().x, x, 1e-6f);
        engine::Destroy(floor);
        engine::Destroy(falling);
        engine.Step(kFrame);
    }
}

TEST_F(BodyTest, ABodyFoundInsideASolidColliderComesOutThroughTheNearestFace) {
    struct Case {
        const char* what;
        bool sphere;         // the body: radius 0.5 or a unit cube
        Vec3 start;          // inside the support
        bool sphereSupport;  // a ball of radius 1, else the 4 x 1 x 4 floor, top at 0.5
        float supportYaw;    // the floor turned about y, degrees
        Vec3 end;            // where it rests; for one that leaves below, where it falls past
        bool leavesBelow;
    };
    const Case cases[] = {
        {"ball just under the top", true, Vec3(0, 0.7f, 0), false, 0.0f, Vec3(0, 1, 0), false},
        {"crate half sunk", false, Vec3(0.5f, 0.55f, -0.5f), false, 0.0f, Vec3(0.5f, 1, -0.5f),
         false},
        {"ball under a turned floor's top", true, Vec3(0.3f, 0.6f, 0), false, 45.0f,
         Vec3(0.3f, 1, 0), false},
        // Nearer the bottom face than the top: out below, and then it falls.
        {"ball below the middle", true, Vec3(0, -0.2f, 0), false, 0.0f, Vec3(0), true},
        // Nearer the side face: out sideways, then down past the floor.
        {"ball by the side face", true, Vec3(1.9f, 0.3f, 0), false, 0.0f, Vec3(2.5f, 0, 0), true},
        // Out of a ball straight away from its centre, then resting on its top.
        {"ball in a ball", true, Vec3(0, 1.2f, 0), true, 0.0f, Vec3(0, 1.5f, 0), false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        const Vec3 origin(x, 0, 0);
        engine::SceneObject& support = c.sphereSupport ? MakeSphere("ball", origin, 1.0f)
                                                       : MakeBox("floor", origin, Vec3(4, 1, 4));
        support.GetTransform().SetEulerAngles(Vec3(0, c.supportYaw, 0));
        engine::SceneObject& falling =
            c.sphere ? MakeSphere("item", origin + c.start) : MakeBox("item", origin + c.start);
        Body& body = falling.AddComponent<Body>();
        const Transform& transform = falling.GetTransform();
        RunFrames(engine, 3);
        if (c.leavesBelow) {
            RunFrames(engine, 120);
            EXPECT_LT(transform.Position().y, -5.0f);
            EXPECT_NEAR(transform.Position().x, origin.x + c.end.x, 1e-4f);
        } else {
            // Out at once, on the near side, and resting there without sinking again.
            EXPECT_NEAR(glm::distance(transform.Position(), origin + c.end), 0.0f, 1e-4f);
            RunFrames(engine, 60);
            EXPECT_NEAR(glm::distance(transform.Position(), origin + c.end), 0.0f, 1e-4f);
            EXPECT_EQ(body.Velocity().y, 0.0f);
        }
        engine::Destroy(support);
        engine::Destroy(falling);
        engine.Step(kFrame);
    }
}

TEST_F(BodyTest, ABallComingDownOntoARestingBodyShovesItAsideNotIntoTheFloor) {
    MakeBox("floor", Vec3(0), Vec3(4, 1, 4));  // top at 0.5
    engine::SceneObject& item = MakeSphere("item", Vec3(0, 1, 0));
    item.AddComponent<Body>();
    RunFrames(engine, 5);
    ASSERT_NEAR(item.GetTransform().Position().y, 1.0f, 1e-5f);

    // Higher than the item and overlapping it, as an item riding down a ramp would. One step
    // settles it.
    MakeSphere("ball", Vec3(0.8f, 1.6f, 0), 1.0f);
    for (const int steps = counter.steps; counter.steps == steps;) {
        engine.Step(kFrame);
    }
    const Vec3 at = item.GetTransform().Position();
    EXPECT_NEAR(at.y, 1.0f, 1e-5f) << "pressed into the floor";
    EXPECT_LT(at.x, 0.0f);
    EXPECT_NEAR(glm::distance(at, Vec3(0.8f, 1.6f, 0)), 1.5f, 1e-3f) << "just clear of the ball";
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(BodyTest, ABodyWarpedIntoTheFloorWhileFallingEndsOnItsTop) {
    MakeBox("floor", Vec3(0), Vec3(4, 1, 4));  // top at 0.5
    engine::SceneObject& ball = MakeSphere("ball", Vec3(0, 4, 0));
    Body& body = ball.AddComponent<Body>();
    RunFrames(engine, 30);
    ASSERT_LT(body.Velocity().y, -3.0f);
    ball.GetTransform().SetPosition(Vec3(1, 0.6f, 1));  // as a tween or a reparent might leave it
    RunFrames(engine, 30);
    EXPECT_NEAR(glm::distance(ball.GetTransform().Position(), Vec3(1, 1, 1)), 0.0f, 1e-5f);
    EXPECT_EQ(body.Velocity().y, 0.0f);
}

TEST_F(BodyTest, AKinematicBodyStaysWhereCodePutsItAndFallsFromRestOnceReleased) {
    engine::SceneObject& item = MakeSphere("item", Vec3(0, 2, 0));
    Body& body = item.AddComponent<Body>();
    body.SetKinematic(true);
    RunFrames(engine, 60);
    EXPECT_EQ(item.GetTransform().Position(), Vec3(0, 2, 0));
    EXPECT_EQ(body.Velocity(), Vec3(0));

    item.GetTransform().SetPosition(Vec3(1, 3, 0));  // moved by code
    RunFrames(engine, 10);
    EXPECT_EQ(item.GetTransform().Position(), Vec3(1, 3, 0));

    body.SetKinematic(false);
    const int start = counter.steps;
    RunFrames(engine, 3);
    const float steps = static_cast<float>(counter.steps - start);
    ASSERT_GT(steps, 0.0f);
    EXPECT_NEAR(body.Velocity().y, steps * Physics::kGravity * engine::Engine::kFixedDeltaTime,
                1e-5f);

    // Held again mid-fall: it stops at once, and starts from rest when let go.
    body.SetKinematic(true);
    const Vec3 held = item.GetTransform().Position();
    RunFrames(engine, 10);
    EXPECT_EQ(item.GetTransform().Position(), held);
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

}  // namespace
