// What a new player meets in the real game scene: the result panels, the HUD's counts, the time
// stop's sign and the first-time tips, each driven through the pointer as a finger would.
#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/AutoplayBot.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "core/GameManager.h"
#include "customers/AIManager.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "data/SaveManager.h"
#include "data/Tips.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/BaggageHint.h"
#include "jokers/JokerBuyButton.h"
#include "jokers/TimeJoker.h"
#include "level/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/ClosePanelButton.h"
#include "ui/ContinueButton.h"
#include "ui/FirstTimeTips.h"
#include "ui/NextButton.h"
#include "ui/TimeStopBanner.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

// Adds to the scene fixture the helpers the tests below share: a bot that plays on their behalf, a
// way to lose on purpose, and control over which tips count as seen. What a test saves before
// Load() is there for the new scene to read; objects found in the scene belong to that scene, so
// they have to be looked up again after another Load().
class FirstSessionTest : public GameSceneFixture {
protected:
    // Plays with a bot until `done` holds or the time runs out; true when it held.
    template <class Done>
    bool PlayUntil(AutoplayBot& bot, float seconds, Done done) {
        // Time is counted in frames at 60 to the second: 60 seconds allow 3600 steps, however long
        // they take on the clock.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            // Asked before the bot acts, so a condition that already holds costs no step. A
            // condition may also record what it sees, since it is called before each step.
            if (done()) {
                return true;
            }
            bot.Think();
            engine.Step(kDt);
        }
        // The last step may be the one that brings the condition about, and the loop ends without
        // looking at it.
        return done();
    }

    // Loses the level on purpose: the bar fills with what nobody wants.
    void FillTheBar() {
        AutoplayBot bot;
        bot.SetCareless(true);
        // The caller has just set a joker stock and a purse and compares both later, so the bot
        // must not spend either on the way to losing.
        bot.SetJokersAllowed(false);
        // ASSERT_TRUE returns from the function it stands in, which is why this helper is void. It
        // ends the helper only; the caller runs on to its own checks.
        ASSERT_TRUE(
            PlayUntil(bot, 60.0f, [] { return UIManager::Instance()->losePanel->ActiveSelf(); }));
    }

    // Looks the object up on each call, because every Load() brings a new one. Needs a loaded
    // scene. Within the fixture this name hides the data struct, so the struct is written ::Tips.
    FirstTimeTips& Tips() { return *engine::FindObjectOfType<FirstTimeTips>(); }

    // Marks the first level's tips as seen, so they stay out of a test about something else.
    void TipsSeen() {
        // Only the hand's taps and the bar's explanation are marked here. The tips for a new place
        // and for a joker's first use are left as they are, and the last test counts on that.
        assets->tips.handTaps = ::Tips::kHandTaps;
        assets->tips.barExplained = 1;
        // Load() takes the tips from the save file, so setting them in memory alone would not
        // last.
        SaveManager::SaveData(assets->tips);
    }
};

