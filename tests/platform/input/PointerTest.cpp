/*
 * Feeds pointer samples to the engine and checks what game code sees in each frame that follows.
 * Feed only hands in a sample; the next engine step turns it into the held, pressed, released and
 * position values, which stay put until the step after. When several presses and releases arrive
 * between two steps, each step takes one of them. A last test checks that the haptics count starts
 * at zero with a new engine.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/input/Haptics.h"
#include "platform/input/Pointer.h"

namespace {

using engine::Pointer;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

struct FrameState {
    bool held;
    bool pressed;
    bool released;
    Vec2 position;
};

// EXPECT_EQ needs this to compare whole frames at once, and googletest finds PrintTo below by the
// argument's type to show a readable mismatch.
bool operator==(const FrameState& a, const FrameState& b) {
    return a.held == b.held && a.pressed == b.pressed && a.released == b.released &&
           a.position == b.position;
}

void PrintTo(const FrameState& s, std::ostream* os) {
    *os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << ", ("
        << s.position.x << ", " << s.position.y << ")}";
}

class PointerTest : public ::testing::Test {
protected:
    // Steps first and reads afterwards, so samples fed before the call show in its result.
    FrameState Step() {
        engine.Step(kFrame);
        return {Pointer::Held(), Pointer::Pressed(), Pointer::Released(), Pointer::Position()};
    }

    engine::Engine engine;
};

TEST_F(PointerTest, PressAndReleaseEachShowForExactlyOneFrame) {
    const Vec2 a(10, 20);
    const Vec2 b(30, 40);
    Pointer::Feed(true, a);
    EXPECT_EQ(Step(), (FrameState{true, true, false, a}));
    EXPECT_EQ(Step(), (FrameState{true, false, false, a}));
    // Still down, so only the position changes; a second press would need a release in between.
    Pointer::Feed(true, b);  // a drag
    EXPECT_EQ(Step(), (FrameState{true, false, false, b}));
    Pointer::Feed(false, a);
    EXPECT_EQ(Step(), (FrameState{false, false, true, a}));
    EXPECT_EQ(Step(), (FrameState{false, false, false, a}));
}

TEST_F(PointerTest, EdgesFedBetweenTwoFramesAreHandedOutOnePerFrame) {
    // A double tap, with moves, all faster than one frame: nothing is lost, each edge keeps its
    // own position, and the moves after the last edge show once the edges are through.
    const Vec2 a(1, 1), moved(2, 2), b(3, 3), c(4, 4), d(5, 5), hover(6, 6);
    Pointer::Feed(true, a);
    // This position is never seen: the frame after the press already goes to the release at b. Six
    // samples therefore give five frames.
    Pointer::Feed(true, moved);
    Pointer::Feed(false, b);
    Pointer::Feed(true, c);
    Pointer::Feed(false, d);
    Pointer::Feed(false, hover);
    const std::vector<FrameState> expected = {
        {true, true, false, a},  {false, false, true, b},      {true, true, false, c},
        {false, false, true, d}, {false, false, false, hover},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        EXPECT_EQ(Step(), expected[frame]) << "frame " << frame;
    }
}

TEST_F(PointerTest, NothingFedLeavesThePointerUpWithoutEvents) {
    EXPECT_EQ(Step(), (FrameState{false, false, false, Vec2(0.0f)}));
    Pointer::Feed(false, Vec2(7, 8));  // a hover is not a release
    EXPECT_EQ(Step(), (FrameState{false, false, false, Vec2(7, 8)}));
    EXPECT_FALSE(Pointer::PressBeganOverUI()) << "no UI at all: every press is the scene's";
}

TEST(HapticsTest, CountsEveryPulseOfItsEngine) {
    {
        // The variable hides the namespace's name, but a name before :: is looked up among
        // namespaces and types only, so engine::Haptics still works. The inner block ends this
        // engine before the next one is made.
        engine::Engine engine;
        EXPECT_EQ(engine::Haptics::PulseCount(), 0);
        engine::Haptics::LightImpact();
        engine::Haptics::LightImpact();
        EXPECT_EQ(engine::Haptics::PulseCount(), 2);
    }
    engine::Engine fresh;
    EXPECT_EQ(engine::Haptics::PulseCount(), 0);
}

}  // namespace
