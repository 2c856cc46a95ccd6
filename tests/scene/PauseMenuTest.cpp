// The pause and settings panels on the real game scene, tapped as a finger would: the pause holds
// every clock of the game (a win delay in progress included), Escape's Back walks out of the
// panels one at a time, and the switches act at once and hold after a restart.
#include <memory>
#include <string>
#include <string_view>

#include "SceneFixture.h"
#include "app/AutoplayBot.h"
#include "platform/audio/Audio.h"
#include "platform/input/Haptics.h"
#include "ui/PauseMenu.h"
#include "ui/PauseMenuButton.h"
#include "ui/SettingsToggle.h"
#include "ui/UIManager.h"

namespace {

using Action = PauseMenuButton::Action;

// The button of that action under the object named `within` ("HUD", "PausePanel", ...), shown
// or not.
PauseMenuButton& MenuButton(Action action, std::string_view within) {
    for (const auto& object : engine::Engine::Current().Objects()) {
        auto* button = object->GetComponent<PauseMenuButton>();
        // The action alone doesn't settle it: OpenSettings, for one, is on a button in the HUD and
        // on another in the pause panel.
        if (button == nullptr || button->action != action) {
            continue;
        }
        // Climbs from the button's own object to the root until a name matches, so the button may
        // sit at any depth under the named object.
        for (const engine::Transform* t = &object->GetTransform(); t != nullptr; t = t->Parent()) {
            if (t->Object().Name() == within) {
                return *button;
            }
        }
    }
    ADD_FAILURE() << "no pause menu button of action " << static_cast<int>(action);
    // ADD_FAILURE only records the failure, and there is no button to return a reference to, so
    // the whole test program stops here.
    std::abort();
}

// Takes the first toggle with that setting, shown or hidden. It searches the current scene on each
// call, so it also works after a new load.
SettingsToggle& Toggle(SettingsToggle::Setting setting) {
    for (const auto& object : engine::Engine::Current().Objects()) {
        auto* toggle = object->GetComponent<SettingsToggle>();
        if (toggle != nullptr && toggle->setting == setting) {
            return *toggle;
        }
    }
    ADD_FAILURE() << "no settings toggle " << static_cast<int>(setting);
    std::abort();
}

class PauseMenuTest : public GameSceneFixture {
protected:
    // Looked up anew on each call; a reference kept from an earlier call still means the old
    // scene's menu after a retry.
    PauseMenu& Menu() { return *engine.FindObjectOfType<PauseMenu>(); }
};

TEST_F(PauseMenuTest, ThePauseHoldsEveryClockOfTheGameAWinDelayInProgressIncluded) {
    Load();
    LevelEndListener ends;
    AutoplayBot bot;
    // Stops at the "win" count, which comes before the OnWin event that ends.wins counts. The
    // pause thus falls inside the delay between them.
    for (int frame = 0; frame < 60 * 60 && Count("win") == 0; ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    ASSERT_GT(Count("win"), 0) << "the last customer was served; the win is a second away";

    Press(MenuButton(Action::Pause, "HUD"));
    ASSERT_TRUE(engine.Paused());
    EXPECT_TRUE(Menu().PausePanelShown());
    const double gameTime = engine.GameTime();
    const double realTime = engine.RealTime();
    // Three seconds is longer than the win delay, so a delay that kept running would show up as a
    // win below.
    Run(3.0f);
    // Exact equality on purpose: a paused clock may not advance by even one frame.
    EXPECT_EQ(engine.GameTime(), gameTime);
    EXPECT_EQ(engine.RealTime(), realTime);
    EXPECT_EQ(ends.wins, 0) << "the win delay waits while paused";
    EXPECT_FALSE(UIManager::Instance()->winPanel->ActiveSelf());

    Press(MenuButton(Action::Resume, "PausePanel"));
    EXPECT_FALSE(engine.Paused());
    EXPECT_FALSE(Menu().PausePanelShown());
    // The delay goes on from where it stopped, so one second is enough for what was left of it.
    Run(1.0f);
    EXPECT_GT(ends.wins, 0);
    EXPECT_TRUE(UIManager::Instance()->winPanel->ActiveSelf());
}

TEST_F(PauseMenuTest, BackClosesOnePanelAtATimeAndRetryStartsTheLevelAgainRunning) {
    Load();
    Run(1.5f);
    PauseMenu& menu = Menu();
    // With no panel open, Back itself pauses the game. After that, each Back closes just the
    // topmost panel.
    menu.Back();
    EXPECT_TRUE(engine.Paused());
    Press(MenuButton(Action::OpenSettings, "PausePanel"));
    EXPECT_TRUE(menu.SettingsShown());
    menu.Back();
    EXPECT_FALSE(menu.SettingsShown());
    EXPECT_TRUE(menu.PausePanelShown());
    EXPECT_TRUE(engine.Paused());
    menu.Back();
    EXPECT_FALSE(engine.Paused());
    EXPECT_FALSE(menu.PausePanelShown());

    // The settings opened from the HUD pause too, and closing them goes straight back to play.
    Press(MenuButton(Action::OpenSettings, "HUD"));
    EXPECT_TRUE(engine.Paused());
    menu.Back();
    EXPECT_FALSE(engine.Paused());

    menu.Pause();
    const double realTime = engine.RealTime();
    Press(MenuButton(Action::Retry, "PausePanel"));
    EXPECT_FALSE(engine.Paused());
    // Compares addresses: the menu found now must be a different object from the one the reference
    // was taken from.
    EXPECT_NE(engine.FindObjectOfType<PauseMenu>(), &menu) << "a new scene";
    Run(0.5f);
    EXPECT_GT(engine.RealTime(), realTime);
}

TEST_F(PauseMenuTest, TheSwitchesActAtOnceAndHoldAfterARestart) {
    Load();
    Run(0.5f);
    EXPECT_TRUE(engine::Audio::MusicOn());
    Press(MenuButton(Action::OpenSettings, "HUD"));
    Press(Toggle(SettingsToggle::Setting::Music));
    Press(Toggle(SettingsToggle::Setting::Vibration));
    EXPECT_TRUE(engine::Audio::EffectsOn());
    EXPECT_FALSE(engine::Audio::MusicOn());
    EXPECT_FALSE(engine::Haptics::Enabled());
    EXPECT_EQ(Toggle(SettingsToggle::Setting::Music).state->text, "Off");
    EXPECT_EQ(Toggle(SettingsToggle::Setting::Effects).state->text, "On");
    // Read while the settings panel is still open, so each switch has to save at once and not on
    // closing. The comparison is on the exact text, key order included.
    EXPECT_EQ(ReadText(folder.File("Settings.txt")),
              R"({"effectsOn":true,"musicOn":false,"vibrationOn":false})");
    Press(MenuButton(Action::CloseSettings, "SettingsPanel"));
    EXPECT_FALSE(engine.Paused());

    // A restarted program: its assets and its services start from the defaults.
    assets = std::make_unique<GameAssets>();
    // Fresh GameAssets start without the authored content, so it is loaded and the catalogues are
    // filled again before the scene is built from them.
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
    ContentTemplates::Current().FillCatalogues(*assets);
    // Both services are switched back on first, so finding them off after the load shows that the
    // saved settings were applied, not that old state lingered.
    engine::Audio::SetMusicOn(true);
    engine::Haptics::SetEnabled(true);
    Load();
    EXPECT_TRUE(assets->settings.effectsOn);
    EXPECT_FALSE(assets->settings.musicOn);
    EXPECT_FALSE(assets->settings.vibrationOn);
    EXPECT_FALSE(engine::Audio::MusicOn());
    EXPECT_FALSE(engine::Haptics::Enabled());
    Run(0.1f);
    Press(MenuButton(Action::OpenSettings, "HUD"));
    // The label belongs to the newly built scene, so it must have taken its text from the loaded
    // settings.
    EXPECT_EQ(Toggle(SettingsToggle::Setting::Vibration).state->text, "Off");
}

}  // namespace