TEST_F(FirstSessionTest, ContinueEmptiesTheFullBarOntoTheBeltAndPlayGoesOn) {
    struct Case {
        const char* name;
        int stock;
        float money;
        bool goesOn;
        int stockAfter;
        float moneyAfter;
        const char* cost;
    };
    // The back-to-belt joker's first price is 25 coins.
    const Case cases[] = {
        {"with a joker in stock", 2, 0.0f, true, 1, 0.0f, "x2"},
        {"buying one", 0, 30.0f, true, 2, 5.0f, "25 coins"},
        {"without a joker or the coins", 0, 24.0f, false, 0, 24.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TipsSeen();
        Load();
        Run(1.5f);
        // Set before the level is lost, so that the lose panel opens on these values.
        assets->backJokerDataSO.SetJokerCount(c.stock);
        assets->gameData.totalMoney = c.money;
        FillTheBar();
        SlotManager& bar = *SlotManager::Instance();
        // Kept to compare with after a refused press. Five places are open on the first level, so
        // a bar that lost it holds at least five items.
        const std::size_t full = bar.allBaggage.size();
        ASSERT_GE(full, 5u);

        auto& go = *UIManager::Instance()->losePanel->GetComponentInChildren<ContinueButton>();
        EXPECT_EQ(go.Button()->interactable, c.goesOn);
        EXPECT_EQ(go.costText->text, c.cost);
        // Pressed even when the button is disabled: the refused case must show that a press spends
        // nothing and leaves the panel up.
        Press(go);
        EXPECT_EQ(assets->backJokerDataSO.JokerCount(), c.stockAfter);
        EXPECT_FLOAT_EQ(assets->gameData.totalMoney, c.moneyAfter);
        EXPECT_EQ(UIManager::Instance()->losePanel->ActiveSelf(), !c.goesOn);
        if (!c.goesOn) {
            EXPECT_EQ(bar.allBaggage.size(), full) << "the bar stays as it was";
            continue;
        }
        EXPECT_TRUE(bar.allBaggage.empty());
        EXPECT_TRUE(RaySelectionManager::Instance()->canSelect);
        EXPECT_EQ(UIManager::Instance()->totalMoney->text, UIManager::MoneyText(c.moneyAfter));

        // Play goes on: once the food has landed, a tap puts an item in the bar again.
        Run(1.5f);
        Baggage* item = ItemOnBeltInSight();
        ASSERT_NE(item, nullptr);
        Tap(*item);
        Run(0.5f);
        // Exactly one, since the bar was emptied above and there has been a single tap.
        EXPECT_EQ(bar.allBaggage.size(), 1u);
        EXPECT_FALSE(UIManager::Instance()->losePanel->ActiveSelf());
    }
}

TEST_F(FirstSessionTest, ABuyPanelSaysWhenCoinsAreShortAndAPurchaseShowsInTheHudAtOnce) {
    TipsSeen();
    Load();
    Run(1.5f);
    BaggageHint& hint = *engine::FindObjectOfType<BaggageHint>();
    assets->hintJokerDataSO.SetJokerCount(0);
    // Read from the data rather than written out, so the test holds when the price changes.
    const int price = assets->hintJokerDataSO.PriceList[0];
    // The panel is still closed at this point, so the search has to take in inactive objects too.
    auto* buy = hint.buyJokerPanel->GetComponentInChildren<JokerBuyButton>(true);

    // One coin short, the closest a purse can come without being enough.
    assets->gameData.totalMoney = static_cast<float>(price - 1);
    Press(hint);
    ASSERT_TRUE(hint.buyJokerPanel->ActiveSelf());
    EXPECT_FALSE(buy->Button()->interactable);
    EXPECT_TRUE(buy->notEnoughCoins->ActiveSelf());
    // Closed and opened again, so that the button is judged afresh against the new purse.
    Press(*hint.buyJokerPanel->GetComponentInChildren<ClosePanelButton>());

    // Seven more than the price, so what is left after buying reads "7" whatever the price is.
    assets->gameData.totalMoney = static_cast<float>(price + 7);
    Press(hint);
    EXPECT_TRUE(buy->Button()->interactable);
    EXPECT_FALSE(buy->notEnoughCoins->ActiveSelf());
    Press(*buy);
    EXPECT_EQ(UIManager::Instance()->totalMoney->text, "7") << "at once, not at the next refresh";
    // The stock was set to zero above, so the whole count comes from this one purchase.
    EXPECT_EQ(hint.Corner_Count->text, "3");
}

TEST_F(FirstSessionTest, BadgesShowTheStockUpToNinetyNineThenNinetyNinePlus) {
    TipsSeen();
    Load();
    Run(0.5f);
    TimeJoker& joker = *engine::FindObjectOfType<TimeJoker>();
    struct Case {
        int stock;
        const char* shown;  // nullptr: the count badge is hidden, the add badge shown
    };
    // 99 is the last count shown in full and 100 the first one cut short. Two thousand million
    // lies near the top of a 32-bit int and must still fit the badge.
    for (const Case& c : {Case{0, nullptr}, Case{1, "1"}, Case{99, "99"}, Case{100, "99+"},
                          Case{2000000000, "99+"}}) {
        assets->timeJokerDataSO.SetJokerCount(c.stock);
        // The stock was changed directly in the data, so the event is sent by hand to have the
        // badges brought up to date.
        EventManager::Broadcast(GameEvent::OnJoker);
        EXPECT_EQ(joker.Corner_Count->Object().ActiveSelf(), c.shown != nullptr) << c.stock;
        EXPECT_EQ(joker.Corner_Count_Add->ActiveSelf(), c.shown == nullptr) << c.stock;
        if (c.shown != nullptr) {
            EXPECT_EQ(joker.Corner_Count->text, c.shown);
        }
    }
}

TEST_F(FirstSessionTest, TheCustomersLeftCountFallsByOneWithEachServeAndTheWinPanelSaysHowMany) {
    TipsSeen();
    AutoplayBot bot;
    Load();
    const int customers = LevelManager::CustomerCount(assets->gameData);
    // With a single customer there would be no fall from one count to the next worth checking.
    ASSERT_GT(customers, 1);
    UIManager& ui = *UIManager::Instance();
    std::vector<std::string> shown;
    ASSERT_TRUE(PlayUntil(bot, 120.0f, [&] {
        // Keeps a text only when it differs from the last one kept, so many frames of the same
        // count leave one entry. It runs before the panel is looked at, so the text of the final
        // frame is kept too.
        if (shown.empty() || shown.back() != ui.progressText->text) {
            shown.push_back(ui.progressText->text);
        }
        return ui.winPanel->ActiveSelf();
    }));
    std::vector<std::string> expected;
    // For three customers this gives "3 left", "2 left", "1 left", "0 left". A count that skipped
    // a number or went back up would make the two lists differ.
    for (int left = customers; left >= 0; --left) {
        expected.push_back(std::to_string(left) + " left");
    }
    // The label is empty only until the HUD's first refresh.
    if (!shown.empty() && shown.front().empty()) {
        shown.erase(shown.begin());
    }
    EXPECT_EQ(shown, expected);

    WinPanel& win = *ui.winPanel->GetComponent<WinPanel>();
    EXPECT_EQ(win.title->text, "Level 1 complete!");
    EXPECT_EQ(win.servedText->text, std::to_string(customers) + " customers served");
}

TEST_F(FirstSessionTest, TheWinBurstIsOverWithinASecondAndAHalfAndNextSkipsItAndEasesThePanelAway) {
    // A piece counts as flying while its scale is above zero; a finished piece stays in the list,
    // shrunk to nothing.
    const auto flying = [](const WinPanel& win) {
        int n = 0;
        for (const auto& piece : win.confetti) {
            n += piece->LocalScale().x > 0.0f ? 1 : 0;
        }
        return n;
    };
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        TipsSeen();
        Load();
        Run(1.5f);
        UIManager& ui = *UIManager::Instance();
        // The win is announced directly, without playing the level, so the burst starts at a known
        // moment.
        EventManager::Broadcast(GameEvent::OnWin);
        WinPanel& win = *ui.winPanel->GetComponent<WinPanel>();
        ASSERT_FALSE(win.confetti.empty());
        Run(0.3f);
        EXPECT_GT(flying(win), 0);
        if (!skip) {
            // Together with the 0.3 s above this makes the 1.5 s the burst may last.
            Run(1.2f);
            EXPECT_EQ(flying(win), 0) << "over in 1.5 s";
            continue;
        }
        // The reference turns false once its object is destroyed, so it tells whether the scene
        // has been replaced in the meantime.
        const engine::Ref<GameManager> scene = GameManager::Instance();
        Press(*ui.winPanel->GetComponentInChildren<NextButton>());
        EXPECT_EQ(flying(win), 0) << "Next ends the burst at once";
        Run(0.8f);
        EXPECT_TRUE(scene) << "the coin show is still on";
        EXPECT_NEAR(win.card->LocalScale().x, 0.0f, 1e-3f);
        // The fourth component is the opacity: the backdrop has to fade out as the card shrinks.
        EXPECT_NEAR(win.backdrop->color.w, 0.0f, 1e-3f);
    }
}

