#include "SceneFixture.h"
#include "app/AutoplayBot.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "customers/AIManager.h"
#include "level/ConveyorBelt.h"
#include "platform/input/Haptics.h"

namespace {

using WholeLevelTest = GameSceneFixture;

TEST_F(WholeLevelTest, TheBotServesEveryCustomerOfLevelOneThroughThePointerToTheWin) {
    LevelEndListener ends;
    AutoplayBot bot;
    Load();
    for (int frame = 0; frame < 120 * 60 && bot.Result() == AutoplayBot::Outcome::Playing;
         ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    ASSERT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
    EXPECT_EQ(ends.losses, 0);
    // Three items per customer of the authored first level: each tap lifted and committed one
    // item with a pulse.
    int customers = 0;
    for (const auto& group : assets->levelDataSO.Levels.front().LevelStickmanProperty) {
        customers += group.StickManCount;
    }
    EXPECT_EQ(bot.Taps(), 3 * customers);
    EXPECT_EQ(engine::Haptics::PulseCount(), 3 * customers);
    EXPECT_EQ(ends.wins, customers) << "once per customer of the level";
    EXPECT_EQ(Count("win"), customers);
    EXPECT_TRUE(AIManager::Instance()->IsAllSlotNull());
    EXPECT_TRUE(SlotManager::Instance()->allBaggage.empty());

    // The merge effects hand themselves back to the pool after their short life.
    Run(1.5f);
    int effects = 0;
    for (const auto& object : engine.Objects()) {
        if (object->Name() == "BaggageMerge(Clone)") {
            ++effects;
            EXPECT_FALSE(object->ActiveSelf());
        }
    }
    EXPECT_GE(effects, 1);
}

TEST_F(WholeLevelTest, FillingTheBarWithKindsNobodyWantsLosesTheLevel) {
    // One customer who wants Burger; everything after its three Burgers is random filler.
    assets->levelDataSO.Levels = {Level{10, {LevelStickmanProperty{BaggageType::Burger, 1}}}};
    LevelEndListener ends;
    Load();
    Run(1.5f);  // past the fast first second, so the belt moves slowly under the finger
    int taps = 0;
    for (int frame = 0; frame < 120 * 60 && ends.losses == 0; ++frame) {
        if (frame % 6 == 0) {
            for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
                if (piece->GetTransform().ChildCount() != 1) {
                    continue;
                }
                auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
                if (item != nullptr && item->IsMoveBand() &&
                    item->baggageType != BaggageType::Burger) {
                    Tap(*item);
                    ++taps;
                    break;
                }
            }
        }
        engine.Step(kDt);
    }
    ASSERT_GE(ends.losses, 1);
    EXPECT_EQ(ends.wins, 0);
    int held = 0;
    for (const Slot* slot : SlotManager::Instance()->allSlot) {
        if (!slot->isLock) {
            EXPECT_NE(slot->baggageType, BaggageType::None) << "lost with every open place taken";
            EXPECT_NE(slot->baggageType, BaggageType::Burger);
            ++held;
        }
    }
    EXPECT_EQ(held, 5);
    EXPECT_GE(taps, 5);
}

}  // namespace
