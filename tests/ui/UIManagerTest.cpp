/*
 * Checks what the HUD shows against the saved game data and the result events. The tests change
 * the balance or the level in the shared assets, then either call UpdateText directly or let game
 * time pass until the periodic refresh picks the change up. The others broadcast wins and losses
 * and look at the two panels, including after the HUD object is destroyed. Each test has to load
 * the scene before it touches the labels or panels.
 */
#include "UIScene.h"

namespace {

using UIManagerTest = UISceneFixture;

TEST_F(UIManagerTest, LabelsShowTheBalanceRoundedHalfAwayFromZeroAndTheLevelPlayed) {
    Load();
    struct MoneyCase {
        float balance;
        const char* shown;
    };
    // Halves move away from zero, so 2.5 gives 3 and -1.5 gives -2, while -0.4 gives a plain 0
    // without a sign. Short forms begin at 10000000: 12399999 is 12.39 million, cut to 12.3M. From
    // a thousand billion up the label stays at 999B+.
    const MoneyCase money_cases[] = {
        {0.0f, "0"},
        {0.5f, "1"},
        {1.5f, "2"},
        {2.5f, "3"},
        {-0.5f, "-1"},
        {-1.5f, "-2"},
        {-0.4f, "0"},
        {99.49f, "99"},
        {99.5f, "100"},
        {125.4f, "125"},
        {150.0f, "150"},
        // Seven digits in full, then millions and billions with one decimal, cut, not rounded.
        {9999999.0f, "9999999"},
        {-9999999.0f, "-9999999"},
        {10000000.0f, "10.0M"},
        {12399999.0f, "12.3M"},
        {-16777216.0f, "-16.7M"},
        {123456789.0f, "123.4M"},
        {1.0e9f, "1.0B"},
        {1.0e10f, "10.0B"},
        {2.0e12f, "999B+"},
        {3.4e38f, "999B+"},
    };
    for (const MoneyCase& c : money_cases) {
        assets->gameData.totalMoney = c.balance;
        ui->UpdateText();
        EXPECT_EQ(MoneyShown(), c.shown) << "balance " << c.balance;
    }

    // Three rows: a stored number outside them shows the level that is played.
    struct LevelCase {
        std::int32_t stored;
        const char* shown;
    };
    // Stored 0 is raised to the first row and 999 lowered to the third.
    for (const LevelCase& c : {LevelCase{1, "Lvl.1"}, LevelCase{3, "Lvl.3"}, LevelCase{0, "Lvl.1"},
                               LevelCase{999, "Lvl.3"}}) {
        assets->gameData.levelCount = c.stored;
        ui->UpdateText();
        EXPECT_EQ(level->text, c.shown) << "stored level " << c.stored;
    }
    // With twelve rows a stored 12 is in range, so it shows in full instead of being held at 3.
    SetTable(std::vector<int>(12, 5));
    assets->gameData.levelCount = 12;
    ui->UpdateText();
    EXPECT_EQ(level->text, "Lvl.12");
}

TEST_F(UIManagerTest, TheLabelsRefreshEverySecondOfGameTimeFromTheFirstSecondOn) {
    assets->gameData.levelCount = 2;
    Load();
    engine->SetTimeScale(1.0f);
    Step();  // start; GameManager's start set the time scale to 20
    // Set again because the first frame raised it: at 20 the next 0.9 s would be 18 s of game
    // time, well past the first refresh.
    engine->SetTimeScale(1.0f);
    Run(0.9f);
    EXPECT_EQ(MoneyShown(), kAuthored);
    EXPECT_EQ(level->text, kAuthored);
    Run(0.2f);
    EXPECT_EQ(MoneyShown(), "40");
    EXPECT_EQ(level->text, "Lvl.2");

    // A purchase lowers the balance between refreshes: the label follows at the next one.
    assets->gameData.totalMoney = 12.0f;
    // About 1.6 s in, still before the second refresh; the next run reaches about 2.2 s and passes
    // it.
    Run(0.5f);
    EXPECT_EQ(MoneyShown(), "40");
    Run(0.6f);
    EXPECT_EQ(MoneyShown(), "12");
}

TEST_F(UIManagerTest, EachResultEventShowsItsPanelAndRepeatsChangeNothing) {
    Load();
    Step();
    EXPECT_FALSE(winPanel->ActiveSelf());
    EXPECT_FALSE(losePanel->ActiveSelf());

    EventManager::Broadcast(GameEvent::OnLose);
    EXPECT_TRUE(losePanel->ActiveSelf());
    EXPECT_FALSE(winPanel->ActiveSelf());

    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_TRUE(losePanel->ActiveSelf()) << "panels are never hidden by code";
    // Kept to show that a repeated win leaves the reward text as it was.
    const std::string reward = coinText->text;

    EventManager::Broadcast(GameEvent::OnWin);
    EventManager::Broadcast(GameEvent::OnLose);
    Step();
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_TRUE(losePanel->ActiveSelf());
    EXPECT_EQ(coinText->text, reward);
    // The events alone neither advance the level nor pay: both values are still those the test
    // started with.
    EXPECT_EQ(assets->gameData.levelCount, 1);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 40.0f);
}

TEST_F(UIManagerTest, ADestroyedHudNoLongerListens) {
    Load();
    Step();
    engine::Destroy(ui->Object());
    Step();
    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_FALSE(winPanel->ActiveSelf());
    // The win handler is tested by its effect, the loss handler by looking for a remaining entry
    // under its event.
    EXPECT_FALSE(EventManager::HasEntry(GameEvent::OnLose, 0));
}

}  // namespace
