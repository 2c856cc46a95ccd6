#include <set>

#include "UIScene.h"
#include "platform/tween/Tween.h"

namespace {

using LevelAdvanceTest = UISceneFixture;

TEST_F(LevelAdvanceTest, LevelsFollowInOrderUpToTheLastRowThenADrawBelowIt) {
    struct Case {
        std::int32_t played;
        std::int32_t rows;
        std::int32_t next;  // 0: a draw in [1, rows) (1 for a table of one row or none)
    };
    const Case cases[] = {
        {1, 20, 2}, {5, 20, 6}, {19, 20, 20}, {20, 20, 0}, {25, 20, 0},
        {1, 2, 2},  {2, 2, 1},  {1, 1, 1},    {1, 0, 1},
    };
    for (const Case& c : cases) {
        if (c.next != 0) {
            EXPECT_EQ(NextButton::NextLevel(c.played, c.rows), c.next)
                << "from " << c.played << " of " << c.rows;
            continue;
        }
        std::set<std::int32_t> drawn;
        for (int i = 0; i < 2000; ++i) {
            drawn.insert(NextButton::NextLevel(c.played, c.rows));
        }
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.rows - 1))
            << "every level below the last, from " << c.played;
        EXPECT_EQ(*drawn.begin(), 1);
        EXPECT_EQ(*drawn.rbegin(), c.rows - 1);
    }
}

TEST_F(LevelAdvanceTest, APressPaysTheLevelWonAdvancesAndSavesBothAtOnce) {
    assets->gameData.levelCount = 2;  // pays 20
    Load();
    Run(1.5f);
    WinAndPressNext();

    EXPECT_EQ(assets->gameData.levelCount, 3);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 60.0f);
    const GameData saved = LoadedFromDisk();
    EXPECT_EQ(saved.levelCount, 3);
    EXPECT_FLOAT_EQ(saved.totalMoney, 60.0f);
    // The HUD holds the old balance back until the count-up.
    ui->UpdateText();
    EXPECT_EQ(MoneyShown(), "40");

    EXPECT_FALSE(panelAnimator->Enabled()) << "the panel's animation stops where it stands";
    Run(0.35f);
    EXPECT_EQ(next->GetTransform().LocalScale(), engine::Vec3(0.0f));
    Tap(kNextAt);
    EXPECT_EQ(assets->gameData.levelCount, 3) << "no second press";
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 60.0f);
}

// The program is stopped (the engine torn down, nothing saved on the way out) at a moment after
// the press; the next start must find the new level and the reward paid, once.
class LevelAdvanceStopTest : public UISceneFixture, public ::testing::WithParamInterface<float> {};

TEST_P(LevelAdvanceStopTest, TheRewardAndTheNewLevelAreOnDiskTogetherWheneverTheProgramStops) {
    assets->gameData.levelCount = 3;  // the last of three rows: pays 30, then a draw in [1, 3)
    Load();
    Run(1.5f);
    WinAndPressNext();
    const std::int32_t advanced = assets->gameData.levelCount;
    ASSERT_GE(advanced, 1);
    ASSERT_LE(advanced, 2);
    Run(GetParam());
    engine.reset();

    const GameData saved = LoadedFromDisk();
    EXPECT_EQ(saved.levelCount, advanced);
    EXPECT_FLOAT_EQ(saved.totalMoney, 70.0f);
}

// Right after the press, before the count-up, during it, and after the next scene has loaded
// and saved again.
INSTANTIATE_TEST_SUITE_P(StopPoints, LevelAdvanceStopTest,
                         ::testing::Values(0.0f, 1.0f, 1.8f, 6.0f));

TEST_F(LevelAdvanceTest, TheRewardTextShowsWhenTheWinPanelOpensEvenForASingleWin) {
    SetTable({10, 150, 30});
    assets->gameData.levelCount = 2;
    Load();
    Step();
    EXPECT_EQ(coinText->text, kAuthored) << "hidden until the win";
    EventManager::Broadcast(GameEvent::OnWin);  // one customer: the only broadcast
    EXPECT_EQ(coinText->text, "150");

    // A stored number beyond the table shows the reward of the row that is played.
    assets->gameData.levelCount = 999;
    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_EQ(coinText->text, "30");
}

TEST_F(LevelAdvanceTest, RetryReloadsTheCurrentSceneAndKeepsTheProgress) {
    assets->gameData.levelCount = 2;
    Load(1);
    Run(1.5f);
    const std::string before = ReadText(folder.File("GameData.txt"));
    EventManager::Broadcast(GameEvent::OnLose);
    const engine::Ref<UIManager> oldHud = ui;
    Tap(kRestartAt);

    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_EQ(oldHud, nullptr);
    EXPECT_FALSE(losePanel->ActiveSelf()) << "the new scene starts with its panels hidden";
    EXPECT_EQ(assets->gameData.levelCount, 2);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 40.0f);
    Run(1.5f);
    EXPECT_EQ(ReadText(folder.File("GameData.txt")), before);
}

}  // namespace
