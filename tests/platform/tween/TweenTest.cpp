/*
 * Drives an engine in fixed steps of a sixtieth of a second and checks, at chosen frames, where
 * tweens have put their targets and which callbacks have run. A test creates its tweens, steps a
 * counted number of frames and compares the result with a value worked out by hand, so the
 * expected frame numbers rest on the step length. The callbacks write to locals of the test
 * through reference captures, which works because the stepping happens while those locals are
 * alive. Table tests share one engine between their cases and so reset the target, or count frames
 * from a remembered start.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// At this step 30 frames are half a second and 60 frames a full one; the frame counts below depend
// on it.
constexpr float kFrame = 1.0f / 60.0f;

// Angle in degrees between two rotations, whatever the sign of their quaternions.
float DegreesBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The dot product is the cosine of half the angle: for a quarter turn it is 0.7071, whose arc
    // cosine is 45 degrees, doubled to 90. Rounding may lift it just above 1, where acos gives NaN
    // and would fail the comparison, hence the limit.
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    float X() const { return target.LocalPosition().x; }

    // Members are initialised in the order they are declared, so the engine has to stay above the
    // references obtained from it.
    engine::Engine engine;
    engine::SceneObject& object = engine.CreateObject("Target");
    engine::Transform& target = object.GetTransform();
    engine::Transform& other = engine.CreateObject("Other").GetTransform();
};

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndTheDelayLeavesTheTargetAlone) {
    const Tween move = Tween::LocalMoveX(target, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(15);
    target.SetLocalPosition({4.0f, 0.0f, 0.0f});  // moved by someone else during the delay
    // This reaches frame 29, the last one before the half-second delay runs out at frame 30.
    Run(14);
    EXPECT_EQ(X(), 4.0f);
    Run(1 + 30);  // the delay ends, then half the tween
    // Halfway from 4 to 10 is 7. A start value read when the tween was made would give 5 instead.
    EXPECT_NEAR(X(), 7.0f, 1e-3f);
    Run(30);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    Tween::LocalMoveX(target, 1.0f, 1.0f);
    Run(30);
    // Half the time leaves 1 - 0.5 * 0.5 = 0.75 of the way done; linear easing would show 0.5.
    EXPECT_NEAR(X(), 0.75f, 1e-3f);
}

TEST_F(TweenTest, LoopTypesRestartReturnOrAdd) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;  // seconds into three passes of 0 to 10
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 10.0f},       // jumped back, a quarter into the second pass
        {LoopType::Yoyo, 7.5f, 10.0f},          // on its way back
        {LoopType::Incremental, 12.5f, 30.0f},  // each pass adds 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The start value comes from the target, and the case before has left it at 10 or 30.
        target.SetLocalPosition(Vec3(0.0f));
        const Tween move =
            Tween::LocalMoveX(target, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type);
        Run(75);
        EXPECT_NEAR(X(), c.atOneAndAQuarter, 1e-3f);
        // 75 + 105 frames are the three seconds of all passes. Yoyo goes out, back and out again,
        // so an odd count ends at 10 and not at 0.
        Run(105);
        EXPECT_NEAR(X(), c.atEnd, 1e-4f);
        EXPECT_FALSE(move.IsActive());
    }
}

TEST_F(TweenTest, LoopCountZeroIsOneAndBelowMinusOneIsForever) {
    struct Case {
        int loops;
        int completeFrame;  // 0: never
    };
    const Case cases[] = {{0, 60}, {1, 60}, {2, 120}, {-1, 0}, {-7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        // The frame count keeps climbing through the cases, so completion is measured from here.
        const std::uint64_t begun = engine.FrameCount();
        int completeFrame = 0;
        Tween move = Tween::LocalMoveX(target, 1.0f, 1.0f).SetLoops(c.loops).OnComplete([&] {
            completeFrame = static_cast<int>(engine.FrameCount() - begun);
        });
        // Ten seconds are five times the longest finite case, enough to tell an endless tween from
        // a slow one.
        Run(600);
        EXPECT_EQ(completeFrame, c.completeFrame);
        EXPECT_EQ(move.IsActive(), c.completeFrame == 0);
        // An endless tween would otherwise keep writing x while the next case runs.
        move.Kill();
    }
}

TEST_F(TweenTest, UpdatesFollowEachMovingStepAndCompletionComesOnceAfterTheLast) {
    std::vector<int> updateFrames;
    int completions = 0;
    // Declared before it is assigned so that the completion callback can capture the handle and
    // query it.
    Tween move;
    move = Tween::LocalMoveX(target, 10.0f, 1.0f)
               .SetDelay(0.5f)
               .OnUpdate([&] { updateFrames.push_back(static_cast<int>(engine.FrameCount())); })
               .OnComplete([&] {
                   ++completions;
                   // The tween is already inactive, and its end value already written, when the
                   // completion callback runs.
                   EXPECT_FALSE(move.IsActive());
                   EXPECT_FLOAT_EQ(X(), 10.0f);
                   EXPECT_EQ(engine.FrameCount(), 90u);
               });
    Run(200);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(updateFrames.empty());
    EXPECT_EQ(updateFrames.front(), 30);  // none during the delay
    EXPECT_EQ(updateFrames.back(), 90);
    // Frames 30 to 90 with both ends counted make 61 updates: the frame that ends the delay also
    // counts as a moving step.
    EXPECT_EQ(updateFrames.size(), static_cast<std::size_t>(90 - 30 + 1));
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsIgnoreTheTimeScale) {
    // Each frame of 1/60 s now passes 20/60, a third of a second, of game time, so one game second
    // takes three frames.
    engine.SetTimeScale(20.0f);
    Tween::LocalMoveX(target, 10.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Tween::LocalMoveX(other, 10.0f, 1.0f).SetEase(Ease::Linear);
    int realCall = 0;
    int gameCall = 0;
    Tween::DelayedCall(1.0f, [&] {
        realCall = static_cast<int>(engine.FrameCount());
    }).SetRealTime();
    Tween::DelayedCall(1.0f, [&] { gameCall = static_cast<int>(engine.FrameCount()); });
    Run(30);
    // Thirty frames are still half a real second, so this tween is only halfway while the scaled
    // one has long finished.
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 10.0f);
    EXPECT_EQ(gameCall, 3);  // a third of a game second a frame
    EXPECT_EQ(realCall, 0);
    Run(30);
    EXPECT_EQ(realCall, 60);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, KillOfATargetStopsItsTweensWhereTheyAreWithoutCompleting) {
    int completions = 0;
    int otherCompletions = 0;
    const Tween move = Tween::LocalMoveX(target, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    const Tween grow = Tween::Scale(target, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::LocalMoveX(other, 10.0f, 1.0f).OnComplete([&] { ++otherCompletions; });
    // Stops halfway, so that a jump to the start or to the end on Kill would show up in the
    // positions compared below.
    Run(30);
    const Vec3 position = target.LocalPosition();
    const Vec3 scale = target.LocalScale();
    Tween::Kill(target);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(grow.IsActive());
    Run(60);
    // Compared exactly, because nothing may write to the target once its tweens are killed.
    EXPECT_EQ(target.LocalPosition(), position);
    EXPECT_EQ(target.LocalScale(), scale);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(otherCompletions, 1);  // other targets are left alone
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    int updates = 0;
    Tween stopper = Tween::LocalMoveX(target, 10.0f, 1.0f).SetEase(Ease::Linear);
    stopper.OnUpdate([&] {
        // The tenth update kills the tween from within its own step. The value of that step stays,
        // so x rests at 10 * 10 / 60, about 1.67.
        if (++updates == 10) {
            stopper.Kill();
        }
    });
    std::uint64_t chainedFirstStep = 0;
    std::uint64_t firstDone = 0;
    Tween::Scale(other, 2.0f, 0.5f).OnComplete([&] {
        firstDone = engine.FrameCount();
        Tween::Scale(other, 1.0f, 0.5f).OnUpdate([&] {
            // Zero stands for not yet recorded, so later updates do not overwrite the first frame
            // number.
            if (chainedFirstStep == 0) {
                chainedFirstStep = engine.FrameCount();
            }
        });
    });
    Run(120);
    EXPECT_EQ(updates, 10);
    EXPECT_NEAR(X(), 10.0f * 10.0f / 60.0f, 1e-3f);
    EXPECT_EQ(firstDone, 30u);
    EXPECT_EQ(chainedFirstStep, 31u);  // made during a frame, it counts from the next one
    EXPECT_FLOAT_EQ(other.LocalScale().x, 1.0f);
}

// Starts a tween from its Start step, in the middle of a frame.
class TweenStarter : public engine::Behaviour {
public:
    // Has to be set before the first step, since calling an empty std::function throws.
    std::function<void()> onStart;

protected:
    void Start() override { onStart(); }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromTheNextFrame) {
    std::uint64_t done = 0;
    object.AddComponent<TweenStarter>().onStart = [&] {
        Tween::LocalMoveX(target, 1.0f, 1.0f).OnComplete([&] { done = engine.FrameCount(); });
    };
    Run(1);  // Start runs, the tween waits
    EXPECT_EQ(X(), 0.0f);
    Run(100);
    // The tween is made in frame 1 and takes its 60 steps in frames 2 to 61.
    EXPECT_EQ(done, 61u);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    int calls = 0;
    const Tween move =
        Tween::LocalMoveX(target, 10.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    Sequence pulse = Sequence::Create();
    pulse.Append(Tween::Scale(target, 2.0f, 1.0f)).OnComplete([&] { ++calls; });
    // An endless sequence cannot complete, so finding it inactive later can only come from the
    // loss of its child.
    pulse.SetLoops(-1, LoopType::Yoyo);
    Run(10);
    engine.Destroy(object);
    Run(1);  // the object goes at the end of this frame
    // Taken after the frame of the destruction, because updates up to then may still be counted.
    const int before = calls;
    Run(120);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(pulse.IsActive());  // a sequence whose children are all gone ends too
}

TEST_F(TweenTest, JumpHopsTheGivenNumberOfTimesAndLandsOnItsEnd) {
    struct Case {
        int count;
        bool local;
    };
    // A count of 0 is expected to behave as one hop.
    const Case cases[] = {{1, false}, {3, false}, {2, true}, {0, false}};
    engine::Transform& parent = engine.CreateObject("Parent").GetTransform();
    parent.SetLocalPosition({0.0f, 5.0f, 0.0f});
    target.SetParent(&parent, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.local ? " local" : " world"));
        target.SetLocalPosition(Vec3(0.0f));
        const Vec3 end(6.0f, 0.0f, 0.0f);
        if (c.local) {
            Tween::LocalJump(target, end, 2.0f, c.count, 1.0f).SetEase(Ease::Linear);
        } else {
            // The parent stands at y = 5, so the world end (6, 5, 0) is the local point (6, 0, 0)
            // and both variants share the checks below.
            Tween::Jump(target, end + Vec3(0.0f, 5.0f, 0.0f), 2.0f, c.count, 1.0f)
                .SetEase(Ease::Linear);
        }
        std::vector<float> heights;
        for (int frame = 0; frame < 61; ++frame) {
            Run(1);
            heights.push_back(target.LocalPosition().y);
        }
        int hops = 0;
        float highest = 0.0f;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
            // A peak rises above the sample before it and is not below the one after, so two equal
            // samples at the top count once. Three hops in 60 frames peak near frames 10, 30 and
            // 50.
            hops += heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] ? 1 : 0;
            highest = std::max(highest, heights[i]);
        }
        EXPECT_EQ(hops, c.count < 1 ? 1 : c.count);
        EXPECT_NEAR(highest, 2.0f, 0.02f);
        EXPECT_NEAR(target.LocalPosition().x, 6.0f, 1e-4f);
        EXPECT_NEAR(target.LocalPosition().y, 0.0f, 1e-4f);
    }
}

TEST_F(TweenTest, RotateModesTakeTheShortestArcOrTheAnglesLiterally) {
    struct Case {
        RotateMode mode;
        float targetY;
        float halfwayY;
    };
    const Case cases[] = {
        {RotateMode::FullAngle, 360.0f, 180.0f},  // one whole turn
        {RotateMode::Shortest, 360.0f, 0.0f},     // the same rotation: no turn at all
        {RotateMode::FullAngle, 270.0f, 135.0f},  // the long way, as written
        {RotateMode::Shortest, 270.0f, 315.0f},   // the short way, through -45
        {RotateMode::FullAngle, 720.0f, 0.0f},    // two turns: halfway is one turn round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " to " << c.targetY);
        target.SetLocalRotation(engine::kIdentityRotation);
        Tween::LocalRotate(target, {0.0f, c.targetY, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(30);
        // The halfway pose tells the modes apart, since 270 degrees ends in the same rotation by
        // either way. Rotations are compared by angle because 0 and 360 degrees are different
        // numbers for one pose.
        EXPECT_LT(DegreesBetween(target.LocalRotation(), engine::EulerToQuat({0, c.halfwayY, 0})),
                  0.1f);
        Run(31);
        EXPECT_LT(DegreesBetween(target.LocalRotation(), engine::EulerToQuat({0, c.targetY, 0})),
                  0.1f);
    }
}

TEST_F(TweenTest, WorldRotateReachesTheWorldAnglesUnderATurnedParent) {
    engine::Transform& parent = engine.CreateObject("Parent").GetTransform();
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    target.SetParent(&parent, false);
    Tween::Rotate(target, {0.0f, 90.0f, 30.0f}, 0.5f);
    Run(31);
    EXPECT_LT(DegreesBetween(target.Rotation(), engine::EulerToQuat({0.0f, 90.0f, 30.0f})), 0.1f);
    // The parent already supplies the 90 degrees about y, which leaves only the 30 about z for the
    // local rotation.
    EXPECT_LT(DegreesBetween(target.LocalRotation(), engine::EulerToQuat({0.0f, 0.0f, 30.0f})),
              0.1f);
}

TEST_F(TweenTest, ValueTweenHandsEveryStepToItsSetterBeforeTheUpdate) {
    std::vector<float> values;
    int mismatches = 0;
    float money = 40.0f;
    Tween::Value(money, 65.0f, 1.0f, [&](float value) {
        money = value;
        values.push_back(value);
    }).OnUpdate([&] { mismatches += values.empty() || values.back() != money ? 1 : 0; });
    Run(90);
    // Exact on purpose: the last step has to hand over the end value itself, without a rounding
    // remainder.
    EXPECT_EQ(money, 65.0f);
    // One call for each of the 60 frames of the second, and none in the 30 frames after it.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_EQ(mismatches, 0);
    for (std::size_t i = 1; i < values.size(); ++i) {
        // The default easing slows towards the end without overshooting, so the values may not
        // fall.
        EXPECT_GE(values[i], values[i - 1]);
    }
}

TEST(TweenSceneTest, LoadingASceneEndsEveryTweenAndDelayedCall) {
    engine::Engine engine;
    engine.SetBuildList({{"Only", [] { engine::CreateObject("Thing"); }}});
    engine.LoadSceneNow(0);
    int calls = 0;
    Tween::DelayedCall(0.1f, [&] { ++calls; }).SetRealTime();
    Tween::Value(0.0f, 1.0f, 0.1f, [&](float) { ++calls; });
    // Takes effect during the next step, unlike LoadSceneNow above, so the tweens still exist when
    // that step begins.
    engine.LoadScene(0);
    engine.Step(kFrame);  // both step once, then the scene is replaced
    // The value tween may have called its setter in that step; only calls after the scene change
    // count as failures.
    const int before = calls;
    // Thirty frames are half a second, well past the 0.1 s after which both would have ended by
    // themselves.
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(calls, before);
}

}  // namespace
