#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

constexpr float kFrame = 1.0f / 60.0f;

class SequenceTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    float X() const { return target.LocalPosition().x; }
    Tween MoveX(float end, float duration) {
        return Tween::LocalMoveX(target, end, duration).SetEase(Ease::Linear);
    }

    // The longest run of consecutive frames, over `frames` frames, in which `holds` is true.
    template <class Predicate>
    int LongestRun(int frames, Predicate holds) {
        int longest = 0;
        int run = 0;
        for (int i = 0; i < frames; ++i) {
            Run(1);
            run = holds() ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    engine::Engine engine;
    engine::Transform& target = engine.CreateObject("Target").GetTransform();
};

TEST_F(SequenceTest, AppendJoinAndIntervalsLayOutTheTimelineAndChildrenStartWhenReached) {
    int completions = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(MoveX(1.0f, 1.0f))
        .Join(Tween::LocalMoveY(target, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(MoveX(3.0f, 1.0f));  // reads x = 1 when the playhead reaches it
    sequence.SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(30);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(target.LocalPosition().y, 2.0f);
    Run(45);  // 1.25 s: in the pause
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Run(45);  // 2 s: halfway through the last move
    EXPECT_NEAR(X(), 2.0f, 1e-3f);
    Run(29);
    EXPECT_EQ(completions, 0);
    Run(1);  // 2.5 s
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoWithAPrependedPauseRestsTwiceThePauseAtTheStartAndNeverAtTheEnd) {
    Sequence sequence = Sequence::Create();
    sequence.Append(MoveX(10.0f, 1.0f)).PrependInterval(0.5f);
    sequence.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Pause, out, back, pause, pause, out...: the first rest is one pause, the later ones two.
    EXPECT_EQ(LongestRun(100, [&] { return X() == 0.0f; }), 29);
    const int restAtStart = LongestRun(400, [&] { return X() == 0.0f; });
    EXPECT_GE(restAtStart, 59);
    EXPECT_LE(restAtStart, 61);
    EXPECT_LE(LongestRun(400, [&] { return X() > 9.9f; }), 2);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryChildToItsStart) {
    Sequence sequence = Sequence::Create();
    sequence.Append(MoveX(1.0f, 0.5f)).Append(MoveX(2.0f, 0.5f));
    sequence.SetEase(Ease::Linear).SetLoops(2);
    Run(75);  // a quarter into the second pass: the second child must not hold x at 1
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    Run(45);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TheSequenceEasingShapesTheWholePass) {
    Sequence sequence = Sequence::Create();
    sequence.Append(MoveX(1.0f, 0.5f)).Append(MoveX(2.0f, 0.5f));
    sequence.SetEase(Ease::InQuad);
    Run(30);  // playhead at 0.25 s
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    Run(15);  // playhead at 0.5625 s
    EXPECT_NEAR(X(), 1.125f, 1e-3f);
}

TEST_F(SequenceTest, AStartedTweenOrOneAlreadyInASequenceCannotBeAdded) {
    const Tween running = MoveX(5.0f, 1.0f);
    Run(1);
    Sequence late = Sequence::Create();
    late.Append(running);
    const Tween owned = Tween::Scale(target, 2.0f, 1.0f);
    Sequence first = Sequence::Create();
    first.Append(owned);
    Sequence second = Sequence::Create();
    second.Append(owned).Append(first);
    first.Append(second);  // would put `first` inside itself
    Run(30);
    EXPECT_NEAR(X(), 5.0f * 31.0f / 60.0f, 1e-3f);  // still runs on its own
    EXPECT_FALSE(late.IsActive());                  // empty, it ended at once
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_GT(target.LocalScale().x, 1.0f);
}

}  // namespace
