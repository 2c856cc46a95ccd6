// Time-stop joker on the real game scene: belt pieces and ramp items stand still and no item
// enters the ramp for 3 s of real time, also while the game runs twenty times fast; taps go on
// meanwhile; every use is spent and the first use's resume ends the stop.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "data/JokerDataSO.h"
#include "jokers/JokerButtonFixture.h"
#include "jokers/TimeJoker.h"
#include "level/ConveyorBelt.h"
#include "platform/input/Screen.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "scene/SceneFixture.h"

namespace {

const engine::Vec2 kTimeAt(60.0f, 60.0f);
constexpr float kFast = 20.0f;

// Where the belt pieces and the ramp items are, and which items are on the ramp.
struct Conveyor {
    std::vector<engine::Vec3> pieces;
    std::vector<engine::SceneObject*> ramp;
    std::vector<engine::Vec3> rampAt;

    static Conveyor Now() {
        Conveyor c;
        const ConveyorBelt& belt = *ConveyorBelt::Instance();
        for (const auto& piece : belt.allConveyor) {
            c.pieces.push_back(piece->GetTransform().Position());
        }
        for (const auto& item : belt.allRampBaggage) {
            c.ramp.push_back(item.Get());
            c.rampAt.push_back(item->GetTransform().Position());
        }
        return c;
    }
};

float FirstPieceSpeed() {
    return ConveyorBelt::Instance()
        ->allConveyor.front()
        ->GetComponent<engine::SplineFollower>()
        ->FollowSpeed();
}

class TimeStopJokerTest : public GameSceneFixture {
protected:
    // The level runs until its first fast second is over and an item is on its way down the top
    // half of the ramp (items taken off the full belt to make room for it); then the game runs
    // twenty times fast again, and stays so.
    void Play() {
        Load();
        Run(1.2f);
        const auto onItsWay = [] {
            const auto& ramp = ConveyorBelt::Instance()->allRampBaggage;
            return !ramp.empty() &&
                   ramp.back()->GetComponent<engine::SplineFollower>()->GetPercent() < 0.5;
        };
        // The fast second fills the belt; items taken off it, one every few seconds, make room
        // for a new item to come down.
        for (int frame = 0; frame < 1800 && !onItsWay(); ++frame) {
            if (frame % 300 == 0) {
                if (Baggage* item = ItemOnBeltInSight()) {
                    Tap(*item);
                }
            }
            Run(kDt);
        }
        ASSERT_TRUE(onItsWay());
        AddTimeJoker();
        engine.SetTimeScale(kFast);
    }

    void AddTimeJoker() { joker = &AddJokerButton<TimeJoker>("TimeJoker", kTimeAt, stock, panel); }

    // The click happens in the second of the two frames.
    void TapJoker() {
        FeedTap(kTimeAt);
        Run(2 * kDt);
    }

    JokerDataSO stock;
    TimeJoker* joker = nullptr;
    engine::SceneObject* panel = nullptr;
};

TEST_F(TimeStopJokerTest, BeltAndRampStandForThreeRealSecondsAtTwentyTimesSpeed) {
    ASSERT_NO_FATAL_FAILURE(Play());
    stock.SetJokerCount(2);
    JokerEvents events;

    TapJoker();
    EXPECT_EQ(stock.JokerCount(), 1);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(joker->Corner_Count->text, "1");
    const Conveyor stopped = Conveyor::Now();
    ASSERT_FALSE(stopped.ramp.empty());

    // A tap still takes a belt item into the bar while everything stands.
    Run(0.5f);
    Baggage* item = ItemOnBeltInSight();
    ASSERT_NE(item, nullptr);
    Tap(*item);
    Run(0.5f);
    EXPECT_TRUE(item->isHaveSlot);
    const auto& bar = SlotManager::Instance()->allBaggage;
    EXPECT_NE(std::find(bar.begin(), bar.end(), item), bar.end());

    // Just under 2.9 s of real time after the click: still standing and nothing new on the ramp,
    // although nearly sixty seconds of game time have gone by.
    Run(2.9f - 1.0f - kDt);
    const Conveyor later = Conveyor::Now();
    EXPECT_EQ(later.pieces, stopped.pieces);
    EXPECT_EQ(later.ramp, stopped.ramp);
    EXPECT_EQ(later.rampAt, stopped.rampAt);
    EXPECT_EQ(FirstPieceSpeed(), 0.0f);

    Run(0.2f);
    EXPECT_EQ(FirstPieceSpeed(), 1.0f);
    for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
        EXPECT_EQ(piece->GetComponent<engine::SplineFollower>()->FollowSpeed(), 1.0f);
    }
    const Conveyor resumed = Conveyor::Now();
    EXPECT_NE(resumed.pieces, stopped.pieces);
    // The item that was on its way down is on its way again.
    const auto again = std::find(resumed.ramp.begin(), resumed.ramp.end(), stopped.ramp.back());
    ASSERT_NE(again, resumed.ramp.end());
    EXPECT_NE(resumed.rampAt[static_cast<std::size_t>(again - resumed.ramp.begin())],
              stopped.rampAt.back());
}

TEST_F(TimeStopJokerTest, ASecondUseIsSpentButTheFirstResumeEndsTheStop) {
    ASSERT_NO_FATAL_FAILURE(Play());
    stock.SetJokerCount(2);
    JokerEvents events;

    TapJoker();
    Run(1.0f - 2 * kDt);
    TapJoker();  // clicks 1 s after the first
    EXPECT_EQ(stock.JokerCount(), 0);
    EXPECT_EQ(events.count, 2);
    EXPECT_FALSE(joker->Corner_Count->Object().ActiveSelf());
    EXPECT_TRUE(joker->Corner_Count_Add->ActiveSelf());

    Run(1.9f - kDt);  // 2.9 s after the first click
    EXPECT_EQ(FirstPieceSpeed(), 0.0f);
    Run(0.2f);  // 3.1 s after the first, 2.1 s after the second
    EXPECT_EQ(FirstPieceSpeed(), 1.0f);
}

TEST_F(TimeStopJokerTest, WithoutStockTheBuyPanelOpensAndTheBeltRunsOn) {
    ASSERT_NO_FATAL_FAILURE(Play());
    JokerEvents events;

    TapJoker();

    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(RaySelectionManager::Instance()->canSelect);
    EXPECT_EQ(stock.JokerCount(), 0);
    EXPECT_EQ(events.count, 0);
    const Conveyor before = Conveyor::Now();
    Run(0.5f);
    EXPECT_EQ(FirstPieceSpeed(), 1.0f);
    EXPECT_NE(Conveyor::Now().pieces, before.pieces);
}

}  // namespace
