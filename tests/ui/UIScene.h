// A small scene of the HUD, the two result panels with their buttons and the coin effect, built
// with the real classes over a GameManager and a scratch save folder, and stepped at 1/60 s.
// The build list holds it twice (scenes 0 and 1), and every build is counted, so a test sees which
// scene a load brought and when.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/GameAssets.h"
#include "data/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "support/TestSupport.h"
#include "ui/NextButton.h"
#include "ui/RestartButton.h"
#include "ui/UICoinEffect.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

// Gives UI tests a running scene whose parts they can inspect and drive. A test may change the
// reward table or the coin counts, then calls Load, which makes the engine run Build; from there
// Step, Run and Tap advance the frames. Build points the components at the game data owned by the
// fixture, so that data outlives any one scene, and it stores references to the new objects in the
// fields. Helpers that use those references, such as WinAndPressNext and MoneyShown, therefore
// need a Load first.
class UISceneFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kAuthored = "authored";
    // The buttons sit 300 units apart vertically and are 80 high, so a tap meant for one cannot
    // land on the other.
    inline static const engine::Vec2 kNextAt{270.0f, 300.0f};
    inline static const engine::Vec2 kRestartAt{270.0f, 600.0f};
    inline static const engine::Vec3 kIconAt{60.0f, 900.0f, 0.0f};

    UISceneFixture()
        : assets(std::make_unique<GameAssets>()), engine(std::make_unique<engine::Engine>()) {
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(4242);
        SetTable({10, 20, 30});
        // Set in memory only: LoadedFromDisk does not see this value unless something has saved
        // it.
        assets->gameData.totalMoney = 40.0f;
        assets->gameData.levelCount = 1;
    }

    void SetTable(const std::vector<int>& winMoney) {
        assets->levelDataSO.Levels.clear();
        for (int reward : winMoney) {
            assets->levelDataSO.Levels.push_back(Level{reward, {}});
        }
    }

    // Both entries run the same Build, so the index changes which scene is loaded but not what it
    // contains.
    void Load(int index = 0) {
        engine->SetBuildList({{"Game", [this] { Build(); }}, {"Other", [this] { Build(); }}});
        engine->LoadSceneNow(index);
    }

    void Step() { engine->Step(kDt); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one. For example, 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    // A tap fed between two frames: the press shows in the next frame, the click at the release
    // in the one after.
    void Tap(engine::Vec2 at) {
        engine::Pointer::Feed(true, at);
        engine::Pointer::Feed(false, at);
        Step();
        Step();
    }

    // Opens the win panel as the level's end does, and presses its next-level button.
    void WinAndPressNext() {
        EventManager::Broadcast(GameEvent::OnWin);
        Tap(kNextAt);
        // A fatal assertion in a helper returns from the helper only; the calling test runs on
        // unless it checks for the failure itself.
        ASSERT_FALSE(next->Button()->interactable) << "the press reached the button";
    }

    // What a fresh start of the program would load from the save folder.
    GameData LoadedFromDisk() {
        // Loads into a new GameAssets, so values changed in this test's own assets cannot pass for
        // saved ones.
        GameAssets fresh;
        SaveManager::LoadData(fresh.gameData);
        return fresh.gameData;
    }

    std::string MoneyShown() const { return money->text; }

    // Before Load: the coin images of the effect and its coinsAmount.
    int coinImages = 3;
    // Kept apart from coinImages so a test can make the two differ, say 2 images for an amount of
    // 3. Build reads both, so a later change waits for the next load.
    int coinsAmount = 3;

    ScratchFolder folder;
    std::unique_ptr<GameAssets> assets;
    // Declared after assets, and so destroyed before it, because scene components hold pointers
    // into assets->gameData.
    std::unique_ptr<engine::Engine> engine;

    int builds = 0;
    // Negative until the first build has run.
    double lastBuildRealTime = -1.0;
    // Each build reassigns these references, so after a scene change they mean the new scene's
    // objects; copy one beforehand to compare old with new.
    engine::Ref<UIManager> ui;
    engine::Ref<engine::Label> money;
    engine::Ref<engine::Label> level;
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::SceneObject> winPanel;
    engine::Ref<engine::SceneObject> losePanel;
    engine::Ref<engine::Animator> panelAnimator;
    engine::Ref<NextButton> next;
    engine::Ref<engine::Label> coinText;
    engine::Ref<RestartButton> restart;
    engine::Ref<UICoinEffect> effect;
    engine::Ref<engine::Transform> coinBg;

private:
    static engine::SceneObject& UIObject(std::string name, engine::Vec2 at) {
        engine::SceneObject& object = engine::CreateObject(std::move(name));
        object.AddComponent<engine::UIRect>().SetSizeDelta(engine::Vec2(200.0f, 80.0f));
        object.GetComponent<engine::UIRect>()->SetScreenPosition(at);
        return object;
    }

    engine::SceneObject& ButtonObject(std::string name, engine::SceneObject& panel,
                                      engine::Vec2 at) {
        engine::SceneObject& object = UIObject(std::move(name), at);
        // The button must keep its place when it gets a parent, since Tap aims at the same point
        // that was passed in here.
        object.GetTransform().SetParent(&panel.GetTransform(), true);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object;
    }

    void Build() {
        ++builds;
        lastBuildRealTime = engine->RealTime();
        engine::CreateObject("GameManager").AddComponent<GameManager>().data = &assets->gameData;

        engine::SceneObject& iconObject = UIObject("MoneyIcon", engine::Vec2(kIconAt));
        iconObject.AddComponent<engine::Image>();
        icon = iconObject;
        money = UIObject("TotalMoney", {150.0f, 900.0f}).AddComponent<engine::Label>();
        level = UIObject("LevelCount", {400.0f, 900.0f}).AddComponent<engine::Label>();
        // The marker text lets a test tell a label nobody has written from one that was updated.
        money->text = kAuthored;
        level->text = kAuthored;

        engine::SceneObject& win = engine::CreateObject("WinPanel");
        win.AddComponent<WinPanel>();
        panelAnimator = win.AddComponent<engine::Animator>();
        engine::SceneObject& nextObject = ButtonObject("NextButton", win, kNextAt);
        next = nextObject.AddComponent<NextButton>();
        engine::SceneObject& label = UIObject("CoinText", kNextAt);
        label.GetTransform().SetParent(&nextObject.GetTransform(), true);
        coinText = label.AddComponent<engine::Label>();
        coinText->text = kAuthored;
        next->coinText = coinText;
        // Hidden only once its button and label are in place; the scene starts with both panels
        // inactive.
        win.SetActive(false);
        winPanel = win;

        engine::SceneObject& lose = engine::CreateObject("LosePanel");
        restart = ButtonObject("RestartButton", lose, kRestartAt).AddComponent<RestartButton>();
        lose.SetActive(false);
        losePanel = lose;

        engine::SceneObject& manager = engine::CreateObject("UIManager");
        UIManager& hud = manager.AddComponent<UIManager>();
        hud.data = &assets->gameData;
        hud.MoneyIcon = iconObject;
        hud.totalMoney = money;
        hud.levelCount = level;
        hud.winPanel = win;
        hud.losePanel = lose;
        ui = hud;

        engine::SceneObject& bg = engine::CreateObject("CoinBg");
        coinBg = bg.GetTransform();
        engine::SceneObject& effectObject = UIObject("CoinEffect", {270.0f, 400.0f});
        // Spaces the coins 10 apart: with three, they stand at x = 200, 210 and 220.
        for (int i = 0; i < coinImages; ++i) {
            engine::SceneObject& coin = UIObject("Coin" + std::to_string(i),
                                                 {200.0f + 10.0f * static_cast<float>(i), 400.0f});
            coin.AddComponent<engine::Image>().raycastTarget = false;
            coin.GetTransform().SetParent(&effectObject.GetTransform(), true);
            // Zero scale and a 30 degree turn give each coin a known start pose, against which a
            // test can see a change.
            coin.GetTransform().SetLocalScale(engine::Vec3(0.0f));
            coin.GetTransform().SetEulerAngles(engine::Vec3(0.0f, 0.0f, 30.0f));
        }
        // Added after the coins are parented, so they are already children when the component
        // arrives. Its fields are filled in only after AddComponent returns.
        UICoinEffect& coins = effectObject.AddComponent<UICoinEffect>();
        coins.CoinImage = iconObject.GetTransform();
        coins.coinBg = bg.GetTransform();
        coins.coinsAmount = coinsAmount;
        effect = coins;
    }
};
