// Counts every heap allocation of this test program, to show that the game scene, once it has
// settled, plays its frames without one: the belt turning, the items riding it, the customers
// waiting, the physics steps and the periodic save of the five files (which finds nothing to
// write) — and, with the bot playing, items made from their templates, picked, merged, delivered
// and destroyed, customers served and leaving, jokers used.
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "platform/SceneMemory.h"
#include "scene/SceneFixture.h"
#include "support/AllocationCounter.h"

namespace {

class SteadyFrameTest : public GameSceneFixture {};

TEST_F(SteadyFrameTest, ASettledSceneAllocatesNothingInAFrame) {
    Load();
    Run(30.0f);  // the fast first second, the belt and the rows filled, every working list grown
    ASSERT_FALSE(ConveyorBelt::Instance()->allConveyor.empty());

    const long before = AllocationCount();
    Run(5.0f);  // 300 frames: about 50 periodic saves and 250 physics steps
    EXPECT_EQ(AllocationCount() - before, 0);
}

TEST_F(SteadyFrameTest, AFrameOfPlayWithTheBotAllocatesNothing) {
    if (!engine::SceneMemory::Recycling()) {
        GTEST_SKIP() << "scene memory goes to the heap in this build (AddressSanitizer)";
    }
    assets->gameData.levelCount = 10;  // a long level with every kind of play in it
    AutoplayBot bot;
    const auto frame = [&] {
        bot.Think();
        engine.Step(kDt);
    };
    // The level once through, so that the lists kept for the whole run (timers, tweens, pointer
    // and interface lists, the game's working lists) have grown to what a level needs; then the
    // level again from its load, past its fast first second.
    Load();
    for (int i = 0; i < 120 * 60 && bot.Result() == AutoplayBot::Outcome::Playing; ++i) {
        frame();
    }
    ASSERT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
    assets->gameData.levelCount = 10;
    engine.LoadSceneNow(0);
    bot.Reset();
    for (int i = 0; i < 180; ++i) {
        frame();
    }
    messages.reserve(messages.size() + 64);  // this fixture's own record of log messages

    // Every frame from there to the level's end, the win included.
    int frames = 0;
    int allocating = 0;
    long allocations = 0;
    const int taps = bot.Taps();
    for (; frames < 120 * 60 && bot.Result() == AutoplayBot::Outcome::Playing; ++frames) {
        const long before = AllocationCount();
        frame();
        const long made = AllocationCount() - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
    }
    EXPECT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
    EXPECT_GE(bot.Taps() - taps, 15);  // five customers' triples or more picked in that time
    EXPECT_EQ(allocations, 0) << allocating << " of " << frames << " frames allocated";
}

}  // namespace
