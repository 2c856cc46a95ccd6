// The bot as a player: an item left lifted, because the release of its tap landed on an item
// still on the ramp and committed nothing, is tapped again and goes to the bar; without that the
// level would stand still until the runner's cap.
#include <memory>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "data/GameAssets.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "support/TestSupport.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

engine::Vec2 ScreenOf(const engine::Transform& transform) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(transform.Position());
    return {s.x, s.y};
}

TEST(AutoplayBotTest, AnItemLeftLiftedByAReleaseOnTheRampIsTappedAgainIntoTheBar) {
    ScratchFolder folder;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    auto assets = std::make_unique<GameAssets>();
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
    ContentTemplates::Current().FillCatalogues(*assets);
    engine::Random::Seed(3);
    engine::Engine engine;
    engine.SetBuildList(GameBuildList(*assets));
    engine.LoadSceneNow(0);

    // Past the fast first second, until an item rides the belt and another waits on the ramp.
    Baggage* onBelt = nullptr;
    Baggage* onRamp = nullptr;
    for (int frame = 0; frame < 600 && (onBelt == nullptr || onRamp == nullptr); ++frame) {
        engine.Step(kDt);
        if (frame < 90) {
            continue;
        }
        onBelt = nullptr;
        onRamp = nullptr;
        for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
            if (piece->GetTransform().ChildCount() == 1) {
                onBelt = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
            }
        }
        for (const auto& item : ConveyorBelt::Instance()->allRampBaggage) {
            if (item && ScreenOf(item->GetTransform()).y > 0.0f) {
                onRamp = item->GetComponent<Baggage>();
            }
        }
    }
    ASSERT_NE(onBelt, nullptr);
    ASSERT_NE(onRamp, nullptr);

    // A press on the belt's item lifts it; the release over the ramp's item commits nothing, and
    // with the finger then resting over the lifted item nothing ever will.
    engine::Pointer::Feed(true, ScreenOf(onBelt->GetTransform()));
    engine.Step(kDt);
    engine::Pointer::Feed(false, ScreenOf(onRamp->GetTransform()));
    engine.Step(kDt);
    engine::Pointer::Feed(false, ScreenOf(onBelt->GetTransform()));
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kDt);
    }
    RaySelectionManager& selection = *RaySelectionManager::Instance();
    ASSERT_EQ(selection.currentBaggage.Get(), &onBelt->GetTransform());
    ASSERT_FALSE(onBelt->isHaveSlot);

    AutoplayBot bot;
    int frames = 0;
    while (!onBelt->isHaveSlot && frames < 5 * AutoplayBot::kHeldPatience) {
        bot.Think();
        engine.Step(kDt);
        ++frames;
    }
    EXPECT_TRUE(onBelt->isHaveSlot) << "the lifted item went to the bar";
    EXPECT_EQ(bot.Taps(), 1) << "with one tap, on the lifted item";
    EXPECT_LE(frames, AutoplayBot::kHeldPatience + 3);
    engine::Log::SetSink({});
}

}  // namespace
