/*
 * Checks the customer, item and filler lists that a level manager makes from an authored table of
 * groups. A test fills the table through SetRows, sets the stored level number and calls Compose,
 * which builds the managers and steps one frame; the lists are then ready to read. Shuffled lists
 * are compared by count instead of by order. Where chance matters, many managers are composed in
 * one frame as samples, with a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "data/GameData.h"
#include "data/LevelDataSO.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace {

using Groups = std::vector<LevelStickmanProperty>;
using Kinds = std::vector<BaggageType>;

constexpr BaggageType Cake = BaggageType::Cake;
constexpr BaggageType Burger = BaggageType::Burger;
constexpr BaggageType Donut = BaggageType::Donut;
constexpr BaggageType Taco = BaggageType::Taco;

// Makes two lists comparable without regard to order. A kind that does not occur has no entry, not
// a zero, so an expected map must leave it out too.
std::map<BaggageType, int> Counts(const Kinds& kinds) {
    std::map<BaggageType, int> counts;
    for (BaggageType kind : kinds) {
        ++counts[kind];
    }
    return counts;
}

// A level table of its own and as many level managers as a test wants composed in one frame.
class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        engine::Random::Seed(20240611);
        data.AllSo.LevelDataSO = &table;
    }

    void SetRows(std::vector<Groups> rows) {
        table.Levels.clear();
        for (Groups& groups : rows) {
            table.Levels.push_back(Level{10, std::move(groups)});
        }
    }

    // Composes `count` levels at once: every manager's start step runs in the first frame.
    // The managers of the previous call go at the end of this frame.
    std::vector<LevelManager*> Compose(int count = 1) {
        // Pointers handed out by an earlier call dangle once this one returns.
        for (LevelManager* previous : managers) {
            engine::Destroy(previous->Object());
        }
        managers.clear();
        {
            // gameData is set only after AddComponent, and without the scope Awake would already
            // have run by then. The scope closes before the step, so the start step finds it set.
            engine::BuildScope build;
            for (int i = 0; i < count; ++i) {
                LevelManager& manager =
                    engine::CreateObject("LevelManager").AddComponent<LevelManager>();
                manager.gameData = &data;
                managers.push_back(&manager);
            }
        }
        engine.Step(1.0f / 60.0f);
        return managers;
    }

    engine::Engine engine;
    std::vector<LevelManager*> managers;
    LevelDataSO table;
    GameData data;
};

// A failed ASSERT leaves only this helper, so the calling test goes on with its other checks.
void ExpectSoundFiller(const Kinds& filler) {
    ASSERT_EQ(filler.size(), 100u);
    for (BaggageType kind : filler) {
        EXPECT_GE(static_cast<int>(kind), static_cast<int>(BaggageType::Burger));
        EXPECT_LE(static_cast<int>(kind), static_cast<int>(BaggageType::Taco));
    }
}

// Three items per customer make 6 cakes and 3 burgers. Twenty managers rule out luck: a uniform
// shuffle would leave this order one time in three.
TEST_F(LevelManagerTest, FirstLevelKeepsAuthoredCustomerOrder) {
    SetRows({{{Cake, 2}, {Burger, 1}}});
    data.levelCount = 1;
    for (LevelManager* level : Compose(20)) {
        EXPECT_EQ(level->stickmanList, (Kinds{Cake, Cake, Burger}));
        EXPECT_EQ(Counts(level->baggageList), (std::map<BaggageType, int>{{Burger, 3}, {Cake, 6}}));
        ExpectSoundFiller(level->otherBaggageList);
    }
}

TEST_F(LevelManagerTest, LaterLevelsShuffleCustomersAndKeepThreeItemsEach) {
    SetRows({{{Taco, 1}}, {{Cake, 2}, {Burger, 1}}});
    data.levelCount = 2;
    // Keyed by the order itself. The two cakes cannot be told apart, so 3! / 2! = 3 orders exist,
    // and sixty draws leave hardly any chance of missing one.
    std::map<Kinds, int> orders;
    for (LevelManager* level : Compose(60)) {
        ++orders[level->stickmanList];
        EXPECT_EQ(Counts(level->stickmanList),
                  (std::map<BaggageType, int>{{Burger, 1}, {Cake, 2}}));
        EXPECT_EQ(Counts(level->baggageList), (std::map<BaggageType, int>{{Burger, 3}, {Cake, 6}}));
        ExpectSoundFiller(level->otherBaggageList);
    }
    // All three orders of (Cake, Cake, Burger) turn up.
    EXPECT_EQ(orders.size(), 3u);
}

TEST_F(LevelManagerTest, GroupCountsAreTakenAsAuthored) {
    struct Case {
        Groups groups;
        Kinds customers;  // first level: authored order
    };
    const Case cases[] = {
        {{}, {}},
        {{{Cake, 0}, {Burger, -3}}, {}},
        {{{Donut, -1}, {Cake, 2}, {Taco, 0}, {Burger, 1}}, {Cake, Cake, Burger}},
    };
    // levelCount keeps its default: with a single row, any stored number plays level 1, which
    // keeps the authored order. Counts of zero or less add nobody, so the third case is left with
    // Cake, Cake, Burger.
    for (const Case& c : cases) {
        SetRows({c.groups});
        LevelManager* level = Compose().front();
        EXPECT_EQ(level->stickmanList, c.customers);
        std::map<BaggageType, int> expectedItems;
        for (const auto& [kind, count] : Counts(c.customers)) {
            expectedItems[kind] = 3 * count;
        }
        EXPECT_EQ(Counts(level->baggageList), expectedItems);
        ExpectSoundFiller(level->otherBaggageList);
    }
}

TEST_F(LevelManagerTest, FillerDrawsEveryKindAndNeverNone) {
    SetRows({{}});
    std::map<BaggageType, int> seen;
    for (LevelManager* level : Compose(10)) {
        ExpectSoundFiller(level->otherBaggageList);
        for (const auto& [kind, count] : Counts(level->otherBaggageList)) {
            seen[kind] += count;
        }
    }
    EXPECT_EQ(seen.size(), 16u);
}

// The rare kind is authored last; the item shuffle leaves it near the end, so only the head draw
// (the first tenth of the list, truncated) brings it to the front, with chance 3 / length per
// place.
TEST_F(LevelManagerTest, HeadOfItemListIsDrawnFromTheWholeList) {
    struct Case {
        int cakeCustomers;
        int level;
        int head;  // places drawn from the whole list
    };
    // Nine customers make 27 items, and a tenth, 2.7, is truncated to 2 places; ten customers make
    // 30 items and 3 places.
    const Case cases[] = {{8, 2, 2}, {9, 2, 3}};
    constexpr int kRuns = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cakeCustomers);
        SetRows({{{Cake, c.cakeCustomers}, {Burger, 1}}, {{Cake, c.cakeCustomers}, {Burger, 1}}});
        data.levelCount = c.level;
        const std::size_t length = 3u * static_cast<std::size_t>(c.cakeCustomers + 1);
        std::vector<int> burgerAt(length, 0);
        for (LevelManager* level : Compose(kRuns)) {
            ASSERT_EQ(level->baggageList.size(), length);
            for (std::size_t i = 0; i < length; ++i) {
                burgerAt[i] += level->baggageList[i] == Burger ? 1 : 0;
            }
        }
        const double uniform = 3.0 / static_cast<double>(length);
        // The sort's own shuffle is not uniform (it favours keeping entries near their place);
        // the head places must be.
        for (int i = 0; i < c.head; ++i) {
            const double share = burgerAt[static_cast<std::size_t>(i)] / double{kRuns};
            // With 27 items the share is 3 / 27 = 0.111, and over 1500 runs its standard deviation
            // is about 0.008, so the tolerance is more than four of them.
            EXPECT_NEAR(share, uniform, 0.035) << "place " << i;
        }
    }
}

TEST_F(LevelManagerTest, LevelNumberOutsideTheTablePlaysTheNearestRow) {
    SetRows({{{Cake, 2}, {Burger, 1}}, {{Donut, 2}}, {{Taco, 1}}});
    struct Case {
        int stored;
        std::int32_t played;
        Kinds customers;
    };
    // Numbers below 1 play row 1 and those past the last row play row 3. Rows 2 and 3 hold one
    // kind each, so the shuffle of later levels cannot alter the expected customers.
    const Case cases[] = {{0, 1, {Cake, Cake, Burger}},
                          {-7, 1, {Cake, Cake, Burger}},
                          {2, 2, {Donut, Donut}},
                          {3, 3, {Taco}},
                          {999, 3, {Taco}}};
    for (const Case& c : cases) {
        data.levelCount = c.stored;
        EXPECT_EQ(LevelManager::PlayedLevel(data), c.played) << c.stored;
        EXPECT_EQ(Compose().front()->stickmanList, c.customers) << c.stored;
    }

    SetRows({});
    data.levelCount = 4;
    EXPECT_EQ(LevelManager::PlayedLevel(data), 1);
    LevelManager* empty = Compose().front();
    EXPECT_TRUE(empty->stickmanList.empty());
    EXPECT_TRUE(empty->baggageList.empty());
    ExpectSoundFiller(empty->otherBaggageList);
}

}  // namespace
