// The balance tool: its figures, its economy, and the program's --balance as a player runs it —
// the same table whatever the number of jobs, usage errors, nothing left behind — and the shipped
// level table as the bot plays it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "app/BalanceTool.h"
#include "data/GameAssets.h"
#include "support/TestSupport.h"

namespace {

TEST(BalanceFiguresTest, TheWilsonIntervalMatchesPublishedValues) {
    struct Case {
        int wins;
        int runs;
        double low;
        double high;
    };
    // 95 % Wilson score intervals as statistics tables give them.
    for (const Case c :
         {Case{0, 10, 0.0, 0.2775}, Case{1, 10, 0.0179, 0.4042}, Case{5, 10, 0.2366, 0.7634},
          Case{10, 10, 0.7225, 1.0}, Case{50, 50, 0.9287, 1.0}, Case{0, 0, 0.0, 1.0}}) {
        double low = -1.0;
        double high = -1.0;
        WilsonInterval(c.wins, c.runs, low, high);
        EXPECT_NEAR(low, c.low, 5e-4) << c.wins << " of " << c.runs;
        EXPECT_NEAR(high, c.high, 5e-4) << c.wins << " of " << c.runs;
    }
}

TEST(BalanceFiguresTest, ALevelsRowTakesMediansOfAllRunsAndPaysOnlyForWins) {
    const Level level{30, {{BaggageType::Cake, 2}, {BaggageType::Taco, 3}}};
    const std::vector<BalanceRun> runs = {
        {true, 10.0, 30, 1}, {false, 50.0, 12, 4}, {true, 20.0, 33, 0}, {true, 40.0, 40, 2}};
    const BalanceRow row = SummariseLevel(false, 7, level, runs);
    EXPECT_EQ(row.level, 7);
    EXPECT_FALSE(row.jokers);
    EXPECT_EQ(row.customers, 5);
    EXPECT_EQ(row.reward, 30);
    EXPECT_EQ(row.wins, 3);
    EXPECT_EQ(row.runs, 4);
    EXPECT_DOUBLE_EQ(row.winRate, 0.75);
    EXPECT_DOUBLE_EQ(row.medianSeconds, 30.0);  // an even count: between the middle two
    EXPECT_DOUBLE_EQ(row.medianTaps, 31.5);
    EXPECT_DOUBLE_EQ(row.medianJokers, 1.5);
    // Three wins of 30 coins over the two minutes of all four runs, the lost one included.
    EXPECT_DOUBLE_EQ(row.coinsPerMinute, 45.0);
    EXPECT_EQ(row.capped, 0);

    // A run still going at the cap was stopped there, lost; one won in its last frame was not.
    const BalanceRow stopped =
        SummariseLevel(true, 7, level, {{false, 600.0, 20, 0}, {true, 600.0, 30, 0}});
    EXPECT_EQ(stopped.capped, 1);
}

TEST(BalanceFiguresTest, ThePurchasePlanBuysTheCheapestJokerOnceALevelWhenTheBalanceCoversIt) {
    auto assets = std::make_unique<GameAssets>();
    assets->gameData.totalMoney = 0.0f;
    for (int i = 0; i < 7; ++i) {
        assets->levelDataSO.Levels.push_back(Level{10, {{BaggageType::Burger, 1}}});
    }
    assets->backJokerDataSO.PriceList = {25, 40};
    assets->hintJokerDataSO.PriceList = {30};
    assets->shuffleJokerDataSO.PriceList = {100};
    assets->timeJokerDataSO.PriceList = {100};

    const PurchasePlan plan = PlanPurchases(*assets, 1, 7);
    // 30 coins at the start of level 4 buy back-to-belt (25), which then costs 40; hint (30) is
    // then the cheapest, covered at the start of level 7.
    EXPECT_EQ(plan.purchaseLevels, (std::vector<int>{4, 7}));
    EXPECT_EQ(plan.prices, (std::vector<int>{25, 30}));
    EXPECT_EQ(plan.balance, (std::vector<double>{10, 20, 30, 15, 25, 35, 15}));
}

class BalanceToolTest : public ProgramFixture {
protected:
    // Every CSV line after the header, split at commas.
    std::vector<std::vector<std::string>> CsvRows(const std::string& file) const {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(ReadText(file));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream parts(line);
            for (std::string cell; std::getline(parts, cell, ',');) {
                cells.push_back(cell);
            }
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(BalanceToolTest, AShortRunGivesTheSameTableTwiceAndWithOneJob) {
    const std::string csv = folder.File("balance.csv");
    const std::string svg = folder.File("balance.svg");
    const Result first = Run("--balance --levels 1-2 --seeds 3 --jobs 2 --csv '" + csv + "'");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("balance: levels 1-2, seeds 1-3, the bot with jokers\n"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("\n    2  "), std::string::npos) << first.out;
    EXPECT_NE(first.err.find("2 of 2 levels, 6 of 6 runs"), std::string::npos) << first.err;
    const std::vector<std::vector<std::string>> rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "jokers");
    EXPECT_EQ(rows[1][1], "2");

    EXPECT_EQ(Run("--balance --levels 1-2 --seeds 3 --jobs 2").out, first.out);
    EXPECT_EQ(Run("--balance --levels 1-2 --seeds 3 --jobs 1").out, first.out);

    // The plot plays both modes; the table of the default mode is the one above.
    const Result plotted = Run("--balance --levels 1-2 --seeds 3 --jobs 2 --plot '" + svg + "'");
    ASSERT_EQ(plotted.code, 0) << plotted.err;
    EXPECT_EQ(plotted.out.rfind(first.out.substr(0, first.out.find("\neconomy")), 0), 0u)
        << plotted.out;
    EXPECT_NE(plotted.out.find("the bot without jokers"), std::string::npos);
    const std::string picture = ReadText(svg);
    EXPECT_EQ(picture.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(picture.find("without jokers"), std::string::npos);
    EXPECT_NE(picture.find("</svg>"), std::string::npos);

    EXPECT_FALSE(PlayersFolderTouched());
    EXPECT_TRUE(std::filesystem::is_empty(Tmp())) << "every run's folder is gone";
}

TEST_F(BalanceToolTest, ABadRangeOrSeedCountIsAUsageError) {
    for (const char* args :
         {"--levels 0-2", "--levels 3-1", "--levels 1-", "--levels 2-x", "--levels 1-1000",
          "--levels 1000", "--seeds 0", "--seeds 1001", "--seeds many", "--seeds", "--jobs 0"}) {
        const Result result = Run(std::string("--balance ") + args);
        EXPECT_EQ(result.code, 2) << args;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << args << ": " << result.err;
        EXPECT_EQ(result.out, "") << args;
    }
    EXPECT_TRUE(std::filesystem::is_empty(Tmp()));
}

// A guard for edits of the level table, not a difficulty target: the bot with jokers wins every
// row, the last one too, for at least one of a few seeds.
TEST_F(BalanceToolTest, TheBotWinsEveryShippedLevelWithJokersForOneOfAFewSeeds) {
    auto assets = std::make_unique<GameAssets>();
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
    const std::size_t levels = assets->levelDataSO.Levels.size();
    const std::string csv = folder.File("levels.csv");
    const Result result = Run("--balance --levels 1-" + std::to_string(levels) +
                              " --seeds 3 --jobs 4 --csv '" + csv + "'");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::vector<std::string>> rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), levels);
    for (const std::vector<std::string>& row : rows) {
        ASSERT_GE(row.size(), 6u);
        EXPECT_NE(row[5], "0") << "level " << row[1] << " is never won\n" << result.out;
    }
}

}  // namespace
