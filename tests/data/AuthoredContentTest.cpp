/*
 * Checks LoadAuthoredContent, which fills a GameAssets from levels.json, jokers.json and
 * progress.json in one folder. The first test loads the shipped folder and holds its numbers to
 * the rules of the level progression and the joker prices. The table test breaks one file at a
 * time and expects a false result, a single warning and unchanged assets. The last test shows that
 * the starting level is limited by the size of the level table loaded with it. Tests that alter
 * files work on copies in a scratch folder.
 */
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/GameAssets.h"
#include "support/TestSupport.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Adds up the customers of all groups, one group standing for one kind of food; a level without
// groups gives 0.
int CustomersOf(const Level& level) {
    int customers = 0;
    for (const LevelStickmanProperty& group : level.LevelStickmanProperty) {
        customers += group.StickManCount;
    }
    return customers;
}

TEST(AuthoredContentTest, TheShippedContentLoadsAndIsSane) {
    WarningLog log;
    GameAssets assets;
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets));
    EXPECT_TRUE(log.warnings.empty());

    // Sixty levels and a last row that repeats the sixtieth: advancing from the last row but one
    // draws an earlier level, so the sixtieth is played only because a row follows it.
    const auto& levels = assets.levelDataSO.Levels;
    ASSERT_EQ(levels.size(), 61u);
    // Holds the kinds seen in earlier rows. It is updated after the check for new kinds, because a
    // row merged in sooner would never seem to bring any.
    std::set<BaggageType> kindsUsed;
    for (std::size_t row = 0; row < levels.size(); ++row) {
        const Level& level = levels[row];
        SCOPED_TRACE("level " + std::to_string(row + 1));
        ASSERT_FALSE(level.LevelStickmanProperty.empty());
        std::set<BaggageType> kinds;
        for (const LevelStickmanProperty& group : level.LevelStickmanProperty) {
            // Kinds in a level run from 1 to kBaggageTypeCount - 1.
            EXPECT_GE(static_cast<int>(group.StickManType), 1);
            EXPECT_LT(static_cast<int>(group.StickManType), kBaggageTypeCount);
            EXPECT_GT(group.StickManCount, 0);
            kinds.insert(group.StickManType);
        }
        // The set drops repeats, so a level listing Cake, Cake and Pie would give 2 kinds against
        // 3 groups.
        EXPECT_EQ(kinds.size(), level.LevelStickmanProperty.size()) << "a kind listed twice";
        // New kinds come one level at a time, never all at once.
        std::size_t newKinds = 0;
        for (const BaggageType kind : kinds) {
            newKinds += kindsUsed.count(kind) == 0 ? 1 : 0;
        }
        // The opening level may bring two kinds since nothing has been seen before it; each later
        // row may bring one at most.
        EXPECT_LE(newKinds, row == 0 ? 2u : 1u);
        kindsUsed.insert(kinds.begin(), kinds.end());
        EXPECT_GT(level.winMoney, 0);
        // Rewards rise wave over wave, and every fifth level, the hard one, pays more than the
        // levels on either side of it.
        if (row >= 5 && row + 1 < levels.size()) {
            // Five rows back is the same position in the previous wave: level 6 is compared with
            // level 1. The last row is exempt because it copies the sixtieth level and does not
            // continue the sequence.
            EXPECT_GT(level.winMoney, levels[row - 5].winMoney);
        }
        if ((row + 1) % 5 == 0) {
            EXPECT_GT(level.winMoney, levels[row - 1].winMoney);
            // Leaves out the sixtieth level. At row 59 the sum is 61, which is not below the 61
            // rows, so the level is not compared with its copy, whose equal reward would fail the
            // strict comparison.
            if (row + 2 < levels.size()) {
                EXPECT_GT(level.winMoney, levels[row + 1].winMoney);
            }
        }
    }
    EXPECT_EQ(levels.front().LevelStickmanProperty.size(), 2u);
    EXPECT_EQ(CustomersOf(levels.front()), 4);
    // The first level has two kinds and each later row adds at most one, so reaching 16 takes at
    // least 14 more rows that introduce a kind.
    EXPECT_EQ(kindsUsed.size(), 16u);
    const Level& loop = levels.back();
    // With 61 rows this is index 59, the row just before the repeat.
    const Level& sixtieth = levels[levels.size() - 2];
    EXPECT_EQ(loop.winMoney, sixtieth.winMoney);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(loop.LevelStickmanProperty.size(), sixtieth.LevelStickmanProperty.size());
    for (std::size_t i = 0; i < loop.LevelStickmanProperty.size(); ++i) {
        EXPECT_EQ(loop.LevelStickmanProperty[i].StickManType,
                  sixtieth.LevelStickmanProperty[i].StickManType);
        EXPECT_EQ(loop.LevelStickmanProperty[i].StickManCount,
                  sixtieth.LevelStickmanProperty[i].StickManCount);
    }

    for (const JokerDataSO* joker : {&assets.backJokerDataSO, &assets.hintJokerDataSO,
                                     &assets.shuffleJokerDataSO, &assets.timeJokerDataSO}) {
        ASSERT_FALSE(joker->PriceList.empty());
        // Equal neighbours count as sorted. Together with a positive first price, this order makes
        // every price in the list positive.
        EXPECT_TRUE(std::is_sorted(joker->PriceList.begin(), joker->PriceList.end()));
        EXPECT_GT(joker->PriceList.front(), 0);
        EXPECT_GT(joker->JokerCount(), 0);
        EXPECT_EQ(joker->PriceLevel(), 0);
    }
    EXPECT_EQ(assets.gameData.levelCount, 1);
    EXPECT_GE(assets.gameData.totalMoney, 0.0f);
}