TEST_F(FirstSessionTest, TheTimeStopShowsTheSecondsLeftWhileTheBeltStands) {
    TipsSeen();
    Load();
    Run(1.5f);
    auto& banner = *engine::FindObjectOfType<TimeStopBanner>();
    EXPECT_FALSE(banner.banner->ActiveSelf());
    Press(*engine::FindObjectOfType<TimeJoker>());
    EXPECT_TRUE(banner.banner->ActiveSelf());
    EXPECT_EQ(banner.secondsText->text, "Belt stopped: 3 s");
    Run(1.2f);
    // After 1.2 of 3 seconds about 1.8 are left, which the sign shows as 2.
    EXPECT_EQ(banner.secondsText->text, "Belt stopped: 2 s");
    // Now 3.2 s after the press, just past the end of the stop: the belt must run again and the
    // sign be gone.
    Run(2.0f);
    EXPECT_FALSE(ConveyorBelt::Instance()->IsStopped());
    EXPECT_FALSE(banner.banner->ActiveSelf());
}

TEST_F(FirstSessionTest,
       TheHandGuidesTheFirstThreeTapsThenTheBarIsExplainedOnceNeverAfterARestart) {
    Load();
    FirstTimeTips* tips = &Tips();
    Run(0.5f);
    EXPECT_EQ(tips->HandTarget(), nullptr) << "not during the fast first second";
    for (int tap = 0; tap < ::Tips::kHandTaps; ++tap) {
        SCOPED_TRACE(tap);
        // The first of these waits brings the scene to 1.7 s, past its fast start; the later ones
        // give the hand time to pick its next item.
        Run(1.2f);
        Baggage* target = tips->HandTarget();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(tips->hand->Object().ActiveSelf());
        const std::vector<BaggageType> front = AIManager::Instance()->FrontAITypes();
        EXPECT_NE(std::find(front.begin(), front.end(), target->baggageType), front.end())
            << "a kind a front customer wants";
        // The bar's explanation has to wait for the last guided tap, so it never competes with the
        // hand.
        EXPECT_FALSE(tips->TipShown());
        Tap(*target);
        Run(0.1f);
        EXPECT_EQ(assets->tips.handTaps, tap + 1) << "the tap was counted";
    }
    EXPECT_FALSE(tips->hand->Object().ActiveSelf());
    ASSERT_TRUE(tips->TipShown());
    EXPECT_EQ(tips->tipTitle->text, FirstTimeTips::kBarText);
    Run(FirstTimeTips::kTipSeconds + 0.5f);
    EXPECT_FALSE(tips->TipShown()) << "shown for a while, then gone";

    // A new start of the program: the tips come from the file, not from memory.
    assets->tips = ::Tips{};
    Load();
    // The earlier pointer belongs to the scene that was just replaced.
    tips = &Tips();
    // Longer than the 1.7 s after which the hand showed up the first time, so its absence means
    // something.
    Run(3.0f);
    EXPECT_EQ(tips->HandTarget(), nullptr);
    EXPECT_FALSE(tips->TipShown());
    // Memory was reset to a fresh Tips, so the full count can only have come from the file.
    EXPECT_EQ(assets->tips.handTaps, ::Tips::kHandTaps);
}

