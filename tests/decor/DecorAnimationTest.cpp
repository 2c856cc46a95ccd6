/*
 * Checks how hovering, rotating and scaling props move over time, by stepping a private engine in
 * fixed frames and comparing the transform with values worked out by hand. Each behaviour's fields
 * must be set before the first step, because that step runs its Start. Tests on the fixture's own
 * object advance time in seconds, while those that create one prop per case count frames
 * themselves and add the start frame each time. Earlier props keep moving in the same engine, but
 * each case reads only its own.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "decor/HoverAnimation.h"
#include "decor/RotationAnimation.h"
#include "decor/ScaleAnimation.h"
#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace {

using engine::Vec3;

// At 60 steps a second, a frame count is the time in seconds times 60. The sums below rely on
// this.
constexpr float kFrame = 1.0f / 60.0f;

// Angle in degrees between two rotations, whatever the sign of their quaternions.
float DegreesBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push the dot product of two equal rotations slightly above 1, where acos gives
    // NaN. The cap turns that into an angle of 0.
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

// Each test adds one behaviour, sets its fields, then steps: the first frame runs Start, and its
// tween counts from the frame after, so Seconds(s) lands s seconds into the motion.
class DecorAnimationTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    // The first call in a test adds the start frame, so Seconds(0.0f) runs Start and nothing more.
    // Later calls add only their own time.
    void Seconds(float seconds) {
        if (!started_) {
            started_ = true;
            Run(1);
        }
        // Rounds instead of truncating: (0.25f - kFrame) * 60 may come out just below 14 and would
        // otherwise lose a frame.
        Run(static_cast<int>(std::lround(seconds * 60.0f)));
    }
    const Vec3& Position() const { return transform.LocalPosition(); }
    float ScaleX() const { return transform.LocalScale().x; }

    // Must stay above the two references, since members are initialised in the order of
    // declaration and both are obtained from the engine.
    engine::Engine engine;
    engine::SceneObject& object = engine.CreateObject("Prop");
    engine::Transform& transform = object.GetTransform();

private:
    bool started_ = false;
};

TEST_F(DecorAnimationTest, DefaultHoverRisesTwoHundredInASecondLinearlyThenSnapsBack) {
    object.AddComponent<HoverAnimation>();
    Seconds(0.5f);
    EXPECT_NEAR(Position().y, 100.0f, 0.01f);
    Seconds(0.25f);
    EXPECT_NEAR(Position().y, 150.0f, 0.01f);
    // Stops one frame short of the full second, at frame 59 of 60: 200 * 59 / 60 is about 196.67,
    // the highest point seen before the snap back.
    Seconds(0.25f - kFrame);
    EXPECT_NEAR(Position().y, 200.0f - 200.0f / 60.0f, 0.01f);
    Seconds(kFrame + 0.25f);  // the next cycle starts again from 0
    EXPECT_NEAR(Position().y, 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
}

TEST_F(DecorAnimationTest, EachHoverDirectionMovesItsOwnAxisAndOnlyForwardGoesBack) {
    struct Case {
        HoverDirection direction;
        int axis;
        float atOneAndAQuarter;  // from a start of 1, HoverDistance 3: travel 6
    };
    const Case cases[] = {
        {HoverDirection::Vertical, 1, 1.0f + 1.5f},    // restarted a quarter ago
        {HoverDirection::Horizontal, 0, 1.0f + 1.5f},  // restarted a quarter ago
        {HoverDirection::Forward, 2, 1.0f + 4.5f},     // on its way back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::Transform& prop = engine.CreateObject("Prop").GetTransform();
        // Starting from 1 instead of 0 shows that the motion is added to the prop's own position,
        // and the two other axes must stay at 1.
        prop.SetLocalPosition(Vec3(1.0f));
        HoverAnimation& hover = prop.Object().AddComponent<HoverAnimation>();
        hover.HoverDirection = c.direction;
        hover.HoverDistance = 3.0f;
        hover.Delay = 0.5f;
        // The travel is twice HoverDistance, so 6. At 1.25 s a restarted cycle has covered a
        // quarter of it, 1.5, while one on its way back has three quarters left, 4.5.
        Run(1 + 30 + 75);  // start frame, delay, 1.25 s
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(prop.LocalPosition()[axis], axis == c.axis ? c.atOneAndAQuarter : 1.0f,
                        1e-3f);
        }
    }
}

TEST_F(DecorAnimationTest, RotationAboutZByNinetySnapsBackEachCycle) {
    RotationAnimation& rotation = object.AddComponent<RotationAnimation>();
    rotation.RotationDirection = RotationDirection::Z;
    rotation.Distance = 90.0f;
    // A tilt about another axis must survive the motion: the turn about Z is added to these 30
    // degrees and does not replace them.
    transform.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const engine::Quat start = transform.LocalRotation();
    Seconds(0.5f);
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), engine::EulerToQuat({0, 30, 45})), 0.1f);
    // Frame 59 of 60: 90 * 59 / 60 = 88.5 degrees. The next frame completes the cycle and is
    // already back at the start.
    Seconds(0.5f - kFrame);
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), engine::EulerToQuat({0, 30, 88.5f})), 0.1f);
    Seconds(kFrame);
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), start), 0.1f);
    Seconds(0.25f);
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), engine::EulerToQuat({0, 30, 22.5f})), 0.1f);
}

TEST_F(DecorAnimationTest, DefaultRotationTurnsAWholeTurnAboutYEverySecond) {
    object.AddComponent<RotationAnimation>();
    Seconds(0.5f);  // halfway round: the full-angle mode, not the shortest path (no turn)
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), engine::EulerToQuat({0, 180, 0})), 0.1f);
    // A half turn looks the same in either direction. Three quarters do not: 270 degrees here
    // would be 90 if the prop turned the other way.
    Seconds(0.25f);
    EXPECT_LT(DegreesBetween(transform.LocalRotation(), engine::EulerToQuat({0, 270, 0})), 0.1f);
}

TEST_F(DecorAnimationTest, ScalePulsesBetweenTheStartAndTheFactorForever) {
    struct Case {
        ScaleDirection direction;
        float factor;
        float changed;  // from a start scale of 2
    };
    const Case cases[] = {
        {ScaleDirection::ScaleUp, 1.1f, 2.2f},
        {ScaleDirection::ScaleDown, 2.0f, 1.0f},  // half the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::Transform& prop = engine.CreateObject("Prop").GetTransform();
        prop.SetLocalScale(Vec3(2.0f));
        ScaleAnimation& scale = prop.Object().AddComponent<ScaleAnimation>();
        scale.ScaleDirection = c.direction;
        scale.ScaleFactor = c.factor;
        Run(1 + 30);  // the scale tween keeps its default OutQuad inside the linear pass
        // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way: 2.15 when growing to 2.2,
        // and 1.25 when shrinking to 1.
        EXPECT_NEAR(prop.LocalScale().x, 2.0f + 0.75f * (c.changed - 2.0f), 1e-3f);
        Run(30);
        EXPECT_NEAR(prop.LocalScale().y, c.changed, 1e-3f);
        Run(60);
        EXPECT_NEAR(prop.LocalScale().z, 2.0f, 1e-3f);
        // Five passes of 60 frames each. Being an odd number, they end at the changed size and not
        // at the start size.
        Run(300);  // still pulsing, five passes on
        EXPECT_NEAR(prop.LocalScale().x, c.changed, 1e-3f);
    }
}

TEST_F(DecorAnimationTest, ScaleDelayRestsTwiceAtTheStartSizeAndNeverWhenEnlarged) {
    ScaleAnimation& scale = object.AddComponent<ScaleAnimation>();
    scale.Delay = 0.5f;
    Seconds(0.0f);
    int restAtStart = 0;
    int restEnlarged = 0;
    int still = 0;
    float previous = ScaleX();
    for (int frame = 0; frame < 60 * 7; ++frame) {
        Run(1);
        // Counts the frames in a row without a change of scale and falls back to 0 as soon as it
        // moves.
        still = ScaleX() == previous ? still + 1 : 0;
        previous = ScaleX();
        if (ScaleX() == 1.0f && frame > 60) {  // past the single pause at the very beginning
            restAtStart = std::max(restAtStart, still);
        }
        if (ScaleX() > 1.0f) {
            restEnlarged = std::max(restEnlarged, still);
        }
    }
    // The two pauses of 30 frames meet at the start size and give about 60 still frames. The
    // bounds leave room for the frames at either end.
    EXPECT_GE(restAtStart, 58);  // 2 x 0.5 s
    EXPECT_LE(restAtStart, 61);
    EXPECT_EQ(restEnlarged, 0);
}

TEST_F(DecorAnimationTest, LoopCountGivesTheNumberOfPasses) {
    struct Case {
        std::int32_t loops;
        float finalScale;
    };
    const Case cases[] = {
        {0, 1.1f},  // taken as 1: grows once and stays enlarged
        {1, 1.1f},
        {2, 1.0f},  // grows and shrinks once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        engine::Transform& prop = engine.CreateObject("Prop").GetTransform();
        prop.Object().AddComponent<ScaleAnimation>().LoopCount = c.loops;
        // Five seconds are well past the two passes of the longest case, so the scale read below
        // is a resting one.
        Run(1 + 60 * 5);
        EXPECT_FLOAT_EQ(prop.LocalScale().x, c.finalScale);
    }
}

TEST_F(DecorAnimationTest, AnUnknownEnumerationValueStartsNothing) {
    transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
    transform.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    const engine::Quat rotation = transform.LocalRotation();
    object.AddComponent<HoverAnimation>().HoverDirection = static_cast<HoverDirection>(3);
    object.AddComponent<RotationAnimation>().RotationDirection = static_cast<RotationDirection>(-1);
    object.AddComponent<ScaleAnimation>().ScaleDirection = static_cast<ScaleDirection>(7);
    // Ends halfway through a one-second cycle. After whole seconds a default hover or rotation
    // would be back at its start and could pass for one that had not run.
    Seconds(1.5f);
    EXPECT_EQ(Position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(transform.LocalRotation(), rotation);
    EXPECT_EQ(transform.LocalScale(), Vec3(1.0f));
}

}  // namespace
