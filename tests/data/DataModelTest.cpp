/*
 * Checks the data types on their own: the names of the baggage kinds, the guards on joker stock
 * and price level, the reset of the whole game state, and the lookup from a kind to its template.
 * The names matter beyond their own tests, because the catalogue tests build their expected texts
 * from them, so a wrong name can also show up as failures there. In the joker tests the order of
 * calls counts: a price level is checked against the price list held at that moment, so the list
 * has to be filled first.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/AISO.h"
#include "data/BaggageSO.h"
#include "data/BaggageType.h"
#include "data/GameAssets.h"
#include "data/JokerDataSO.h"

namespace {

// ---- BaggageType ----

TEST(BaggageTypeTest, NamesFollowTheValuesAndParseBack) {
    EXPECT_EQ(BaggageTypeName(BaggageType::None), "None");
    EXPECT_EQ(static_cast<int>(BaggageType::Donut), 5);
    EXPECT_EQ(BaggageTypeName(BaggageType::Donut), "Donut");
    EXPECT_EQ(static_cast<int>(BaggageType::French), 6);
    EXPECT_EQ(BaggageTypeName(BaggageType::French), "French");
    // The count is one past the last kind, so a kind added after Taco changes this line together
    // with the constant.
    EXPECT_EQ(static_cast<int>(BaggageType::Taco), kBaggageTypeCount - 1);
    for (int value = 0; value < kBaggageTypeCount; ++value) {
        const auto kind = static_cast<BaggageType>(value);
        // For None this start value already equals the expected result, so in that pass only the
        // returned true shows that the name was recognised.
        BaggageType parsed = BaggageType::None;
        EXPECT_TRUE(ParseBaggageType(BaggageTypeName(kind), parsed)) << value;
        EXPECT_EQ(parsed, kind);
    }
    // The values just outside the range, one on each side, give an empty name instead of a
    // neighbour's.
    EXPECT_EQ(BaggageTypeName(static_cast<BaggageType>(kBaggageTypeCount)), "");
    EXPECT_EQ(BaggageTypeName(static_cast<BaggageType>(-1)), "");
}

TEST(BaggageTypeTest, ParseRejectsNearMissesAndKeepsTheValue) {
    // Matching is exact: empty text, an unknown word, one wrong capital or one space at either end
    // is enough to fail.
    for (const char* name : {"", "burger", "Burger ", " Burger", "Pizza", "HOTDOG", "Hotdog"}) {
        // Sushi serves as a marker: a parser that wrote None before giving up would be caught by
        // the comparison below.
        BaggageType kind = BaggageType::Sushi;
        EXPECT_FALSE(ParseBaggageType(name, kind)) << name;
        EXPECT_EQ(kind, BaggageType::Sushi) << name;
    }
}

// ---- JokerDataSO guards ----

struct GuardCase {
    std::vector<std::int32_t> prices;
    int start;  // stock and price level before the set
    int value;
    int expectedCount;
    int expectedLevel;
};

// GoogleTest finds this through the namespace of GuardCase and prints it for a failing row;
// without it the row would appear as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* out) {
    *out << c.prices.size() << " prices, start " << c.start << ", set " << c.value;
}

class JokerGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(JokerGuardTest, SettersStoreOnlyWhatTheirGuardAllows) {
    const GuardCase& c = GetParam();
    JokerDataSO joker;
    // Ten prices let every start in the table, 4 at most, pass the price level guard. With the
    // row's own list, the empty-list rows could never begin at level 4.
    joker.PriceList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    joker.SetJokerCount(c.start);
    joker.SetPriceLevel(c.start);
    // Replacing the list does not recheck the level already stored, so level 4 can stand beside an
    // empty list, which the last two rows need.
    joker.PriceList = c.prices;

    // Both setters get the same value although their guards differ. With three prices, start 1 and
    // value 3, the stock becomes 3 while the level stays 1, because the last index is 2.
    joker.SetJokerCount(c.value);
    joker.SetPriceLevel(c.value);

    EXPECT_EQ(joker.JokerCount(), c.expectedCount);
    EXPECT_EQ(joker.PriceLevel(), c.expectedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JokerGuardTest,
    ::testing::Values(
        // Stock: negative ignored, 0 and above stored.
        GuardCase{{100, 200, 300}, 2, -1, 2, -1},  // price level: no lower bound
        GuardCase{{100, 200, 300}, 2, 0, 0, 0}, GuardCase{{100, 200, 300}, 1, 2, 2, 2},
        // Price level: the last index is accepted, one past it ignored.
        GuardCase{{100, 200, 300}, 1, 3, 3, 1}, GuardCase{{100, 200, 300}, 2, 7, 7, 2},
        // An empty list refuses every level from 0 up.
        GuardCase{{}, 4, 0, 0, 4}, GuardCase{{}, 4, 1, 1, 4}));

TEST(JokerDataTest, ResetClearsStockAndLevelButNotPrices) {
    JokerDataSO joker;
    joker.PriceList = {100, 200, 300};
    joker.SetJokerCount(5);
    joker.SetPriceLevel(2);
    joker.ResetData();
    EXPECT_EQ(joker.JokerCount(), 0);
    EXPECT_EQ(joker.PriceLevel(), 0);
    EXPECT_EQ(joker.PriceList, (std::vector<std::int32_t>{100, 200, 300}));
}

// ---- GameData and the wiring of the assets ----

TEST(GameDataTest, AssetsAreWiredToTheirOwnFields) {
    GameAssets assets;
    const GameData& data = assets.gameData;
    // Addresses are compared, not contents: two fresh jokers may look alike, and only the pointer
    // shows that their fields were not swapped.
    EXPECT_EQ(data.AllJokerButtonSO.BackJokerDataSO, &assets.backJokerDataSO);
    EXPECT_EQ(data.AllJokerButtonSO.HintJokerDataSO, &assets.hintJokerDataSO);
    EXPECT_EQ(data.AllJokerButtonSO.ShuffleJokerDataSO, &assets.shuffleJokerDataSO);
    EXPECT_EQ(data.AllJokerButtonSO.TimeJokerDataSO, &assets.timeJokerDataSO);
    EXPECT_EQ(data.AllSo.AISO, &assets.aiSO);
    EXPECT_EQ(data.AllSo.BaggageSO, &assets.baggageSO);
    EXPECT_EQ(data.AllSo.LevelDataSO, &assets.levelDataSO);
    EXPECT_EQ(data.AllSo.ParticleSO, &assets.particleSO);
}

TEST(GameDataTest, ResetGivesAStartingStateAndFullSourceOnlyFillsTheBalance) {
    GameAssets assets;
    JokerDataSO* jokers[] = {&assets.backJokerDataSO, &assets.hintJokerDataSO,
                             &assets.shuffleJokerDataSO, &assets.timeJokerDataSO};
    for (JokerDataSO* joker : jokers) {
        // The list goes in before the level, because level 2 is accepted only while there are at
        // least three prices.
        joker->PriceList = {10, 20, 30};
        joker->SetJokerCount(4);
        joker->SetPriceLevel(2);
    }
    // A joker whose price list is empty keeps its level: the reset goes through the guard.
    assets.timeJokerDataSO.PriceList.clear();
    // Both values differ from what the reset gives, so a field it skipped would fail below.
    assets.gameData.totalMoney = 321.5f;
    assets.gameData.levelCount = 9;

    assets.gameData.ResetData();

    EXPECT_EQ(assets.gameData.totalMoney, 0.0f);
    EXPECT_EQ(assets.gameData.levelCount, 1);
    for (JokerDataSO* joker : jokers) {
        // The stock drops to 0 for the joker with the emptied list too, since the stock guard does
        // not look at prices.
        EXPECT_EQ(joker->JokerCount(), 0);
    }
    EXPECT_EQ(assets.backJokerDataSO.PriceLevel(), 0);
    EXPECT_EQ(assets.hintJokerDataSO.PriceLevel(), 0);
    EXPECT_EQ(assets.shuffleJokerDataSO.PriceLevel(), 0);
    EXPECT_EQ(assets.timeJokerDataSO.PriceLevel(), 2);
    EXPECT_EQ(assets.hintJokerDataSO.PriceList, (std::vector<std::int32_t>{10, 20, 30}));

    // Runs straight after the reset, so level 1 and stock 0 below show that it leaves both alone.
    assets.gameData.FullSource();
    EXPECT_EQ(assets.gameData.totalMoney, 10000.0f);
    EXPECT_EQ(assets.gameData.levelCount, 1);
    EXPECT_EQ(assets.backJokerDataSO.JokerCount(), 0);
}

// ---- Catalogues ----

// One distinct template per kind, named after it, listed in the catalogues' declaration order
// (French before Donut): a lookup that went by position would hand Donut's caller French.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        // Starts at 1 because value 0 has no template; slot 0 of both arrays stays unnamed and out
        // of the catalogues.
        for (int value = 1; value < kBaggageTypeCount; ++value) {
            const std::string name(BaggageTypeName(static_cast<BaggageType>(value)));
            items[value].name = name;
            customers[value].name = "AI_" + name;
        }
        const auto item = [this](BaggageType kind) { return &items[static_cast<int>(kind)]; };
        const auto customer = [this](BaggageType kind) {
            return &customers[static_cast<int>(kind)];
        };
        using K = BaggageType;
        // The entries fill the fields by position, so a field added to a catalogue needs its entry
        // at the same place in the list.
        baggage = {item(K::Burger),   item(K::Cake),   item(K::Cookies), item(K::Croissant),
                   item(K::French),   item(K::Donut),  item(K::HotDog),  item(K::Lobster),
                   item(K::Meat),     item(K::Nigiri), item(K::Pie),     item(K::Roasted),
                   item(K::Sandwich), item(K::Steak),  item(K::Sushi),   item(K::Taco)};
        ai = {customer(K::Burger),    customer(K::Cake),    customer(K::Cookies),
              customer(K::Croissant), customer(K::French),  customer(K::Donut),
              customer(K::HotDog),    customer(K::Lobster), customer(K::Meat),
              customer(K::Nigiri),    customer(K::Pie),     customer(K::Roasted),
              customer(K::Sandwich),  customer(K::Steak),   customer(K::Sushi),
              customer(K::Taco)};
    }

    // The catalogues hold pointers into these two arrays, so the arrays must live as long as they
    // do. The kind's value is the index.
    engine::Template items[kBaggageTypeCount];
    engine::Template customers[kBaggageTypeCount];
    BaggageSO baggage;
    AISO ai;
};

TEST_F(CatalogueTest, LookupReadsTheFieldOfTheKindsName) {
    // The fields themselves are declared French first.
    EXPECT_EQ(baggage.Donut->name, "Donut");
    // A failure of these direct field checks points to the order in the fixture's lists, not to
    // the lookup.
    EXPECT_EQ(ai.AI_French->name, "AI_French");
    EXPECT_EQ(baggage.ForKind(BaggageType::Donut)->name, "Donut");
    EXPECT_EQ(baggage.ForKind(BaggageType::French)->name, "French");
    EXPECT_EQ(ai.ForKind(BaggageType::Donut)->name, "AI_Donut");
    EXPECT_EQ(ai.ForKind(BaggageType::French)->name, "AI_French");
    for (int value = 1; value < kBaggageTypeCount; ++value) {
        const auto kind = static_cast<BaggageType>(value);
        const std::string name(BaggageTypeName(kind));
        // ASSERT ends the test here, where EXPECT would go on and dereference the null pointer.
        ASSERT_NE(baggage.ForKind(kind), nullptr) << name;
        EXPECT_EQ(baggage.ForKind(kind)->name, name);
        ASSERT_NE(ai.ForKind(kind), nullptr) << name;
        EXPECT_EQ(ai.ForKind(kind)->name, "AI_" + name);
    }
}

TEST_F(CatalogueTest, KindsWithoutATemplateGiveNull) {
    // Besides 0, these lie outside the enum: one step below, one step above and far above.
    for (int value : {0, -1, kBaggageTypeCount, 1000}) {
        EXPECT_EQ(baggage.ForKind(static_cast<BaggageType>(value)), nullptr) << value;
        EXPECT_EQ(ai.ForKind(static_cast<BaggageType>(value)), nullptr) << value;
    }
}

}  // namespace