TEST_F(FirstSessionTest, TheFirstUseOfAJokerAndANewPlaceInTheBarAreExplainedOnce) {
    TipsSeen();
    assets->gameData.levelCount = 3;  // the sixth place opens here
    Load();
    Run(1.5f);
    FirstTimeTips& tips = Tips();
    ASSERT_TRUE(tips.TipShown());
    EXPECT_EQ(tips.tipTitle->text, FirstTimeTips::kSlotText);

    Press(*engine::FindObjectOfType<TimeJoker>());
    // The joker's tip takes over from the one about the new place at once, without waiting for
    // that to run out.
    EXPECT_EQ(tips.tipTitle->text, JokerKindOf(JokerId::Time).title);
    EXPECT_EQ(tips.tipText->text, JokerKindOf(JokerId::Time).explanation);
    Run(FirstTimeTips::kTipSeconds + 0.5f);
    ASSERT_FALSE(tips.TipShown());
    Press(*engine::FindObjectOfType<TimeJoker>());
    EXPECT_FALSE(tips.TipShown()) << "the second use says nothing";

    assets->tips = ::Tips{};
    Load();
    Run(1.5f);
    EXPECT_FALSE(Tips().TipShown()) << "the new place was announced before";
    assets->timeJokerDataSO.SetJokerCount(5);
    EventManager::Broadcast(GameEvent::OnJoker);
    Press(*engine::FindObjectOfType<TimeJoker>());
    // The stock going from 5 to 4 proves that the press did use the joker, so the missing tip
    // below is not just a press that did nothing.
    EXPECT_EQ(assets->timeJokerDataSO.JokerCount(), 4);
    EXPECT_FALSE(Tips().TipShown());
}

}  // namespace
