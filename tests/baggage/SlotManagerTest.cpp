#include <gtest/gtest.h>

#include <vector>

#include "BaggageScene.h"

namespace {

using Kinds = std::vector<BaggageType>;

constexpr BaggageType N = BaggageType::None;
constexpr BaggageType Cake = BaggageType::Cake;
constexpr BaggageType Burger = BaggageType::Burger;
constexpr BaggageType Donut = BaggageType::Donut;
constexpr BaggageType Taco = BaggageType::Taco;

using SlotBarTest = BaggageScene;

TEST_F(SlotBarTest, CommitJoinsTheFirstRunOfItsKindOrTakesTheFirstFreePlace) {
    struct Case {
        Kinds commits;
        Kinds bar;
    };
    const std::vector<Case> cases = {
        {{Cake, Burger, Cake}, {Cake, Cake, Burger, N, N, N, N}},
        {{Cake, Burger, Taco, Burger}, {Cake, Burger, Burger, Taco, N, N, N}},
        {{Cake, Cake, Burger, Cake}, {Cake, Cake, Cake, Burger, N, N, N}},
        {{Burger, Cake, Burger, Cake}, {Burger, Burger, Cake, Cake, N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bar));
        Fresh();
        Build(5, 2);
        Commit(c.commits);
        EXPECT_EQ(BarKinds(), c.bar);
        EXPECT_EQ(CommitOrderKinds(), c.commits);
        EXPECT_TRUE(BarIsConsistent());
        Run(0.3f);  // the scheduled merge checks find nothing wanted
        EXPECT_EQ(BarKinds(), c.bar);
    }
}

TEST_F(SlotBarTest, MergeRuleTriesTheLastCandidateThenTheFirst) {
    struct Case {
        Kinds wanted;
        BaggageType merged;  // None: nothing merges
    };
    const std::vector<Case> cases = {
        {{Cake}, Cake},
        {{Burger, Cake}, Burger},
        {{Cake, Burger}, Burger},
        {{Taco}, N},
    };
    const Kinds commits = {Cake, Burger, Cake, Burger, Cake, Burger, Taco};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.wanted));
        Fresh();
        Build(8);
        LoseCounter loses;
        Want(c.wanted);
        Commit(commits);
        // One run, as a customer arriving at its place makes it.
        slots->MergeControl();

        Kinds left;
        // Handles taken while the items live: a handle made from a destroyed item's pointer
        // would read freed memory.
        std::vector<engine::Ref<Baggage>> merged;
        for (Baggage* item : items) {
            if (item->baggageType == c.merged) {
                merged.emplace_back(item);
            } else {
                left.push_back(item->baggageType);
            }
        }
        EXPECT_EQ(CommitOrderKinds(), left);
        EXPECT_EQ(loses.count, 0);  // a free place is left
        if (c.merged != N) {
            // The first and third are consumed at the end of their flight; the second committed
            // is the delivered one.
            Run(0.25f);
            EXPECT_EQ(merged[0], nullptr);
            EXPECT_NE(merged[1], nullptr);
            EXPECT_EQ(merged[2], nullptr);
        }
        Run(0.6f);
        EXPECT_TRUE(BarIsConsistent());
    }
}

TEST_F(SlotBarTest, FourOfAKindMergesTheFirstThreeAndTheFourthClosesUp) {
    Build(5, 2);
    Want({Cake});
    Commit({Cake, Cake, Cake, Cake});
    Baggage* fourth = items[3];
    Run(0.6f);
    ASSERT_EQ(slots->allBaggage.size(), 1u);
    EXPECT_EQ(slots->allBaggage[0].Get(), fourth);
    EXPECT_EQ(BarKinds(), (Kinds{Cake, N, N, N, N, N, N}));
    EXPECT_EQ(fourth->CurrentSlot.Get(), slots->allSlot[0]);
    EXPECT_TRUE(BarIsConsistent());
}

