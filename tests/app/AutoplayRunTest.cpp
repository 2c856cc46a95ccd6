/*
 * Plays the game with the bot through RunAutoplay and holds its printed lines against a second
 * run, a win rate and the save files. Play seeds the random generator, loads its own content and
 * returns the printed text; LevelLines turns that text into records that the last test adds up.
 * The only thing that passes from one Play to the next is the scratch data folder. A test that
 * wants a new game must therefore call EmptyFolder first, and one that wants to continue must not.
 */
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "data/GameAssets.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scene/ContentTemplates.h"
#include "support/TestSupport.h"

namespace {

// The order must match the `start` list in the last test, since one index picks both the saved
// file and the asset it began from.
const char* const kJokerFiles[] = {"BackJokerDataSO.txt", "HintJokerDataSO.txt",
                                   "ShuffleJokerDataSO.txt", "TimeJokerDataSO.txt"};

struct LevelLine {
    int level;
    bool won;
    int jokers;
};

// Picks the level lines out of a run's text, in printed order, and passes over what does not
// match, such as the closing "autoplay:" line. "level 3: lost after 41.20 s, 37 taps, 2 jokers"
// becomes {3, false, 2}.
std::vector<LevelLine> LevelLines(const std::string& out) {
    static const std::regex line(
        R"(level (\d+): (won|lost) after \d+\.\d\d s, \d+ taps, (\d+) jokers)");
    std::vector<LevelLine> lines;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        lines.push_back({std::stoi((*it)[1]), (*it)[2] == "won", std::stoi((*it)[3])});
    }
    return lines;
}

class AutoplayRunTest : public ::testing::Test {
protected:
    AutoplayRunTest() : authored(std::make_unique<GameAssets>()) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *authored));
    }
    ~AutoplayRunTest() override { engine::Log::SetSink({}); }

    // A fresh run of the program: --headless --autoplay --levels `levels` --seed `seed` on the
    // scratch data folder.
    static std::string Play(std::uint64_t seed, int levels) {
        engine::Random::Seed(seed);
        // New assets for each run, so a joker stock or balance changed in memory by one run cannot
        // reach the next except through the save files.
        auto assets = std::make_unique<GameAssets>();
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Current().FillCatalogues(*assets);
        std::ostringstream out;
        EXPECT_EQ(RunAutoplay(*assets, AutoplayOptions{levels, 600.0}, out), 0);
        return out.str();
    }

    void EmptyFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // remove throws on a folder that still has content, so this relies on the saves lying
            // flat in the scratch folder.
            std::filesystem::remove(entry.path());
        }
    }

    nlohmann::json Saved(const std::string& name) const {
        return nlohmann::json::parse(ReadText(folder.File(name)));
    }

    ScratchFolder folder;
    // Kept apart from the copies Play loads, so its rewards, price lists and starting stocks stay
    // as authored while a run spends them.
    std::unique_ptr<GameAssets> authored;
};

TEST_F(AutoplayRunTest, OneSeedPrintsTheSameLinesTwice) {
    const std::string first = Play(7, 2);
    EXPECT_EQ(first.rfind("level 1: won after ", 0), 0u) << first;
    EXPECT_NE(first.find("\nautoplay: 2 played, "), std::string::npos) << first;
    // Without this the second run would continue from the first one's save and print other level
    // numbers.
    EmptyFolder();
    EXPECT_EQ(Play(7, 2), first);
}

TEST_F(AutoplayRunTest, TheBotWinsTheFirstLevelForNineSeedsInTen) {
    int won = 0;
    std::string lines;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        EmptyFolder();
        const std::string out = Play(seed, 1);
        lines += out;
        won += out.find("autoplay: 1 played, 1 won, 0 lost") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(won, 9) << lines;
}

// What the printed lines say the save files must hold: the level to continue from, and the balance
// of every reward won once, less what the purchases (read back from the jokers' price levels,
// which start at 0) cost; the stocks are the starting ones, plus three a purchase, less the uses.
TEST_F(AutoplayRunTest, FiveLevelEndsLeaveTheProgressTheirLinesCallForAndASecondRunGoesOn) {
    std::vector<LevelLine> lines;
    std::string out;
    // Five levels, then two more on the same folder. The sums below start again from zero after
    // each run and go over all lines so far, so the second pass checks seven lines against the
    // files.
    for (const int levels : {5, 2}) {
        const std::string run = Play(1, levels);
        out += run;
        const std::vector<LevelLine> more = LevelLines(run);
        ASSERT_EQ(more.size(), static_cast<std::size_t>(levels)) << run;
        EXPECT_NE(run.find("autoplay: " + std::to_string(levels) + " played"), std::string::npos);
        if (!lines.empty()) {
            const LevelLine& last = lines.back();
            // A won level moves the save on by one; a lost one is played again.
            EXPECT_EQ(more.front().level, last.won ? last.level + 1 : last.level)
                << "the second run continues at the saved level\n"
                << out;
        }
        lines.insert(lines.end(), more.begin(), more.end());

        float money = 0.0f;
        int stock = 0;
        int uses = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].won) {
                money += static_cast<float>(
                    authored->levelDataSO.Levels[static_cast<std::size_t>(lines[i].level - 1)]
                        .winMoney);
            }
            uses += lines[i].jokers;
            if (i > 0) {
                const LevelLine& before = lines[i - 1];
                EXPECT_EQ(lines[i].level, before.won ? before.level + 1 : before.level) << out;
            }
        }
        const std::vector<const JokerDataSO*> start = {
            &authored->backJokerDataSO, &authored->hintJokerDataSO, &authored->shuffleJokerDataSO,
            &authored->timeJokerDataSO};
        for (std::size_t j = 0; j < start.size(); ++j) {
            const nlohmann::json joker = Saved(kJokerFiles[j]);
            const int bought = joker["priceLevel"].get<int>();
            // A joker's price level counts its purchases: at 2 it has cost PriceList[0] and
            // PriceList[1].
            for (int k = 0; k < bought; ++k) {
                money -= static_cast<float>(start[j]->PriceList[static_cast<std::size_t>(k)]);
            }
            // What is left for each joker is minus its uses: a start of 2, one purchase and 4 in
            // stock give 4 - 2 - 3 = -1. The four are summed because a printed line gives only the
            // total used, not which joker.
            stock += joker["jokerCount"].get<int>() - start[j]->JokerCount() - 3 * bought;
        }
        const nlohmann::json game = Saved("GameData.txt");
        const LevelLine& last = lines.back();
        EXPECT_EQ(game["levelCount"].get<int>(), last.won ? last.level + 1 : last.level) << out;
        // The sum began at zero, so this also relies on a new game starting with no money.
        EXPECT_FLOAT_EQ(game["totalMoney"].get<float>(), money) << out;
        EXPECT_EQ(stock, -uses) << out;
    }
    EXPECT_EQ(lines.front().level, 1);
}

}  // namespace