// The shipped files copied into a scratch folder, one of them then replaced by a broken text.
struct BrokenCase {
    // Also serves as the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* label;
    // Has to be one of the three files the test copies, so that the case damages a file that was
    // complete before.
    const char* file;
    const char* text;   // nullptr: the file is deleted
    const char* fault;  // part of the warning
};

// GoogleTest finds this overload by argument lookup and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

class BrokenAuthoredFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAuthoredFileTest, FailsWithAWarningNamingFileAndFaultAndChangesNothing) {
    const BrokenCase& c = GetParam();
    ScratchFolder folder;
    for (const char* name : {"levels.json", "jokers.json", "progress.json"}) {
        std::filesystem::copy_file(std::string(BELTBISTRO_ASSETS_DIR) + "/" + name,
                                   folder.File(name));
    }
    if (c.text == nullptr) {
        std::filesystem::remove(folder.File(c.file));
    } else {
        WriteText(folder.File(c.file), c.text);
    }
    WarningLog log;
    GameAssets assets;
    // The shipped progress starts at level 1, so a load that applied progress.json before failing
    // on another file would turn this 3 into 1.
    assets.gameData.levelCount = 3;

    EXPECT_FALSE(LoadAuthoredContent(folder.Path().string(), assets));

    // One fault must give exactly one warning; the stop here also protects the indexing below.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], c.file)) << log.warnings[0];
    EXPECT_TRUE(Contains(log.warnings[0], c.fault)) << log.warnings[0];
    // Levels, jokers and progress are checked whichever file is broken. A bad progress.json must
    // therefore also keep the intact levels out of the assets: the load applies everything or
    // nothing.
    EXPECT_TRUE(assets.levelDataSO.Levels.empty());
    EXPECT_TRUE(assets.hintJokerDataSO.PriceList.empty());
    EXPECT_EQ(assets.gameData.levelCount, 3);
}

// The smallest table the loader accepts: one level with one group of one customer.
constexpr const char* kOneLevel = R"([{"winMoney":10,"LevelStickmanProperty":[)"
                                  R"({"StickManType":"Cake","StickManCount":1}]}])";

