// The bot as a player where the game waits for the next tap: an item left lifted because the
// release of its tap committed nothing, and a triple in the bar whose customer came to a front
// place without the bar looking again. Without the next tap either level would stand still until
// the runner's cap.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "data/GameAssets.h"
#include "jokers/Shuffle.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "support/TestSupport.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

int Held(BaggageType kind) {
    int held = 0;
    for (const Slot* slot : SlotManager::Instance()->allSlot) {
        held += slot->baggageType == kind ? 1 : 0;
    }
    return held;
}

engine::Vec2 ScreenOf(const engine::Transform& transform) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(transform.Position());
    return {s.x, s.y};
}

// The game scene of `assets` (the shipped content unless a test changes it first), with a
// fixed seed, on a scratch data folder.
class AutoplayBotTest : public ::testing::Test {
protected:
    AutoplayBotTest() : assets(std::make_unique<GameAssets>()) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Current().FillCatalogues(*assets);
    }
    ~AutoplayBotTest() override { engine::Log::SetSink({}); }

    void Load(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Step(kDt);
        }
    }

    ScratchFolder folder;
    std::unique_ptr<GameAssets> assets;
    engine::Engine engine;
};

TEST_F(AutoplayBotTest, AnItemLeftLiftedByAReleaseOnTheRampIsTappedAgainIntoTheBar) {
    Load(3);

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
    Run(60);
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
}

TEST_F(AutoplayBotTest, ATripleWaitingInTheBarForItsFrontCustomerIsMergedByTheNextTap) {
    // Level 1 keeps the authored order: three burger customers take the front places, the cake
    // customer stands behind the first.
    assets->levelDataSO.Levels = {Level{10, {{BaggageType::Burger, 3}, {BaggageType::Cake, 1}}}};
    Load(5);
    Run(90);
    ASSERT_EQ(AIManager::Instance()->allRow[0]->AIRowSlots[1]->AIType, BaggageType::Cake);

    // The three cakes go to the bar, where nobody at a front place wants them.
    for (int frame = 0; frame < 900 && Held(BaggageType::Cake) < 3; ++frame) {
        if (frame % 6 == 0) {
            for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
                if (piece->GetTransform().ChildCount() == 1) {
                    auto* item =
                        piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
                    if (item != nullptr && item->baggageType == BaggageType::Cake) {
                        engine::Pointer::Feed(true, ScreenOf(item->GetTransform()));
                        engine::Pointer::Feed(false, ScreenOf(item->GetTransform()));
                        break;
                    }
                }
            }
        }
        engine.Step(kDt);
    }
    Run(30);  // the bar's look after the last commit comes and goes
    ASSERT_EQ(Held(BaggageType::Cake), 3);

    // The two customers swap places in the rows' record, as a shuffle swaps them, with nobody
    // walking anywhere: nothing makes the bar look again, so only the next commit merges.
    AIRowSlot& front = *AIManager::Instance()->allRow[0]->AIRowSlots[0];
    AIRowSlot& behind = *AIManager::Instance()->allRow[0]->AIRowSlots[1];
    AIStateManager* burger = front.CurrentAI.Get();
    AIStateManager* cake = behind.CurrentAI.Get();
    ASSERT_TRUE(burger != nullptr && cake != nullptr);
    front.SetAI(cake);
    behind.SetAI(burger);
    Run(60);
    ASSERT_EQ(Held(BaggageType::Cake), 3) << "the triple waits for the next commit";

    AutoplayBot bot;
    for (int frame = 0; frame < AutoplayBot::kMergePatience + 30; ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    EXPECT_LT(Held(BaggageType::Cake), 3) << "the bot tapped on, and its commit merged the triple";
    EXPECT_GE(bot.Taps(), 1);
}

}  // namespace
