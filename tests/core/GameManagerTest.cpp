/*
 * Runs a one-object scene with a GameManager and checks loading on creation, the fast first
 * second, periodic saving and a scene reload. Time moves only through Step, so the tests count
 * frames: at scale 20 a frame of 1/60 s is a third of a second of game time.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetBuildList(
            {{"Game", [this] {
                  // The data is assigned after the component is added, so loading has to happen
                  // later than its construction. The builder also gives a reloaded scene the same
                  // data object.
                  engine::CreateObject("GameManager").AddComponent<GameManager>().data =
                      &assets.gameData;
              }}});
    }

    bool Saved() const { return engine::Storage::Exists(folder.File("HintJokerDataSO.txt")); }

    // Members are destroyed in reverse order, so the engine goes first while the folder and the
    // data it uses still exist.
    ScratchFolder folder;
    GameAssets assets;
    engine::Engine engine;
};

TEST_F(GameManagerTest, LoadsWhenCreatedSoStartSeesTheSavedProgress) {
    ASSERT_TRUE(engine::Storage::WriteAllText(folder.File("GameData.txt"), R"({"levelCount":7})"));
    engine.LoadSceneNow(0);
    EXPECT_EQ(assets.gameData.levelCount, 7) << "loaded in the creation step, before any frame";
}

TEST_F(GameManagerTest, FirstRealSecondRunsTwentyTimesFast) {
    engine.LoadSceneNow(0);
    engine.Step(kFrame);
    EXPECT_EQ(engine.TimeScale(), 20.0f);
    // 20 s of game time at scale 20 take 60 frames of 1/60 s.
    for (int frame = 1; frame < 59; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.TimeScale(), 20.0f);
    // Frames 60 and 61; the extra one allows for rounding at the exact boundary.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, SavesFirstAfterOneSecondOfGameTimeThenEveryTenth) {
    // The first load writes the missing files; remove them to see the periodic save.
    engine.LoadSceneNow(0);
    std::filesystem::remove_all(folder.Path());
    // remove_all deletes the folder itself too, so it has to be made again.
    std::filesystem::create_directories(folder.Path());
    engine.Step(kFrame);  // Start: the timer begins at game time 0
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_FALSE(Saved()) << "0.67 s of game time";
    engine.Step(kFrame);
    EXPECT_TRUE(Saved()) << "1 s of game time";

    assets.gameData.totalMoney = 42.0f;
    // With the file gone, finding it after the next step proves a new save, and the 42 proves it
    // took the current data.
    std::filesystem::remove(folder.File("GameData.txt"));
    engine.Step(kFrame);  // 0.33 s more: three saves
    std::string text;
    ASSERT_TRUE(engine::Storage::ReadAllText(folder.File("GameData.txt"), text));
    EXPECT_NE(text.find("\"totalMoney\":42"), std::string::npos) << text;
}

TEST_F(GameManagerTest, AReloadWithinTheFirstSecondStartsItsOwnFastSecond) {
    engine.LoadSceneNow(0);
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(kFrame);
    }
    engine.ReloadScene();
    engine.Step(kFrame);  // the load happens at the end of this frame
    // The old scene ran 31 frames, so these 45 pass its 60-frame mark while the new scene is still
    // within its own.
    for (int frame = 0; frame < 45; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.TimeScale(), 20.0f) << "the old scene's return to 1 ended with it";
    // Brings the new scene to 62 frames, just past its fast second.
    for (int frame = 0; frame < 17; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.TimeScale(), 1.0f);
}

}  // namespace
