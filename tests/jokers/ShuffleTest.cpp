// Shuffle joker on the real game scene: the customers who hold places are dealt out anew over the
// same held places, across rows, standing exactly on them; the rows' records follow, food stays
// where it is, and nobody walks back to an old place afterwards.
#include <algorithm>
#include <map>
#include <set>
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
#include "jokers/JokerButtonFixture.h"
#include "jokers/Shuffle.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "scene/SceneFixture.h"

namespace {

const engine::Vec2 kShuffleAt(60.0f, 60.0f);

// Who holds which place: row and depth of every held place, with its customer.
struct Holding {
    std::size_t row;
    std::size_t depth;
    AIRowSlot* place;
    AIStateManager* customer;
};

std::vector<Holding> Holdings() {
    std::vector<Holding> held;
    const auto& rows = AIManager::Instance()->allRow;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t d = 0; d < rows[r]->AIRowSlots.size(); ++d) {
            AIRowSlot* place = rows[r]->AIRowSlots[d];
            if (place->CurrentAI) {
                held.push_back({r, d, place, place->CurrentAI.Get()});
            }
        }
    }
    return held;
}

std::vector<engine::SceneObject*> MergePuffs() {
    std::vector<engine::SceneObject*> puffs;
    for (const auto& object : engine::Engine::Current().Objects()) {
        if (object->ActiveInHierarchy() && object->Name() == "BaggageMerge(Clone)") {
            puffs.push_back(object.get());
        }
    }
    return puffs;
}

// The food's whereabouts: each belt piece's child, then the bar's list.
std::vector<const void*> Food() {
    std::vector<const void*> food;
    for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
        food.push_back(piece->GetTransform().ChildCount() > 0 ? piece->GetTransform().GetChild(0)
                                                              : nullptr);
    }
    for (const engine::Ref<Baggage>& item : SlotManager::Instance()->allBaggage) {
        food.push_back(item.Get());
    }
    return food;
}

class ShuffleJokerTest : public GameSceneFixture {
protected:
    // The level brings exactly `customers` (filling the rows depth by depth) and a few items, and
    // everyone has reached a place before the test goes on.
    void Play(const std::vector<BaggageType>& customers) {
        Load();
        Run(kDt);  // the level is composed in this frame; its timers have not fired yet
        LevelManager& level = *LevelManager::Instance();
        level.stickmanList = customers;
        level.baggageList.clear();
        level.otherBaggageList = {BaggageType::Donut, BaggageType::Pie, BaggageType::Taco};
        Run(4.0f);
        AddShuffle();
    }

    void AddShuffle() {
        shuffle = &AddJokerButton<Shuffle>("ShuffleJoker", kShuffleAt, stock, panel);
    }

    void TapShuffle() {
        FeedTap(kShuffleAt);
        Run(2 * kDt);
    }

    JokerDataSO stock;
    Shuffle* shuffle = nullptr;
    engine::SceneObject* panel = nullptr;
};

TEST_F(ShuffleJokerTest, DealsTheCustomersOverTheSameHeldPlacesAcrossRows) {
    using enum BaggageType;
    // Seven customers: three in the front places, three behind, one at the back of the first row.
    Play({Burger, Cake, Cookies, Donut, Meat, Pie, Taco});
    const std::vector<Holding> before = Holdings();
    ASSERT_EQ(before.size(), 7u);
    std::map<AIStateManager*, engine::Vec3> stoodAt;
    for (const Holding& h : before) {
        stoodAt[h.customer] = h.customer->GetTransform().Position();
    }
    const std::vector<const void*> food = Food();
    stock.SetJokerCount(2);
    JokerEvents events;

    TapShuffle();

    const std::vector<Holding> after = Holdings();
    ASSERT_EQ(after.size(), before.size());
    std::set<AIStateManager*> dealt;
    int changedRow = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Holding& h = after[i];
        EXPECT_EQ(h.place, before[i].place) << "the same places are held";
        EXPECT_EQ(h.place->AIType, h.customer->AIType);
        EXPECT_EQ(h.customer->targetTransform.Get(), &h.place->GetTransform());
        EXPECT_EQ(h.customer->GetTransform().Position(), h.place->GetTransform().Position());
        EXPECT_EQ(h.customer->GetTransform().Rotation(), engine::kIdentityRotation);
        dealt.insert(h.customer);
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&h](const Holding& b) { return b.customer == h.customer; });
        ASSERT_NE(old, before.end());
        changedRow += old->row != h.row ? 1 : 0;
    }
    EXPECT_EQ(dealt.size(), before.size()) << "each customer holds one place";
    EXPECT_GT(changedRow, 0);

    // One puff where each customer stood.
    const std::vector<engine::SceneObject*> puffs = MergePuffs();
    EXPECT_EQ(puffs.size(), before.size());
    for (const auto& entry : stoodAt) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        const engine::Vec3& position = entry.second;
        EXPECT_TRUE(std::any_of(puffs.begin(), puffs.end(), [&position](engine::SceneObject* p) {
            return glm::distance(p->GetTransform().Position(), position) < 1e-4f;
        }));
    }
    EXPECT_EQ(Food(), food);
    EXPECT_EQ(stock.JokerCount(), 1);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(shuffle->Corner_Count->text, "1");

    // Nobody walks back to the place it left.
    Run(2.0f);
    for (const Holding& h : after) {
        EXPECT_LT(glm::distance(h.customer->GetTransform().Position(),
                                h.place->GetTransform().Position()),
                  0.01f);
    }
}

TEST_F(ShuffleJokerTest, TwoCustomersEndOnTheTwoPlacesEitherWay) {
    using enum BaggageType;
    Play({Burger, Cake});
    const std::vector<Holding> before = Holdings();
    ASSERT_EQ(before.size(), 2u);
    stock.SetJokerCount(1);

    TapShuffle();

    const std::vector<Holding> after = Holdings();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].place, before[0].place);
    EXPECT_EQ(after[1].place, before[1].place);
    EXPECT_NE(after[0].customer, after[1].customer);
    for (const Holding& h : after) {
        EXPECT_EQ(h.customer->GetTransform().Position(), h.place->GetTransform().Position());
        EXPECT_EQ(h.place->AIType, h.customer->AIType);
    }
    EXPECT_EQ(stock.JokerCount(), 0) << "spent even when nobody moved";
}

TEST_F(ShuffleJokerTest, WithOneCustomerOrWithoutStockNothingHappens) {
    using enum BaggageType;
    for (const IdleUse& c : {IdleUse{"one customer", {Burger}, 1, false},
                             IdleUse{"no stock", {Burger, Cake}, 0, true}}) {
        SCOPED_TRACE(c.name);
        Play(c.customers);
        stock.SetJokerCount(c.stockBefore);
        const std::vector<Holding> before = Holdings();
        std::vector<engine::Vec3> positions;
        for (const Holding& h : before) {
            positions.push_back(h.customer->GetTransform().Position());
        }
        JokerEvents events;

        TapShuffle();

        const std::vector<Holding> after = Holdings();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].customer, before[i].customer);
            EXPECT_EQ(after[i].customer->GetTransform().Position(), positions[i]);
        }
        EXPECT_TRUE(MergePuffs().empty());
        ExpectIdleUse(c, stock, events, *panel, RaySelectionManager::Instance()->canSelect);
    }
}

}  // namespace
