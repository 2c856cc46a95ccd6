// The saved progress in the real game: the program dies at every single step that changes the data
// folder during a purchase and during a level advance, and whatever is on disk then must never
// leave the player with less than before; stored values out of range give nothing for free.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AutoplayBot.h"
#include "data/AllSaveManager.h"
#include "jokers/BaggageHint.h"
#include "jokers/JokerBuyButton.h"
#include "jokers/TimeJoker.h"
#include "platform/Storage.h"
#include "scene/SceneFixture.h"
#include "ui/NextButton.h"
#include "ui/UIManager.h"

namespace {

// What the five files give a fresh start.
struct Disk {
    float money = 0.0f;
    int level = 0;
    int hintStock = 0;
    int hintPriceLevel = 0;
};

class ProgressInPlayTest : public GameSceneFixture {
protected:
    Disk Saved() const {
        GameAssets fresh;
        fresh.gameData.totalMoney = -1.0f;
        fresh.gameData.levelCount = -1;
        AllSaveManager::Load(fresh.gameData);
        return {fresh.gameData.totalMoney, fresh.gameData.levelCount,
                fresh.hintJokerDataSO.JokerCount(), fresh.hintJokerDataSO.PriceLevel()};
    }

    // Runs `change` in a copy of this process, once for every step n that changes the data
    // folder: the copy dies by SIGKILL right after step n, starting from the files as they are
    // now. `check` looks at the folder after each death. Returns the number of deaths, which
    // ends with the first copy that lives through the whole change.
    template <class Change, class Check>
    int KillAtEveryStep(Change change, Check check) {
        std::map<std::string, std::string> before;
        for (const std::string& name : folder.FileNames()) {
            before[name] = ReadText(folder.File(name));
        }
        for (int step = 1; step < 100; ++step) {
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directories(folder.Path());
            for (const auto& [name, text] : before) {
                WriteText(folder.File(name), text);
            }
            const pid_t child = ::fork();
            if (child == 0) {
                engine::Storage::CrashAfterWriteSteps(step);
                change();
                ::_exit(0);
            }
            int status = 0;
            EXPECT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                return step - 1;
            }
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << step;
            SCOPED_TRACE("killed after step " + std::to_string(step));
            check(Saved());
            for (const std::string& name : folder.FileNames()) {
                EXPECT_EQ(name.find(".bad"), std::string::npos) << "no torn file to set aside";
            }
        }
        ADD_FAILURE() << "the change never completed";
        return 0;
    }
};

TEST_F(ProgressInPlayTest, APurchaseNeverCostsThePaymentWithoutTheUses) {
    Load();
    Run(1.5f);  // past the fast first second; the periodic save has written the start
    BaggageHint& hint = *engine::FindObjectOfType<BaggageHint>();
    assets->hintJokerDataSO.SetJokerCount(0);
    assets->hintJokerDataSO.SetPriceLevel(0);
    assets->gameData.totalMoney = 1000.0f;
    Run(0.2f);
    const Disk start = Saved();
    ASSERT_EQ(start.money, 1000.0f);
    const int price = assets->hintJokerDataSO.PriceList[0];

    const int deaths = KillAtEveryStep(
        [&] {
            Press(hint);
            Press(*hint.buyJokerPanel->GetComponentInChildren<JokerBuyButton>());
            Run(0.5f);
        },
        [&](const Disk& disk) {
            const bool paid = disk.money != start.money;
            if (paid) {
                EXPECT_EQ(disk.money, start.money - static_cast<float>(price));
                EXPECT_EQ(disk.hintStock, 3) << "paid for, so the uses are there";
                EXPECT_EQ(disk.hintPriceLevel, 1);
            } else {
                EXPECT_GE(disk.hintStock, 0);
            }
        });
    // Two files change, each by a temporary written and then renamed.
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(Saved().hintStock, 3);
}

TEST_F(ProgressInPlayTest, ALevelAdvanceNeverCostsTheReward) {
    assets->levelDataSO.Levels = {Level{25, {LevelStickmanProperty{BaggageType::Burger, 1}}},
                                  Level{40, {LevelStickmanProperty{BaggageType::Cake, 1}}},
                                  Level{60, {LevelStickmanProperty{BaggageType::Donut, 1}}}};
    AutoplayBot bot;
    Load();
    for (int frame = 0; frame < 60 * 60 && bot.Result() == AutoplayBot::Outcome::Playing; ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    ASSERT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
    Run(0.5f);  // the bot stands by; the win panel is up and the disk holds the won level
    const Disk start = Saved();
    ASSERT_EQ(start.level, 1);
    NextButton& next = *UIManager::Instance()->winPanel->GetComponentInChildren<NextButton>();

    const int deaths = KillAtEveryStep(
        [&] {
            Press(next);
            Run(6.0f);  // the coin show, the next level's scene and its saves
        },
        [&](const Disk& disk) {
            if (disk.level == start.level) {
                EXPECT_GE(disk.money, start.money);
            } else {
                EXPECT_EQ(disk.level, 2);
                EXPECT_EQ(disk.money, start.money + 25.0f) << "advanced, so the reward is there";
            }
        });
    EXPECT_EQ(deaths, 2) << "one file, written once";
    EXPECT_EQ(Saved().level, 2);
}

TEST_F(ProgressInPlayTest, AStoredStockBelowZeroOpensTheBuyPanelInsteadOfAFreeUse) {
    for (const char* stock : {"-2", "-2147483648"}) {
        SCOPED_TRACE(stock);
        WriteText(folder.File("TimeJokerDataSO.txt"), std::string(R"({"jokerCount":)") + stock +
                                                          R"(,"priceLevel":0,"PriceList":[50]})");
        Load();
        Run(1.5f);
        TimeJoker& joker = *engine::FindObjectOfType<TimeJoker>();
        EXPECT_TRUE(joker.Corner_Count_Add->ActiveSelf()) << "shown as out of stock";

        Press(joker);
        EXPECT_TRUE(joker.buyJokerPanel->ActiveSelf()) << "rather than a time stop for free";
        EXPECT_EQ(assets->timeJokerDataSO.JokerCount(), 0);
    }
}

}  // namespace