TEST_F(SlotBarTest, LosesOnlyWhenEveryOpenPlaceIsTakenAndNothingMerges) {
    Build(5, 2);
    LoseCounter loses;
    Commit({Cake, Cake, Cake, Burger});
    Run(0.3f);
    EXPECT_EQ(loses.count, 0);
    EXPECT_TRUE(slots->CanAddBaggage());

    // The last open place; the locked ones never count as free.
    Commit({Taco});
    EXPECT_FALSE(slots->CanAddBaggage());
    Run(0.3f);
    EXPECT_EQ(loses.count, 1);
    slots->MergeControl();
    EXPECT_EQ(loses.count, 2);  // every such run says it again
    EXPECT_TRUE(slots->allSlot[5]->isLock);
    EXPECT_TRUE(slots->allSlot[6]->lockArea->ActiveSelf());

    // A customer wanting the waiting three arrives at a front place.
    Want({N, Cake});
    slots->MergeControl();
    EXPECT_EQ(loses.count, 2);
    EXPECT_EQ(CommitOrderKinds(), (Kinds{Burger, Taco}));
    Run(0.6f);
    EXPECT_EQ(BarKinds(), (Kinds{Burger, Taco, N, N, N, N, N}));
    EXPECT_TRUE(BarIsConsistent());
}

// In the second between the last serve and the win, the bar may still fill: the level is won,
// not lost. While someone still waits, the same full bar loses.
TEST_F(SlotBarTest, OnceTheLastCustomerIsServedAFullBarNoLongerLoses) {
    for (const bool anotherWaits : {false, true}) {
        SCOPED_TRACE(anotherWaits ? "another customer waits" : "the last customer was served");
        Fresh();
        Build(5);
        MakeCustomer(Cake, engine::Vec3(-3.0f, 0.0f, 20.0f));
        if (anotherWaits) {
            MakeCustomer(Taco, engine::Vec3(0.0f, 0.0f, 20.0f));
        }
        Run(0.05f);
        LoseCounter loses;
        Commit({Cake, Cake, Cake});
        Run(0.3f);
        ASSERT_TRUE(slots->allBaggage.empty()) << "the three were served";

        Commit({Burger, Donut, Burger, Donut, Burger});
        Run(0.3f);
        slots->MergeControl();
        EXPECT_FALSE(slots->CanAddBaggage());
        EXPECT_EQ(loses.count != 0, anotherWaits) << loses.count << " losses";
    }
}

TEST_F(SlotBarTest, LockedPlacesOpenFromTheirLevel) {
    for (int level : {98, 99}) {
        SCOPED_TRACE(level);
        Fresh();
        data.levelCount = level;
        Build(1, 1);
        const bool opens = level >= 99;
        EXPECT_EQ(slots->allSlot[1]->isLock, !opens);
        EXPECT_EQ(slots->allSlot[1]->lockArea->ActiveSelf(), !opens);
        Commit({Cake});
        EXPECT_EQ(slots->CanAddBaggage(), opens);
    }
}

// A commit in the 0.3 s after a merge, with the bar's last place taken, inserts next to its kind
// across the merge's holes; then the re-sort moves items onto places other items still hold.
TEST_F(SlotBarTest, BarStaysConsistentThroughTheWindowAfterAMerge) {
    Build(7);
    Want({Cake});
    Commit({Burger, Burger, Cake, Cake, Cake, Donut, Taco});
    EXPECT_EQ(BarKinds(), (Kinds{Burger, Burger, Cake, Cake, Cake, Donut, Taco}));

    double mergedAt = 0.0;
    while (slots->allBaggage.size() == 7) {
        engine->Step(kFrame);
        mergedAt = engine->GameTime();
    }
    EXPECT_EQ(BarKinds(), (Kinds{Burger, Burger, N, N, N, Donut, Taco}));
    ASSERT_TRUE(BarIsConsistent());

    Commit({Burger});
    EXPECT_EQ(BarKinds(), (Kinds{Burger, Burger, Burger, N, N, Donut, Taco}));
    ASSERT_TRUE(BarIsConsistent());
    while (engine->GameTime() < mergedAt + 0.4) {
        engine->Step(kFrame);
        ASSERT_TRUE(BarIsConsistent()) << "at " << engine->GameTime() - mergedAt << " s";
    }
    // Closed up from the first place in commit order.
    EXPECT_EQ(BarKinds(), (Kinds{Burger, Burger, Donut, Taco, Burger, N, N}));
    EXPECT_EQ(items[7]->CurrentSlot.Get(), slots->allSlot[4]);
}

}  // namespace
