#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "baggage/SlotManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/TagHolder.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "data/GameAssets.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"
#include "scene/ContentTemplates.h"
#include "support/TestSupport.h"

namespace {

using engine::Vec3;
constexpr float kFrame = 1.0f / 60.0f;

// Counts the broadcasts the customers cause. A slot bar without places answers every
// MergeControl with OnLose, so the OnLose count is the number of merge-rule runs.
struct EventCounter {
    EventCounter() {
        EventManager::AddHandler(GameEvent::OnLose, this, &EventCounter::OnLose);
        EventManager::AddHandler(GameEvent::OnWin, this, &EventCounter::OnWin);
    }
    ~EventCounter() {
        EventManager::RemoveHandler(GameEvent::OnLose, this, &EventCounter::OnLose);
        EventManager::RemoveHandler(GameEvent::OnWin, this, &EventCounter::OnWin);
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    void OnLose() { ++mergeRuns; }
    void OnWin() { ++wins; }

    int mergeRuns = 0;
    int wins = 0;
};

class CustomersTest : public ::testing::Test {
protected:
    CustomersTest() {
        engine::Log::SetSink([this](engine::LogLevel kind, std::string_view message) {
            if (kind == engine::LogLevel::Info) {
                messages.emplace_back(message);
            }
        });
    }
    ~CustomersTest() override { engine::Log::SetSink({}); }

    // Rows side by side along x, places going back along z, one metre above the customers'
    // floor (destinations must keep the customer's own height). Customers appear at the origin.
    void Build(int rowCount, int placesPerRow,
               std::vector<Vec3> exits = {Vec3(-8, 0, 4), Vec3(12, 0, 4)}) {
        templates.FillCatalogues(assets);
        engine::BuildScope build;
        auto& game = engine::CreateObject("GameManager").AddComponent<GameManager>();
        game.data = &assets.gameData;
        game.SetEnabled(false);  // keeps the time scale at 1 and the disk untouched
        engine::CreateObject("ObjectPool").AddComponent<ObjectPool>();
        level = &engine::CreateObject("LevelManager").AddComponent<LevelManager>();
        level->SetEnabled(false);  // the test writes the queue of customers itself
        engine::CreateObject("SlotManager").AddComponent<SlotManager>();
        for (int r = 0; r < rowCount; ++r) {
            auto& rowObject = engine::CreateObject("Row" + std::to_string(r));
            rowObject.SetTag(TagHolder::AIRowController_Tag);
            auto& row = rowObject.AddComponent<AIRowControl>();
            for (int d = 0; d < placesPerRow; ++d) {
                auto& place = engine::CreateObject("Place");
                place.GetTransform().SetPosition(
                    Vec3(2.0f * static_cast<float>(r), 1.0f, 3.0f + 1.5f * static_cast<float>(d)));
                row.AIRowSlots.push_back(&place.AddComponent<AIRowSlot>());
            }
        }
        for (const Vec3& position : exits) {
            auto& exit = engine::CreateObject("Exit");
            exit.SetTag(TagHolder::AIExitPoint_Tag);
            exit.GetTransform().SetPosition(position);
            exitPoints.push_back(&exit.GetTransform());
        }
        manager = &engine::CreateObject("AIManager").AddComponent<AIManager>();
    }

    AIRowSlot& Place(int row, int depth) const {
        return *manager->allRow[static_cast<std::size_t>(row)]
                    ->AIRowSlots[static_cast<std::size_t>(depth)];
    }

    void Step(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine.Step(kFrame);
        }
    }

    // One spawn, then one frame: the new customer claims its place in its start step.
    AIStateManager* SpawnOne() {
        manager->SpawnAI();
        engine.Step(kFrame);
        const std::vector<AIStateManager*> all = engine.FindObjectsOfType<AIStateManager>();
        return all.empty() ? nullptr : all.back();
    }

    std::vector<AIStateManager*> SpawnAll(std::vector<BaggageType> kinds) {
        level->stickmanList = std::move(kinds);
        std::vector<AIStateManager*> spawned;
        while (!level->stickmanList.empty()) {
            spawned.push_back(SpawnOne());
        }
        return spawned;
    }

