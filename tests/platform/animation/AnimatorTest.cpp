#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"

namespace {

using engine::Animator;

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
        }
    }

    engine::Engine engine_;
    Animator& animator_ = engine::CreateObject("Customer").AddComponent<Animator>();
};

TEST_F(AnimatorTest, BoolsAreKeptByName) {
    EXPECT_FALSE(animator_.GetBool("Walk"));
    animator_.SetBool("Walk", true);
    animator_.SetBool("walk", false);
    animator_.SetTrigger("Run");
    EXPECT_TRUE(animator_.GetBool("Walk"));
    EXPECT_FALSE(animator_.GetBool("walk"));
    EXPECT_FALSE(animator_.GetBool("Run"));  // a trigger is not a bool
    Run(3);
    EXPECT_TRUE(animator_.GetBool("Walk"));
    animator_.SetBool("Walk", false);
    EXPECT_FALSE(animator_.GetBool("Walk"));
}

// A trigger waits, across frames and while the animator is off, until the renderer takes it;
// raising it again before then is still one raise.
TEST_F(AnimatorTest, TriggersStayRaisedUntilConsumed) {
    EXPECT_FALSE(animator_.ConsumeTrigger("Carry"));
    animator_.SetTrigger("Carry");
    animator_.SetTrigger("Carry");
    animator_.SetEnabled(false);
    Run(5);
    EXPECT_TRUE(animator_.GetTrigger("Carry"));
    EXPECT_TRUE(animator_.ConsumeTrigger("Carry"));
    EXPECT_FALSE(animator_.ConsumeTrigger("Carry"));
    EXPECT_FALSE(animator_.GetTrigger("Carry"));

    animator_.SetTrigger("Carry");
    animator_.ResetTrigger("Carry");
    EXPECT_FALSE(animator_.ConsumeTrigger("Carry"));
}

TEST_F(AnimatorTest, ClockRunsOnGameTimeTimesSpeedWhileEnabled) {
    const double start = animator_.PlaybackTime();
    EXPECT_EQ(start, 0.0);
    animator_.SetSpeed(2.0f);
    Run(30);
    EXPECT_NEAR(animator_.PlaybackTime() - start, 1.0, 1e-5);

    engine_.SetTimeScale(3.0f);
    animator_.SetSpeed(0.5f);
    Run(60);
    EXPECT_NEAR(animator_.PlaybackTime() - start, 2.5, 1e-5);

    // Switched off, the pose stays where it was; on again, it carries on from there.
    animator_.SetEnabled(false);
    Run(30);
    EXPECT_NEAR(animator_.PlaybackTime() - start, 2.5, 1e-5);
    animator_.Object().SetActive(false);
    animator_.SetEnabled(true);
    Run(30);
    EXPECT_NEAR(animator_.PlaybackTime() - start, 2.5, 1e-5);
    animator_.Object().SetActive(true);
    Run(2);
    EXPECT_NEAR(animator_.PlaybackTime() - start, 2.55, 1e-5);
}

}  // namespace
