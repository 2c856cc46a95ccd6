// The screenshot's scenarios as the picture needs them: the named rows are found, and "kinds"
// brings every food kind exactly once onto the belt, with nothing else on it and nothing more
// coming, within its seconds.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "app/Scenario.h"
#include "app/ScreenshotRunner.h"
#include "baggage/Baggage.h"
#include "data/FoodKinds.h"
#include "data/GameAssets.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "support/TestSupport.h"

namespace {

// One simulated frame; the tests turn a scenario's seconds into frames with the matching factor
// 60.
constexpr float kDt = 1.0f / 60.0f;

TEST(ScenarioTest, FindsEveryNamedRowAndNothingElse) {
    for (const char* name :
         {"play", "kinds", "pause", "settings", "win", "lose", "buy", "hint", "timestop"}) {
        const Scenario* scenario = FindScenario(name);
        ASSERT_NE(scenario, nullptr) << name;
        EXPECT_EQ(scenario->name, name);
        EXPECT_GT(scenario->seconds, 0.0) << name;
    }
    // Lookup is case-sensitive, and an unknown or empty name gives null instead of a default row.
    EXPECT_EQ(FindScenario("Kinds"), nullptr);
    EXPECT_EQ(FindScenario(""), nullptr);
    EXPECT_NE(ScenarioNames().find("kinds"), std::string::npos);
}

TEST(ScenarioTest, KindsPutsEveryKindOnceOnTheBeltAndNothingMore) {
    // Swallows log output during the test; the empty sink set at the end takes this one out again.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    ScratchFolder folder;
    // Declared outside the engine's block, so the assets outlive the engine whose build list was
    // made from them.
    auto assets = std::make_unique<GameAssets>();
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
    ContentTemplates::Current().FillCatalogues(*assets);
    const Scenario& kinds = *FindScenario("kinds");
    {
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
        // The scene gets one frame before setUp acts on it.
        engine.Step(kDt);
        kinds.setUp(engine);
        // Rounded, not truncated, so a product that falls just under a whole number does not lose
        // a frame.
        const auto frames = static_cast<int>(std::lround(kinds.seconds * 60.0));
        int frame = 0;
        // Readiness is tested before each step, so frame ends as the number of steps needed. If
        // the last allowed step is the one that makes it ready, the loop still ends with frame
        // equal to frames and the assertion below fails.
        while (frame < frames && !kinds.ready(engine)) {
            engine.Step(kDt);
            ++frame;
        }
        ASSERT_LT(frame, frames) << "not every kind reached the belt";

        // A few more seconds: the picture's frame is not a passing moment.
        for (int more = 0; more < 180; ++more) {
            // 180 steps of 1/60 s are 3 seconds, time enough for a surplus item to show up in the
            // count.
            engine.Step(kDt);
        }
        // The braces zero the counters; each is indexed by the numeric value of a baggageType, in
        // the order of kFoodKinds.
        std::array<int, kFoodKinds.size()> count{};
        for (const Baggage* item : engine.FindObjectsOfType<Baggage>()) {
            EXPECT_TRUE(item->IsMoveBand());
            ++count[static_cast<std::size_t>(item->baggageType)];
        }
        // Entry 0 must not appear on the belt, which is why the loop for the real kinds starts at
        // 1.
        EXPECT_EQ(count[0], 0);
        for (std::size_t i = 1; i < count.size(); ++i) {
            EXPECT_EQ(count[i], 1) << kFoodKinds[i].name;
        }
        // The count covers items that exist now; an empty ramp list shows that none are still
        // queued to follow.
        EXPECT_TRUE(engine.FindObjectOfType<ConveyorBelt>()->allRampBaggage.empty());
    }
    engine::Log::SetSink({});
}

// Every moment a picture claims comes about from an empty folder, in time, at the bot's pace.
TEST(ScenarioTest, EachMomentOfAFirstSessionComesAboutFromAnEmptyFolder) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Each name gets its own folder, assets and engine, so no scenario can profit from progress
    // made by the one before.
    for (const char* name : {"win", "lose", "buy", "hint", "timestop"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        auto assets = std::make_unique<GameAssets>();
        ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Current().FillCatalogues(*assets);
        const Scenario& scenario = *FindScenario(name);
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
        AutoplayBot bot;
        // Without this pause the bot's pace would not be the one a person could keep.
        bot.SetTapPause(AutoplayBot::kHumanFramesBetweenTaps);
        bool ready = false;
        // The frame limit is the scenario's own time, and ready reports whether its moment came
        // within it.
        PlayScenario(engine, bot, scenario, std::llround(scenario.seconds * 60.0), ready);
        EXPECT_TRUE(ready);
    }
    engine::Log::SetSink({});
}

TEST(ScenarioTest, GreyscaleKeepsLightnessAndAlpha) {
    std::vector<std::uint8_t> pixels = {255, 0, 0, 7, 0, 255, 0, 255, 255, 255, 255, 255};
    ToGreyscale(pixels);
    // The Rec. 709 weights give these values: red 0.2126 * 255 = 54.2, so 54, and green 0.7152 *
    // 255 = 182.4, so 182. White stays 255 because the weights add up to 1. The fourth byte of
    // each pixel, such as the 7, passes through unchanged.
    const std::vector<std::uint8_t> expected = {54,  54,  54,  7,   182, 182,
                                                182, 255, 255, 255, 255, 255};
    EXPECT_EQ(pixels, expected);
}

}  // namespace