// Each row names the file to damage and a piece of text that the warning must contain. Levels and
// groups are counted from 1 in the messages: in UnknownKind the first group is valid, so the fault
// is reported for group 2. Ranges follow the data: a list of one price allows only price level 0,
// hence "from 0 to 0", and the 61 shipped levels make 62 the first starting level that is too
// high.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAuthoredFileTest,
    ::testing::Values(
        BrokenCase{"MissingFile", "jokers.json", nullptr, "missing"},
        BrokenCase{"NotJson", "levels.json", "[{\"winMoney\":10,", "line 1"},
        BrokenCase{"NotAnArray", "levels.json", R"({"winMoney":10})", "array of levels"},
        BrokenCase{"NoLevels", "levels.json", "[]", "array of levels"},
        BrokenCase{"UnknownKind", "levels.json",
                   R"([{"winMoney":10,"LevelStickmanProperty":[)"
                   R"({"StickManType":"Cake","StickManCount":1},)"
                   R"({"StickManType":"Pizza","StickManCount":1}]}])",
                   "level 1, group 2: \"StickManType\""},
        BrokenCase{"KindNone", "levels.json",
                   R"([{"winMoney":10,"LevelStickmanProperty":[)"
                   R"({"StickManType":"None","StickManCount":1}]}])",
                   "\"StickManType\""},
        BrokenCase{"KindByNumber", "levels.json",
                   R"([{"winMoney":10,"LevelStickmanProperty":[)"
                   R"({"StickManType":2,"StickManCount":1}]}])",
                   "\"StickManType\""},
        BrokenCase{"NoCustomers", "levels.json", R"([{"winMoney":10,"LevelStickmanProperty":[]}])",
                   "LevelStickmanProperty"},
        BrokenCase{"ZeroCount", "levels.json",
                   R"([{"winMoney":10,"LevelStickmanProperty":[)"
                   R"({"StickManType":"Cake","StickManCount":0}]}])",
                   "\"StickManCount\" must be a whole number of at least 1"},
        BrokenCase{"MisspeltMember", "levels.json",
                   R"([{"winmoney":10,"LevelStickmanProperty":[)"
                   R"({"StickManType":"Cake","StickManCount":1}]}])",
                   "unknown member \"winmoney\""},
        BrokenCase{"MissingMember", "levels.json",
                   R"([{"LevelStickmanProperty":[{"StickManType":"Cake","StickManCount":1}]}])",
                   "\"winMoney\" is missing"},
        BrokenCase{"DuplicateMember", "progress.json",
                   R"({"totalMoney":0,"levelCount":1,"levelCount":2})", "appears twice"},
        BrokenCase{"JokerMissing", "jokers.json",
                   R"({"BackJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]}})",
                   "\"HintJokerDataSO\" is missing"},
        BrokenCase{"PriceLevelBeyondList", "jokers.json",
                   R"({"BackJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]},)"
                   R"("HintJokerDataSO":{"jokerCount":2,"priceLevel":1,"PriceList":[1]},)"
                   R"("ShuffleJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]},)"
                   R"("TimeJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]}})",
                   "\"HintJokerDataSO\": \"priceLevel\" must be a whole number from 0 to 0"},
        BrokenCase{"NoPrices", "jokers.json",
                   R"({"BackJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[]},)"
                   R"("HintJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]},)"
                   R"("ShuffleJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]},)"
                   R"("TimeJokerDataSO":{"jokerCount":2,"priceLevel":0,"PriceList":[1]}})",
                   "\"PriceList\""},
        BrokenCase{"LevelBeyondTable", "progress.json", R"({"totalMoney":0,"levelCount":62})",
                   "\"levelCount\" must be a whole number from 1 to 61"},
        BrokenCase{"MoneyAsText", "progress.json", R"({"totalMoney":"0","levelCount":1})",
                   "\"totalMoney\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& tested) { return tested.param.label; });

TEST(AuthoredContentTest, TheStartingLevelIsCheckedAgainstTheLevelTable) {
    ScratchFolder folder;
    for (const char* name : {"jokers.json", "progress.json"}) {
        std::filesystem::copy_file(std::string(BELTBISTRO_ASSETS_DIR) + "/" + name,
                                   folder.File(name));
    }
    // Shrinks the table to one level while keeping the shipped progress, whose starting level of 1
    // still fits.
    WriteText(folder.File("levels.json"), kOneLevel);
    WarningLog log;
    GameAssets assets;
    ASSERT_TRUE(LoadAuthoredContent(folder.Path().string(), assets));
    ASSERT_EQ(assets.levelDataSO.Levels.size(), 1u);
    EXPECT_EQ(assets.levelDataSO.Levels[0].LevelStickmanProperty[0].StickManType,
              BaggageType::Cake);

    // Level 2 would be fine with the shipped table, but here it lies beyond the single row, so the
    // upper limit in the warning must come from the loaded levels.
    WriteText(folder.File("progress.json"), R"({"totalMoney":0,"levelCount":2})");
    EXPECT_FALSE(LoadAuthoredContent(folder.Path().string(), assets));
    // The log covers both loads, so a count of one also shows that the successful load gave no
    // warning.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], "from 1 to 1")) << log.warnings[0];
}

}  // namespace
