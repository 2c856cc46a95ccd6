// Hint joker on the real game scene: the kind comes from the last row with a front customer, the
// items of that kind on the belt (belt order) and in the bar (commit order) come first, the
// missing ones appear near the camera, three merge and the first row wanting the kind is served.
// The level's own lists are replaced so that each case knows exactly which food exists.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "data/JokerDataSO.h"
#include "jokers/BaggageHint.h"
#include "jokers/JokerButtonFixture.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "scene/SceneFixture.h"

namespace {

const engine::Vec2 kHintAt(60.0f, 60.0f);

// Items riding the belt, in belt-piece order.
std::vector<Baggage*> BeltItems() {
    std::vector<Baggage*> items;
    for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
        if (piece->GetTransform().ChildCount() > 0) {
            if (auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

bool InBar(const Baggage* item) {
    const auto& bar = SlotManager::Instance()->allBaggage;
    return std::find(bar.begin(), bar.end(), item) != bar.end();
}

AIStateManager* FrontCustomer(std::size_t row) {
    return AIManager::Instance()->allRow[row]->AIRowSlots.front()->CurrentAI.Get();
}

class HintJokerTest : public GameSceneFixture {
protected:
    // The level brings `customers` in this order (front places left to right) and `items` down
    // the ramp, nothing else; the belt settles before the test goes on.
    void Play(const std::vector<BaggageType>& customers, const std::vector<BaggageType>& items) {
        Load();
        Run(kDt);  // the level is composed in this frame; its timers have not fired yet
        LevelManager& level = *LevelManager::Instance();
        level.stickmanList = customers;
        level.baggageList.clear();
        level.otherBaggageList = items;
        Run(2.0f);
        AddHint();
    }

    void AddHint() { hint = &AddJokerButton<BaggageHint>("HintJoker", kHintAt, stock, panel); }

    void TapHint() {
        FeedTap(kHintAt);
        Run(2 * kDt);
    }

    // Taps `count` belt items of the kind into the bar.
    void Commit(BaggageType kind, int count) {
        for (int i = 0; i < count; ++i) {
            Baggage* item = nullptr;
            for (Baggage* candidate : BeltItems()) {
                if (candidate->baggageType == kind && candidate->IsMoveBand() &&
                    OnScreen(candidate->GetTransform().Position())) {
                    item = candidate;
                    break;
                }
            }
            ASSERT_NE(item, nullptr);
            Tap(*item);
            Run(0.5f);
            ASSERT_TRUE(InBar(item));
        }
    }

    // Every live item, in creation order.
    static std::vector<Baggage*> AllItems() {
        return engine::Engine::Current().FindObjectsOfType<Baggage>();
    }

    JokerDataSO stock;
    BaggageHint* hint = nullptr;
    engine::SceneObject* panel = nullptr;
};

struct HintCase {
    std::string name;
    std::vector<BaggageType> customers;  // front places of rows 0, 1, 2
    int onBelt;                          // items of the chosen kind left on the belt
    int inBar;                           // and tapped into the bar
    std::size_t servedRow;
};

TEST_F(HintJokerTest, MergesTheFoundItemsFirstAndMakesUpTheRestNearTheCamera) {
    using enum BaggageType;
    const std::vector<HintCase> cases = {
        {"none anywhere", {Burger, Cake}, 0, 0, 1},
        {"one in the bar", {Burger, Cake}, 0, 1, 1},
        {"two on the belt", {Burger, Cake}, 2, 0, 1},
        {"four on the belt, one in the bar", {Burger, Cake}, 4, 1, 1},
        {"the last row chooses, the first row wanting it is served", {Cake, Burger, Cake}, 1, 0, 0},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BaggageType> items(static_cast<std::size_t>(c.onBelt + c.inBar), Cake);
        items.insert(items.begin(), {Donut, Burger});
        Play(c.customers, items);
        ASSERT_EQ(BeltItems().size(), items.size());
        Commit(Cake, c.inBar);

        // One more of the kind enters the ramp: it must not be taken.
        LevelManager::Instance()->otherBaggageList = {Cake};
        for (int frame = 0; frame < 600 && ConveyorBelt::Instance()->allRampBaggage.empty();
             ++frame) {
            Run(kDt);
        }
        ASSERT_FALSE(ConveyorBelt::Instance()->allRampBaggage.empty());
        const engine::Ref<engine::SceneObject> onRamp = ConveyorBelt::Instance()->allRampBaggage[0];

        std::vector<engine::Ref<Baggage>> found;
        for (Baggage* item : BeltItems()) {
            if (item->baggageType == Cake) {
                found.emplace_back(item);
            }
        }
        for (const engine::Ref<Baggage>& item : SlotManager::Instance()->allBaggage) {
            found.push_back(item);
        }
        ASSERT_EQ(found.size(), static_cast<std::size_t>(c.onBelt + c.inBar));
        const std::vector<Baggage*> before = AllItems();
        const engine::Ref<AIStateManager> served = FrontCustomer(c.servedRow);
        stock.SetJokerCount(2);
        JokerEvents events;

        TapHint();

        const engine::Vec3 camera = engine::Camera::Main()->GetTransform().Position();
        std::vector<engine::Ref<Baggage>> selection = found;
        int made = 0;
        for (Baggage* item : AllItems()) {
            if (std::find(before.begin(), before.end(), item) != before.end()) {
                continue;
            }
            EXPECT_EQ(item->baggageType, Cake);
            const engine::Vec3 expected =
                camera + engine::Vec3(0.0f, -8.0f, 5.0f + 2.5f * static_cast<float>(made));
            EXPECT_NEAR(glm::distance(item->GetTransform().Position(), expected), 0.0f, 1e-4f)
                << "made item " << made;
            selection.emplace_back(item);
            ++made;
        }
        EXPECT_EQ(made, std::max(0, 3 - c.onBelt - c.inBar));
        ASSERT_GE(selection.size(), 3u);
        ASSERT_TRUE(onRamp);
        EXPECT_EQ(onRamp->GetTransform().Parent(), nullptr);
        EXPECT_EQ(ConveyorBelt::Instance()->allRampBaggage.size(), 1u) << "the ramp item stays";

        for (std::size_t i = 0; i < selection.size(); ++i) {
            const Baggage& item = *selection[i];
            if (i < 3) {
                EXPECT_EQ(item.GetTransform().Parent(), nullptr) << "merged " << i;
                EXPECT_FALSE(InBar(&item)) << "merged " << i;
            } else if (item.isHaveSlot) {
                EXPECT_TRUE(InBar(&item)) << "left in the bar " << i;
            } else {
                EXPECT_NE(item.GetTransform().Parent(), nullptr) << "left on the belt " << i;
            }
        }
        EXPECT_EQ(stock.JokerCount(), 1);
        EXPECT_EQ(events.count, 1);
        EXPECT_EQ(hint->Corner_Count->text, "1");

        // The three fly to the second one; the first and third are used up there.
        const engine::Vec3 mergePoint = selection[1]->GetTransform().Position();
        Run(0.25f);
        EXPECT_FALSE(selection[0]);
        EXPECT_FALSE(selection[2]);
        ASSERT_TRUE(selection[1]);
        EXPECT_NEAR(glm::distance(selection[1]->GetTransform().Position(), mergePoint), 0.0f,
                    1e-3f);
        Run(1.0f);
        ASSERT_TRUE(served);
        EXPECT_TRUE(served->isHaveBaggage);
        EXPECT_EQ(selection[1]->GetTransform().Parent(), served->baggageSlot.Get());
    }
}

TEST_F(HintJokerTest, WithoutAFrontCustomerOrWithoutStockNothingHappens) {
    using enum BaggageType;
    for (const IdleUse& c :
         {IdleUse{"no customer", {}, 1, false}, IdleUse{"no stock", {Cake}, 0, true}}) {
        SCOPED_TRACE(c.name);
        Play(c.customers, {Cake, Cake, Donut});
        Commit(Cake, 1);
        stock.SetJokerCount(c.stockBefore);
        const std::vector<Baggage*> belt = BeltItems();
        const std::vector<engine::Ref<Baggage>> bar = SlotManager::Instance()->allBaggage;
        const std::size_t itemCount = AllItems().size();
        JokerEvents events;

        TapHint();

        ExpectIdleUse(c, stock, events, *panel, RaySelectionManager::Instance()->canSelect);
        EXPECT_EQ(AllItems().size(), itemCount) << "nothing made";
        EXPECT_EQ(BeltItems(), belt);
        EXPECT_EQ(SlotManager::Instance()->allBaggage, bar);
        if (!c.customers.empty()) {
            EXPECT_FALSE(FrontCustomer(0)->isHaveBaggage);
        }
    }
}

}  // namespace
