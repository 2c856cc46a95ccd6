/*
 * Checks the interface of the real game scene: that its widgets are wired to the run's assets,
 * that the layout holds at many screen sizes, and that buying, winning, losing and reloading work
 * through real button presses. Each test loads the scene through the fixture and steps at least
 * one frame before it looks at anything. Widgets are then reached through the manager singletons,
 * or by a walk over the engine's objects when they may be hidden. Tests that need special levels
 * or stock write them into the shared assets, and levels must be written before the load. Tests
 * that cross a scene change hold the old scene by handle and look the new one up afresh.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/AutoplayBot.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/GameManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "data/JokerDataSO.h"
#include "data/SaveManager.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/BaggageHint.h"
#include "jokers/JokerBuyButton.h"
#include "jokers/Shuffle.h"
#include "jokers/TimeJoker.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "scene/ClosePanelButton.h"
#include "scene/GameInterface.h"
#include "scene/SceneLayout.h"
#include "scene/SoundPlayer.h"
#include "ui/NextButton.h"
#include "ui/RestartButton.h"
#include "ui/UICoinEffect.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

// Walks the engine's whole object list without asking whether an object is active, so components
// on hidden panels are found too. The first match in list order wins. The pointer belongs to the
// scene, so look it up again after a reload.
template <class T>
T* FindIncludingHidden() {
    for (const auto& object : engine::Engine::Current().Objects()) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    // Nothing is asserted here: a caller that can't rule out null has to check before using the
    // result.
    return nullptr;
}

// The four joker buttons, left to right as the player sees them.
std::vector<JokerButtonBase*> JokerButtons() {
    // Tests compare this list by index with the joker data and with GameInterface::Built().jokers,
    // so a change of order here has to be made there too.
    return {FindIncludingHidden<BaggageBackBand>(), FindIncludingHidden<BaggageHint>(),
            FindIncludingHidden<Shuffle>(), FindIncludingHidden<TimeJoker>()};
}

// The object must carry a UIRect, as the result is dereferenced unchecked. The rectangle is in the
// same screen space as Screen::SafeArea, with y growing upwards.
engine::ScreenRect Bounds(const engine::SceneObject& object) {
    return object.GetComponent<engine::UIRect>()->ScreenBounds();
}

// Lets a label, a button or a joker be measured by passing the component itself; the UIRect is
// looked up on the object it sits on.
engine::ScreenRect Bounds(const engine::Component& component) {
    return Bounds(component.Object());
}

class InterfaceTest : public GameSceneFixture {};

// The four jokers are checked in one loop by index, so the data list and the button list have to
// run in the same order.
TEST_F(InterfaceTest, EveryBehaviourIsWiredToTheRunsAssetsAndItsOwnWidgets) {
    Load();
    // One frame lets the Starts run, so the wiring read below is the finished one.
    engine.Step(kDt);
    UIManager& ui = *UIManager::Instance();
    EXPECT_EQ(ui.data, &assets->gameData);
    // A fatal check, because the lines below dereference these: a missing one ends the test here
    // instead of crashing it.
    ASSERT_TRUE(ui.MoneyIcon && ui.totalMoney && ui.levelCount && ui.winPanel && ui.losePanel);
    EXPECT_FALSE(ui.winPanel->ActiveSelf());
    EXPECT_FALSE(ui.losePanel->ActiveSelf());
    EXPECT_NE(ui.winPanel->GetComponent<WinPanel>(), nullptr);

    // The panel is still hidden, so the search is told with true to include inactive objects.
    // Tests that look after the panel has opened leave the argument out.
    auto* next = ui.winPanel->GetComponentInChildren<NextButton>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->coinText);
    ASSERT_NE(next->GetTransform().Parent(), nullptr);
    // The Animator is expected on the button's parent, not on the button itself. The layout test
    // relies on this extra level when it climbs from the button to the card.
    EXPECT_NE(next->GetTransform().Parent()->Object().GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(GameInterface::Built().next.Get(), next);
    EXPECT_NE(ui.losePanel->GetComponentInChildren<RestartButton>(true), nullptr);
    EXPECT_EQ(GameInterface::Built().restart.Get(),
              ui.losePanel->GetComponentInChildren<RestartButton>(true));

    UICoinEffect& coins = *UICoinEffect::Instance();
    // Compares addresses: the coin effect must hold the very transform of the HUD's money icon,
    // not another icon that looks the same.
    EXPECT_EQ(coins.CoinImage.Get(), &ui.MoneyIcon->GetTransform());
    ASSERT_TRUE(coins.coinBg);
    // At least one child per coin; other children are allowed, hence not an equality.
    EXPECT_GE(coins.GetTransform().ChildCount(), coins.coinsAmount);

    const std::vector<JokerDataSO*> data = {&assets->backJokerDataSO, &assets->hintJokerDataSO,
                                            &assets->shuffleJokerDataSO, &assets->timeJokerDataSO};
    const std::vector<JokerButtonBase*> jokers = JokerButtons();
    for (std::size_t i = 0; i < jokers.size(); ++i) {
        ASSERT_NE(jokers[i], nullptr) << i;
        EXPECT_EQ(jokers[i]->JokerDataSO, data[i]) << i;
        EXPECT_EQ(GameInterface::Built().jokers[i].Get(), jokers[i]) << i;
        if (i > 0) {
            // The right edge of one button must lie strictly left of the next one's left edge, so
            // buttons that merely touch fail as well.
            EXPECT_LT(Bounds(*jokers[i - 1]).Max().x, Bounds(*jokers[i]).min.x) << "left to right";
        }
        ASSERT_TRUE(jokers[i]->buyJokerPanel && jokers[i]->Corner_Count &&
                    jokers[i]->Corner_Count_Add);
        engine::SceneObject& panel = *jokers[i]->buyJokerPanel;
        EXPECT_FALSE(panel.ActiveSelf()) << "hidden at start";
        std::vector<JokerBuyButton*> buy;
        // Collecting them all, hidden ones included, shows that the panel has exactly one buy
        // button; a search for the first would miss a second.
        panel.GetComponentsInChildren(buy, true);
        ASSERT_EQ(buy.size(), 1u);
        EXPECT_EQ(buy[0]->JokerDataSO, data[i]);
        EXPECT_TRUE(buy[0]->moneyText);
        auto* close = panel.GetComponentInChildren<ClosePanelButton>(true);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->panel.Get(), &panel);
        // Badges follow the stock from the first enable on.
        EXPECT_EQ(jokers[i]->Corner_Count->text, std::to_string(data[i]->JokerCount()));
    }
}

// Phones from the smallest to the tallest, a tablet, landscape, and a notched phone's safe area.
struct ScreenCase {
    int width;
    int height;
    // An empty {} in the table takes the defaults of ScreenInsets.
    engine::ScreenInsets insets;
};
// 2532 by 1170 is listed twice, without and with insets, so the same landscape size is checked
// against two safe areas.
const ScreenCase kScreens[] = {
    {540, 960, {}},
    {320, 480, {}},
    {360, 640, {}},
    {414, 896, {}},
    {720, 1280, {}},
    {600, 800, {}},
    {1080, 1920, {}},
    {1080, 2340, {}},
    {1440, 3200, {}},
    {1536, 2048, {}},
    {844, 390, {}},
    {2532, 1170, {}},
    {1170, 2532, {0.0f, 102.0f, 0.0f, 141.0f}},
    {2532, 1170, {141.0f, 63.0f, 141.0f, 0.0f}},
};

// The screen changes under a live scene and no frame is stepped in between, so bounds, camera
// projection and raycasts must follow the new size as soon as they are asked.
TEST_F(InterfaceTest, ThePlayAreaIsLeftToTheSceneAndTheBarsHugTheEdgesAtAnySize) {
    Load();
    engine.Step(kDt);
    engine::UISystem& ui = engine::UISystem::Current();
    const UIManager& manager = *UIManager::Instance();
    for (const ScreenCase& screen : kScreens) {
        engine::Screen::SetSize(screen.width, screen.height);
        // Set for the cases without insets too, or one case's insets would carry over into the
        // next.
        engine::Screen::SetSafeInsets(screen.insets);
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        const engine::ScreenRect safe = engine::Screen::SafeArea();
        // Turns layout units into screen pixels. Like the safe area, it must be read after the
        // size and insets of this case are set.
        const float s = engine::UIRect::CanvasScale();
        // The hundredth of a pixel absorbs float rounding for widgets that sit right on the edge
        // of the safe area.
        const auto inside = [&](const engine::ScreenRect& r) {
            return r.min.x >= safe.min.x - 0.01f && r.min.y >= safe.min.y - 0.01f &&
                   r.Max().x <= safe.Max().x + 0.01f && r.Max().y <= safe.Max().y + 0.01f;
        };

        // Every point of the play area is on screen and reaches the scene, not the interface.
        const engine::Vec2 size = engine::Screen::Size();
        // Projects the world point and asks which graphic a tap there would hit; null means that
        // the tap goes past the interface. The bounds are those of the full screen, not the safe
        // area, so the play area may reach into the insets.
        auto free = [&](const engine::Vec3& world) {
            const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
            return p.x > 0.0f && p.y > 0.0f && p.x < size.x && p.y < size.y &&
                   ui.RaycastAt({p.x, p.y}) == nullptr;
        };
        for (const Slot* slot : SlotManager::Instance()->allSlot) {
            EXPECT_TRUE(free(slot->point->Position()));
        }
        for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
            EXPECT_TRUE(free(piece->GetTransform().Position()));
        }
        for (const AIRowControl* row : AIManager::Instance()->allRow) {
            // Tests a point one unit above each place, not the place itself.
            for (const AIRowSlot* place : row->AIRowSlots) {
                EXPECT_TRUE(
                    free(place->GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f)));
            }
        }
        for (const engine::Vec3& point : SceneLayout::RampPoints()) {
            EXPECT_TRUE(free(point));
        }
        // The doors stand a step and a half inside the exits, at the edges of the reference view.
        for (const float side : {-1.0f, 1.0f}) {
            // Side -1 picks exit 0 and side 1 picks exit 1. Subtracting side * 1.5 moves towards
            // the middle either way: from x = -6 it gives -4.5, from x = 6 it gives 4.5.
            const engine::Vec3 exit = SceneLayout::ExitPosition(side < 0.0f ? 0 : 1);
            EXPECT_TRUE(free(exit - engine::Vec3(side * 1.5f, 0.0f, 0.0f))) << side;
        }

        // The HUD on the top edge, the joker bar on the bottom one, side by side, nothing clipped.
        const engine::ScreenRect money = Bounds(*manager.totalMoney);
        // The label's lower edge must stay above the lower end of the top bar, measured down from
        // the top of the safe area.
        EXPECT_GT(money.min.y, safe.Max().y - GameInterface::kTopBarHeight * s);
        EXPECT_TRUE(inside(money));
        EXPECT_TRUE(inside(Bounds(*manager.levelCount)));
        // Coin box, then level box, from the left; the top-right corner is left for other buttons.
        EXPECT_LT(Bounds(*manager.totalMoney).Max().x, Bounds(*manager.levelCount).min.x);
        // The limit is in layout units from the safe area's left edge: at a scale of 2 it lies 780
        // pixels in.
        EXPECT_LT(Bounds(*manager.levelCount).Max().x, safe.min.x + 390.0f * s);
        const std::vector<JokerButtonBase*> jokers = JokerButtons();
        for (std::size_t i = 0; i < jokers.size(); ++i) {
            const engine::ScreenRect r = Bounds(*jokers[i]);
            EXPECT_TRUE(inside(r)) << i;
            EXPECT_LT(r.Max().y, safe.min.y + GameInterface::kJokerBarHeight * s) << i;
            EXPECT_NEAR(r.size.x, GameInterface::kJokerButtonSize * s, 0.01f) << i;
            if (i > 0) {
                EXPECT_LT(Bounds(*jokers[i - 1]).Max().x, r.min.x) << i << " overlaps";
            }
            // Child 0 of the panel is taken as the card, so the order of the panel's children
            // matters here. Its bounds can be read although the panel is hidden.
            auto* buyCard = jokers[i]->buyJokerPanel->GetTransform().GetChild(0);
            EXPECT_TRUE(inside(Bounds(buyCard->Object()))) << i;
        }
        auto* next = manager.winPanel->GetComponentInChildren<NextButton>(true);
        // Two levels up from the button: first the parent that carries the Animator, then the card
        // that has to be centred.
        const engine::ScreenRect card = Bounds(next->GetTransform().Parent()->Parent()->Object());
        EXPECT_NEAR(card.Center().x, safe.Center().x, 0.5f);
        EXPECT_NEAR(card.Center().y, safe.Center().y, 0.5f);
        EXPECT_TRUE(inside(card));
    }
}

// Compares plain numbers, not pixels, so it catches a widget or camera that ignores the screen
// size.
TEST_F(InterfaceTest, TwiceTheReferenceScreenIsTheSamePictureAtTwiceTheResolution) {
    Load();
    engine.Step(kDt);
    // Flattens the view into one list: a corner and a size for each object with a UIRect, then the
    // projected ramp points and the first slot. No object is added between the two calls, so equal
    // indices mean the same thing.
    const auto picture = [] {
        std::vector<engine::Vec2> points;
        for (const auto& object : engine::Engine::Current().Objects()) {
            if (const auto* rect = object->GetComponent<engine::UIRect>()) {
                const engine::ScreenRect r = rect->ScreenBounds();
                points.push_back(r.min);
                points.push_back(r.size);
            }
        }
        const engine::Camera& camera = *engine::Camera::Main();
        for (const engine::Vec3& point : SceneLayout::RampPoints()) {
            // Building a Vec2 from the projected point drops its depth, which has no reason to
            // double with the resolution.
            points.emplace_back(camera.WorldToScreenPoint(point));
        }
        points.emplace_back(camera.WorldToScreenPoint(SceneLayout::SlotPosition(0)));
        return points;
    };
    const std::vector<engine::Vec2> reference = picture();
    engine::Screen::SetSize(1080, 1920);
    const std::vector<engine::Vec2> doubled = picture();
    // Fatal, since the loop indexes both lists by the length of one.
    ASSERT_EQ(doubled.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        // A point at x = 135 on the reference screen has to land at 270.
        EXPECT_NEAR(doubled[i].x, 2.0f * reference[i].x, 0.01f) << i;
        EXPECT_NEAR(doubled[i].y, 2.0f * reference[i].y, 0.01f) << i;
    }
}

TEST_F(InterfaceTest, AJokerOutOfStockOpensItsPanelWhichSellsAndClosesThroughThePointer) {
    Load();
    Run(1.5f);  // past the fast first second
    BaggageHint& hint = *engine::FindObjectOfType<BaggageHint>();
    // With no stock left, the press below opens the buy panel instead of using the joker.
    assets->hintJokerDataSO.SetJokerCount(0);
    assets->gameData.totalMoney = 400.0f;
    const int price = assets->hintJokerDataSO.PriceList[0];
    RaySelectionManager& selection = *RaySelectionManager::Instance();

    Press(hint);
    engine::SceneObject& panel = *hint.buyJokerPanel;
    ASSERT_TRUE(panel.ActiveSelf());
    // Tap selection is off while the panel is up, so a tap on the panel can't pick food behind it.
    EXPECT_FALSE(selection.canSelect);
    auto* buy = panel.GetComponentInChildren<JokerBuyButton>();
    EXPECT_EQ(buy->moneyText->text, std::to_string(price));

    Press(*buy);
    EXPECT_EQ(assets->hintJokerDataSO.JokerCount(), 3);
    // The balance drops by the listed price exactly once: at a price of 100, 400 would become 300.
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 400.0f - static_cast<float>(price));
    EXPECT_EQ(hint.Corner_Count->text, "3");
    EXPECT_TRUE(panel.ActiveSelf()) << "buying does not close the panel";

    Press(*panel.GetComponentInChildren<ClosePanelButton>());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(selection.canSelect) << "tap selection is back once the panel is hidden";
}

TEST_F(InterfaceTest, TheBotPressesNextAfterAWinAndTheRewardReachesTheHudAndTheDisk) {
    // One customer a level, so only the opening of the panel shows the reward.
    assets->levelDataSO.Levels = {Level{25, {LevelStickmanProperty{BaggageType::Burger, 1}}},
                                  Level{40, {LevelStickmanProperty{BaggageType::Cake, 1}}}};
    AutoplayBot bot;
    Load();
    // A handle, not a pointer: it turns false once the scene that owns the manager is gone, which
    // is how the loop below notices the next level.
    const engine::Ref<GameManager> first = GameManager::Instance();
    const float before = assets->gameData.totalMoney;
    // The cap of 3600 frames, a minute of play, turns a bot that gets stuck into a failure instead
    // of an endless loop.
    for (int frame = 0; frame < 60 * 60 && !bot.HandedOver(); ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    ASSERT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
    ASSERT_TRUE(bot.HandedOver());
    UIManager& ui = *UIManager::Instance();
    EXPECT_TRUE(ui.winPanel->ActiveSelf());
    EXPECT_EQ(ui.winPanel->GetComponentInChildren<NextButton>()->coinText->text, "25");

    // The show: the balance label counts up to the new balance before the next level loads.
    engine::Ref<engine::Label> money = ui.totalMoney;
    std::string shown;
    for (int frame = 0; frame < 10 * 60 && first; ++frame) {
        // Read before each step and kept in a string, because the label goes away with its scene;
        // the last text shown outlives it.
        shown = money ? money->text : shown;
        engine.Step(kDt);
    }
    EXPECT_FALSE(first) << "the next level's scene is up";
    // The reward of the first level is 25, so a balance of 100 before the win must end as "125".
    EXPECT_EQ(shown, std::to_string(static_cast<int>(before) + 25));
    EXPECT_EQ(LevelManager::PlayedLevel(assets->gameData), 2);
    // Read back from the file itself, which shows that the progress was written and not just held
    // in memory.
    const std::string saved = ReadText(folder.File("GameData.txt"));
    EXPECT_NE(saved.find("\"levelCount\":2"), std::string::npos) << saved;
}

// A level can be won while the lose panel is up (its customers go on underneath): a tap on the
// next-level button must reach it, not the retry button below.
TEST_F(InterfaceTest, WithBothResultPanelsShownTheWinPanelIsOnTop) {
    Load();
    Run(1.5f);
    // Lose comes first, so the win arrives while the lose panel is already up.
    EventManager::Broadcast(GameEvent::OnLose);
    EventManager::Broadcast(GameEvent::OnWin);
    UIManager& ui = *UIManager::Instance();
    ASSERT_TRUE(ui.losePanel->ActiveSelf());
    ASSERT_TRUE(ui.winPanel->ActiveSelf());
    const auto* next = ui.winPanel->GetComponentInChildren<NextButton>();
    const auto* retry = ui.losePanel->GetComponentInChildren<RestartButton>();
    // Probes the places of both buttons. Even where the retry button sits, the topmost graphic has
    // to belong to the win panel, so the lose panel can't take a tap there.
    for (const engine::Component* button : {static_cast<const engine::Component*>(next),
                                            static_cast<const engine::Component*>(retry)}) {
        const engine::UIGraphic* top = engine::UISystem::Current().RaycastAt(
            button->Object().GetComponent<engine::UIRect>()->ScreenPosition());
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->GetTransform().IsChildOf(ui.winPanel->GetTransform()));
    }
}

TEST_F(InterfaceTest, TheBotPressesRetryAfterALossAndTheSameLevelStartsAgain) {
    AutoplayBot bot;
    Load();
    Run(1.5f);
    const engine::Ref<GameManager> first = GameManager::Instance();
    const int level = LevelManager::PlayedLevel(assets->gameData);
    EventManager::Broadcast(GameEvent::OnLose);
    ASSERT_TRUE(UIManager::Instance()->losePanel->ActiveSelf());
    // Stops as soon as the handle to the old manager turns false, or after 300 frames if retry
    // never reloads.
    for (int frame = 0; frame < 5 * 60 && first; ++frame) {
        bot.Think();
        engine.Step(kDt);
    }
    EXPECT_EQ(bot.Result(), AutoplayBot::Outcome::Lost);
    EXPECT_TRUE(bot.HandedOver());
    EXPECT_FALSE(first) << "retry reloaded the scene";
    EXPECT_EQ(LevelManager::PlayedLevel(assets->gameData), level);
    // Instance() is asked again here, because the scene with the panel checked above has been
    // replaced.
    EXPECT_FALSE(UIManager::Instance()->losePanel->ActiveSelf());
}

// Every button of the scene, hidden panels' and the menus' included, clicks exactly once, in the
// first scene and in the one a reload builds (whose buttons are all new).
TEST_F(InterfaceTest, EveryButtonOfTheSceneHasOneClickSoundAfterALoadAndAReload) {
    Load();
    for (int load = 0; load < 2; ++load) {
        // The second pass needs two steps: the reload takes place at the end of the first, and the
        // new objects get their Start in the second.
        if (load == 1) {
            engine.ReloadScene();
            engine.Step(kDt);  // the load, at the frame's end
        }
        engine.Step(kDt);  // the Starts
        auto* player = FindIncludingHidden<SoundPlayer>();
        ASSERT_NE(player, nullptr) << load;
        std::vector<engine::Button*> buttons;
        for (const auto& object : engine.Objects()) {
            // Starts from root objects alone, as the search already descends into children;
            // starting from each object would list nested buttons several times.
            if (object->GetTransform().Parent() == nullptr) {
                object->GetComponentsInChildren(buttons, true);
            }
        }
        EXPECT_GE(buttons.size(), 15u) << "jokers, buy panels, result panels, menus";
        for (engine::Button* button : buttons) {
            const int before = button->ListenerCount();
            // Removing the player's listener must lower the count by exactly one, say from 3 to 2.
            // A button that was never hooked up would stay at 3.
            button->RemoveListener(player, &SoundPlayer::OnButtonClick);
            EXPECT_EQ(button->ListenerCount(), before - 1)
                << button->Object().Name() << " " << load;
        }
    }
}

}  // namespace