    int WinMessages() const {
        int count = 0;
        for (const std::string& message : messages) {
            count += message == "win" ? 1 : 0;
        }
        return count;
    }

    ScratchFolder folder;
    GameAssets assets;
    ContentTemplates templates;
    engine::Engine engine;
    EventCounter events;
    std::vector<std::string> messages;
    LevelManager* level = nullptr;
    AIManager* manager = nullptr;
    std::vector<engine::Transform*> exitPoints;
};

TEST_F(CustomersTest, CustomersFillThePlacesDepthByDepthAcrossRows) {
    Build(2, 3);
    level->stickmanList = {BaggageType::Cake,  BaggageType::Burger, BaggageType::Donut,
                           BaggageType::Sushi, BaggageType::Taco,   BaggageType::Pie,
                           BaggageType::Steak};
    const int expected[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    for (const auto& [row, depth] : expected) {
        const AIStateManager* customer = SpawnOne();
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(Place(row, depth).CurrentAI, customer) << row << "/" << depth;
        EXPECT_EQ(Place(row, depth).AIType, customer->AIType);
        EXPECT_EQ(customer->targetTransform, &Place(row, depth).Object().GetTransform());
        EXPECT_EQ(customer->currentState, &customer->AI_Move);
        // Heads for the place at its own height, not the place's.
        EXPECT_FLOAT_EQ(customer->Agent()->Destination().y,
                        customer->Object().GetTransform().Position().y);
    }

    // Every place held: the queue keeps its head for a later tick.
    EXPECT_EQ(manager->AvailableSlot(), nullptr);
    manager->SpawnAI();
    Step(0.1f);
    EXPECT_EQ(level->stickmanList, std::vector<BaggageType>{BaggageType::Steak});
    EXPECT_EQ(engine.FindObjectsOfType<AIStateManager>().size(), 6u);
}

TEST_F(CustomersTest, OnlyFrontPlacesAnswerTheMergeLookups) {
    Build(2, 2);
    EXPECT_EQ(manager->FrontAITypes(),
              (std::vector<BaggageType>{BaggageType::None, BaggageType::None}));
    const auto customers = SpawnAll({BaggageType::Cake, BaggageType::Cake, BaggageType::Sushi});
    ASSERT_EQ(Place(0, 1).CurrentAI, customers[2]);

    EXPECT_EQ(manager->FrontAITypes(),
              (std::vector<BaggageType>{BaggageType::Cake, BaggageType::Cake}));
    EXPECT_EQ(manager->AvailableAI(BaggageType::Cake), customers[0]);
    EXPECT_TRUE(manager->CanMerge(BaggageType::Cake));
    // Wanted only behind the front.
    EXPECT_FALSE(manager->CanMerge(BaggageType::Sushi));
    EXPECT_EQ(manager->AvailableAI(BaggageType::Sushi), nullptr);
    EXPECT_FALSE(manager->CanMerge(BaggageType::Burger));

    // Row 1's Cake customer is served: Sushi moves to the front and counts at once.
    customers[0]->SetBaggage();
    EXPECT_EQ(manager->FrontAITypes(),
              (std::vector<BaggageType>{BaggageType::Sushi, BaggageType::Cake}));
    EXPECT_EQ(manager->AvailableAI(BaggageType::Cake), customers[1]);
    EXPECT_EQ(manager->AvailableAI(BaggageType::Sushi), customers[2]);
}

TEST_F(CustomersTest, WithoutRowsNoCustomerHasAPlace) {
    Build(0, 0);
    level->stickmanList = {BaggageType::Cake};
    EXPECT_EQ(SpawnOne(), nullptr);
    EXPECT_EQ(level->stickmanList.size(), 1u);
    EXPECT_EQ(manager->AvailableSlot(), nullptr);
    EXPECT_TRUE(manager->IsAllSlotNull());
    EXPECT_TRUE(manager->FrontAITypes().empty());
    EXPECT_FALSE(manager->CanMerge(BaggageType::Cake));
}

TEST_F(CustomersTest, ArrivalStopsTheWalkAndRunsTheMergeRuleOnce) {
    Build(1, 2);
    level->stickmanList = {BaggageType::Cake};
    AIStateManager* customer = SpawnOne();
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->Animator()->GetBool("Walk"));

    // Sent but still walking: its place counts as held.
    Step(0.2f);
    EXPECT_EQ(customer->currentState, &customer->AI_Move);
    EXPECT_FALSE(manager->IsAllSlotNull());
    EXPECT_EQ(events.mergeRuns, 0);

    Step(4.0f);
    EXPECT_EQ(customer->currentState, &customer->AI_Idle);
    EXPECT_FALSE(customer->Animator()->GetBool("Walk"));
    EXPECT_EQ(events.mergeRuns, 1);
    EXPECT_LT(customer->Agent()->RemainingDistance(), AI_Move::kArrivalDistance);
    EXPECT_FLOAT_EQ(customer->Animator()->Speed(), customer->Agent()->Speed());
}

TEST_F(CustomersTest, ServingTheFrontCustomerMovesTheRowUp) {
    Build(1, 3);
    const auto abc = SpawnAll({BaggageType::Cake, BaggageType::Burger, BaggageType::Donut});
    Step(5.0f);
    ASSERT_EQ(events.mergeRuns, 3);
    AIStateManager& a = *abc[0];
    AIStateManager& b = *abc[1];
    AIStateManager& c = *abc[2];

    a.SetBaggage();
    // The broadcast has been handled before SetBaggage returns.
    EXPECT_TRUE(a.isHaveBaggage);
    EXPECT_EQ(a.currentState, &a.AI_BaggageReceiving);
    EXPECT_EQ(Place(0, 0).CurrentAI, &b);
    EXPECT_EQ(Place(0, 0).AIType, BaggageType::Burger);
    EXPECT_EQ(Place(0, 1).CurrentAI, &c);
    EXPECT_EQ(Place(0, 2).CurrentAI, nullptr);
    EXPECT_EQ(Place(0, 2).AIType, BaggageType::None);
    for (AIStateManager* moved : {&b, &c}) {
        EXPECT_EQ(moved->currentState, &moved->AI_Move);
        EXPECT_TRUE(moved->Animator()->GetBool("Walk"));
    }
    EXPECT_EQ(b.targetTransform, &Place(0, 0).Object().GetTransform());
    EXPECT_EQ(c.targetTransform, &Place(0, 1).Object().GetTransform());
    EXPECT_EQ(manager->AvailableSlot(), &Place(0, 2));

    // Each arrival at the new place runs the merge rule again.
    Step(3.0f);
    EXPECT_EQ(b.currentState, &b.AI_Idle);
    EXPECT_EQ(c.currentState, &c.AI_Idle);
    EXPECT_EQ(events.mergeRuns, 5);
    // Others still wait: no win.
    EXPECT_EQ(WinMessages(), 0);
}

struct ExitCase {
    const char* name;
    Vec3 exit0;
    Vec3 exit1;
    std::size_t chosen;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitTest : public CustomersTest, public ::testing::WithParamInterface<ExitCase> {};

// The customer is served standing at its place, about (0, 0, 3).
TEST_P(ExitTest, AServedCustomerCarriesItsFoodToTheNearerOfTwoExits) {
    const ExitCase& c = GetParam();
    Build(1, 1, {c.exit0, c.exit1});
    level->stickmanList = {BaggageType::Cake};
    AIStateManager* customer = SpawnOne();
    ASSERT_NE(customer, nullptr);
    Step(3.0f);
    ASSERT_EQ(customer->currentState, &customer->AI_Idle);

    customer->SetBaggage();
    EXPECT_EQ(customer->currentState, &customer->AI_BaggageReceiving);
    EXPECT_EQ(customer->targetTransform, exitPoints[c.chosen]);
    EXPECT_TRUE(customer->Animator()->GetTrigger("Carry"));
    EXPECT_TRUE(manager->IsAllSlotNull());

    Step(6.0f);
    const Vec3 at = customer->Object().GetTransform().Position();
    const Vec3 exit = exitPoints[c.chosen]->Position();
    EXPECT_NEAR(at.x, exit.x, 0.1f);
    EXPECT_NEAR(at.z, exit.z, 0.1f);
    EXPECT_EQ(customer->currentState, &customer->AI_BaggageReceiving);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ExitTest,
    ::testing::Values(ExitCase{"FirstNearer", Vec3(-4, 0, 3), Vec3(9, 0, 3), 0},
                      // Nearer in the plane but farther in 3D.
                      ExitCase{"HeightCounts", Vec3(-5, 0, 3), Vec3(4, 4, 3), 0},
                      ExitCase{"SecondNearer", Vec3(-9, 0, 3), Vec3(4, 0, 3), 1},
                      ExitCase{"TieGoesToSecond", Vec3(-5, 0, 3), Vec3(5, 0, 3), 1}),
    [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

class WinTest : public CustomersTest, public ::testing::WithParamInterface<float> {};

TEST_P(WinTest, TheLastServeBroadcastsOnWinOncePerCustomerAfterOneRealSecond) {
    Build(2, 3);
    SpawnAll({BaggageType::Cake, BaggageType::Burger, BaggageType::Donut, BaggageType::Sushi,
              BaggageType::Taco});
    engine.SetTimeScale(GetParam());
    Step(1.0f);

    for (int served = 1; served <= 5; ++served) {
        AIRowSlot* front = Place(0, 0).CurrentAI ? &Place(0, 0) : &Place(1, 0);
        ASSERT_TRUE(front->CurrentAI) << served;
        front->CurrentAI->SetBaggage();
        EXPECT_EQ(WinMessages(), served == 5 ? 5 : 0) << served;
        engine.Step(kFrame);
    }
    EXPECT_TRUE(manager->IsAllSlotNull());

    // Real time, whatever the scale: nothing before the second is over, then one per customer.
    Step(0.9f);
    EXPECT_EQ(events.wins, 0);
    Step(0.2f);
    EXPECT_EQ(events.wins, 5);
    Step(2.0f);
    EXPECT_EQ(events.wins, 5);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, WinTest, ::testing::Values(1.0f, 20.0f));

TEST_F(CustomersTest, NoWinWhileCustomersAreStillToCome) {
    Build(1, 2);
    level->stickmanList = {BaggageType::Cake, BaggageType::Burger};
    AIStateManager* first = SpawnOne();
    ASSERT_NE(first, nullptr);
    first->SetBaggage();
    EXPECT_TRUE(manager->IsAllSlotNull());
    Step(2.0f);
    EXPECT_EQ(WinMessages(), 0);
    EXPECT_EQ(events.wins, 0);
}

// A customer appears in one frame and claims its place in the next; serving the only other one
// in between must not win the level.
TEST_F(CustomersTest, ACustomerStillOnItsWayInKeepsTheLevelOpen) {
    Build(1, 2);
    level->stickmanList = {BaggageType::Cake, BaggageType::Burger};
    AIStateManager* first = SpawnOne();
    ASSERT_NE(first, nullptr);
    manager->SpawnAI();  // the last of the level, not started yet
    first->SetBaggage();
    Step(2.0f);
    EXPECT_EQ(WinMessages(), 0);
    EXPECT_EQ(events.wins, 0);

    ASSERT_NE(Place(0, 0).CurrentAI, nullptr);
    Place(0, 0).CurrentAI->SetBaggage();
    EXPECT_EQ(WinMessages(), 2);
}

// Two customers that appear in one long frame are offered the same last place; the one that finds
// it taken waits and claims the place once it frees up, and the level is won only after it too
// has been served.
TEST_F(CustomersTest, ACustomerOfferedATakenPlaceClaimsTheNextThatFrees) {
    Build(1, 1);
    level->stickmanList = {BaggageType::Cake, BaggageType::Burger};
    manager->SpawnAI();
    manager->SpawnAI();
    Step(3.0f);
    const std::vector<AIStateManager*> both = engine.FindObjectsOfType<AIStateManager>();
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(Place(0, 0).CurrentAI, both[0]);
    EXPECT_FALSE(both[1]->targetTransform);

    both[0]->SetBaggage();
    EXPECT_EQ(WinMessages(), 0);
    Step(3.0f);
    EXPECT_EQ(Place(0, 0).CurrentAI, both[1]);
    EXPECT_EQ(both[1]->currentState, &both[1]->AI_Idle);

    both[1]->SetBaggage();
    EXPECT_EQ(WinMessages(), 2);
}

}  // namespace
