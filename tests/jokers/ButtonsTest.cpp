// Joker buttons: stock badges, the buy panel a joker opens at stock 0, and the purchase button's
// prices, pay and interactable flag. Taps go through the pointer entry.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "core/GameManager.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/JokerBuyButton.h"
#include "platform/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "support/TestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Screen centres (540 x 960 screen) of the two joker buttons and of each one's purchase button.
const engine::Vec2 kJokerAt[2] = {{170.0f, 180.0f}, {370.0f, 180.0f}};
const engine::Vec2 kBuyAt[2] = {{170.0f, 680.0f}, {370.0f, 680.0f}};

struct JokerUI {
    BaggageBackBand* joker = nullptr;
    engine::SceneObject* panel = nullptr;
    JokerBuyButton* buy = nullptr;
    engine::Label* count = nullptr;
    engine::SceneObject* add = nullptr;
};

class JokerButtonsTest : public ::testing::Test {
protected:
    JokerButtonsTest() { engine.emplace(); }

    // Two joker buttons on the two assets, each with its hidden buy panel; one frame run so every
    // Start has added its listener.
    void Build() {
        data.AllJokerButtonSO.BackJokerDataSO = &assets[0];
        data.AllJokerButtonSO.HintJokerDataSO = &assets[1];
        {
            engine::BuildScope build;
            engine::CreateObject("GameManager").AddComponent<GameManager>().data = &data;
            // The tap selection asks the bar whether it has room; an empty bar is enough here.
            engine::CreateObject("SlotManager").AddComponent<SlotManager>();
            selection = &engine::CreateObject("RaySelection").AddComponent<RaySelectionManager>();
            for (int i = 0; i < 2; ++i) {
                ui[i] = MakeJoker(i);
            }
        }
        engine->Step(kFrame);
    }

    static engine::UIRect& MakeRect(const std::string& name, engine::Vec2 centre,
                                    engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine::CreateObject(name);
        if (parent != nullptr) {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        auto& rect = object.AddComponent<engine::UIRect>();
        rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect.SetSizeDelta(engine::Vec2(160.0f, 100.0f));
        rect.SetAnchoredPosition(centre);
        return rect;
    }

    JokerUI MakeJoker(int i) {
        JokerUI made;
        const std::string n = std::to_string(i);
        engine::SceneObject& button = MakeRect("Joker" + n, kJokerAt[i]).Object();
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        made.joker = &button.AddComponent<BaggageBackBand>();
        made.joker->JokerDataSO = &assets[i];
        made.count = &engine::CreateObject("Corner_Count" + n).AddComponent<engine::Label>();
        made.count->GetTransform().SetParent(&button.GetTransform(), false);
        made.add = &engine::CreateObject("Corner_Count_Add" + n);
        made.add->GetTransform().SetParent(&button.GetTransform(), false);
        made.joker->Corner_Count = made.count;
        made.joker->Corner_Count_Add = made.add;

        // The purchase button sits one level down, so the lookup has to search descendants.
        made.panel = &engine::CreateObject("BuyPanel" + n);
        engine::SceneObject& frame = engine::CreateObject("Frame" + n);
        frame.GetTransform().SetParent(&made.panel->GetTransform(), false);
        engine::SceneObject& buy = MakeRect("Buy" + n, kBuyAt[i], &frame).Object();
        buy.AddComponent<engine::Image>();
        buy.AddComponent<engine::Button>();
        made.buy = &buy.AddComponent<JokerBuyButton>();
        made.buy->JokerDataSO = &assets[i];
        made.buy->moneyText = &engine::CreateObject("Price" + n).AddComponent<engine::Label>();
        made.buy->moneyText->GetTransform().SetParent(&buy.GetTransform(), false);
        made.panel->SetActive(false);
        made.joker->buyJokerPanel = made.panel;
        return made;
    }

    void Tap(engine::Vec2 at) {
        engine::Pointer::Feed(true, at);
        engine::Pointer::Feed(false, at);
        engine->Step(kFrame);
        engine->Step(kFrame);
    }

    bool BuyInteractable(int i) const { return ui[i].buy->Button()->interactable; }
    const std::string& PriceText(int i) const { return ui[i].buy->moneyText->text; }

    ScratchFolder folder;
    std::optional<engine::Engine> engine;
    GameData data;
    JokerDataSO assets[2];
    RaySelectionManager* selection = nullptr;
    JokerUI ui[2];
};

TEST_F(JokerButtonsTest, BadgesShowTheStockOfEveryEnabledJoker) {
    assets[0].SetJokerCount(0);
    assets[1].SetJokerCount(12);
    Build();

    EXPECT_FALSE(ui[0].count->Object().ActiveSelf());
    EXPECT_TRUE(ui[0].add->ActiveSelf());
    EXPECT_TRUE(ui[1].count->Object().ActiveSelf());
    EXPECT_EQ(ui[1].count->text, "12");
    EXPECT_FALSE(ui[1].add->ActiveSelf());

    // Enabling either button refreshes both; a disabled button keeps its badges.
    assets[0].SetJokerCount(1);
    assets[1].SetJokerCount(0);
    ui[1].joker->SetEnabled(false);
    ui[1].joker->SetEnabled(true);
    EXPECT_TRUE(ui[0].count->Object().ActiveSelf());
    EXPECT_EQ(ui[0].count->text, "1");
    EXPECT_FALSE(ui[0].add->ActiveSelf());
    EXPECT_FALSE(ui[1].count->Object().ActiveSelf());
    EXPECT_TRUE(ui[1].add->ActiveSelf());

    ui[0].joker->SetEnabled(false);
    assets[0].SetJokerCount(5);
    ui[1].joker->SetEnabled(false);
    ui[1].joker->SetEnabled(true);
    EXPECT_EQ(ui[0].count->text, "1");
}

TEST_F(JokerButtonsTest, StockZeroOpensTheBuyPanelAndHoldsTapSelectionUntilItCloses) {
    assets[0].PriceList = {150, 300};
    data.totalMoney = 149.5f;
    Build();
    ASSERT_FALSE(ui[0].panel->ActiveSelf());

    Tap(kJokerAt[0]);
    EXPECT_TRUE(ui[0].panel->ActiveSelf());
    EXPECT_FALSE(ui[1].panel->ActiveSelf());
    EXPECT_EQ(PriceText(0), "150");
    EXPECT_FALSE(BuyInteractable(0));
    EXPECT_FALSE(selection->canSelect);
    EXPECT_EQ(assets[0].JokerCount(), 0);

    // More coins while the panel is open do not re-enable the purchase: taps buy nothing.
    data.totalMoney = 1000.0f;
    Tap(kBuyAt[0]);
    EXPECT_EQ(assets[0].JokerCount(), 0);
    EXPECT_EQ(data.totalMoney, 1000.0f);
    EXPECT_FALSE(selection->canSelect);

    ui[0].panel->SetActive(false);
    EXPECT_TRUE(selection->canSelect);
}

// Opens the panel, then taps the purchase button as often as there are steps; each step states
// what the panel and the asset show after that tap.
struct Step {
    int stock;
    int priceLevel;
    float balance;
    std::string price;
    bool interactable;
};

struct PurchaseCase {
    const char* name;
    std::vector<int> prices;
    float balance;
    std::string savedLevel;  // written into the save file before the scene loads; empty: none
    std::string openPrice;
    bool openInteractable;
    std::vector<Step> steps;
};

TEST_F(JokerButtonsTest, PurchasesPayTheCurrentPriceAndStepUpToTheLast) {
    const PurchaseCase cases[] = {
        {"balance equal to the price buys and leaves nothing",
         {100, 200},
         100.0f,
         "",
         "100",
         true,
         {{3, 1, 0.0f, "200", false}, {3, 1, 0.0f, "200", false}}},
        {"the last price repeats",
         {10, 20, 30},
         1000.0f,
         "",
         "10",
         true,
         {{3, 1, 990.0f, "20", true},
          {6, 2, 970.0f, "30", true},
          {9, 2, 940.0f, "30", true},
          {12, 2, 910.0f, "30", true}}},
        {"a free next price keeps the button on",
         {5, 0},
         5.0f,
         "",
         "5",
         true,
         {{3, 1, 0.0f, "0", true}, {6, 1, 0.0f, "0", true}}},
        {"a saved level past a shortened list reads as the last price",
         {40, 70},
         100.0f,
         "7",
         "70",
         true,
         {{3, 1, 30.0f, "70", false}}},
        {"a negative saved level reads as the first price",
         {40, 70},
         100.0f,
         "-4",
         "40",
         true,
         {{3, 1, 60.0f, "70", false}}},
        {"an empty price list cannot be bought",
         {},
         1000.0f,
         "",
         "",
         false,
         {{0, 0, 1000.0f, "", false}}},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        for (const std::string& name : folder.FileNames()) {
            std::filesystem::remove(folder.File(name));
        }
        engine.emplace();
        assets[0] = JokerDataSO();
        assets[0].PriceList = c.prices;
        data.totalMoney = c.balance;
        if (!c.savedLevel.empty()) {
            std::string list;
            for (int price : c.prices) {
                // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) inside a
                // `const char* + std::string`.
                if (!list.empty()) {
                    list += ',';
                }
                list += std::to_string(price);
            }
            WriteText(folder.File("BackJokerDataSO.txt"), R"({"jokerCount":0,"priceLevel":)" +
                                                              c.savedLevel + R"(,"PriceList":[)" +
                                                              list + "]}");
        }
        Build();

        Tap(kJokerAt[0]);
        EXPECT_EQ(PriceText(0), c.openPrice);
        EXPECT_EQ(BuyInteractable(0), c.openInteractable);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("after purchase tap " + std::to_string(s + 1));
            const Step& want = c.steps[s];
            Tap(kBuyAt[0]);
            EXPECT_EQ(assets[0].JokerCount(), want.stock);
            EXPECT_EQ(assets[0].PriceLevel(), want.priceLevel);
            EXPECT_FLOAT_EQ(data.totalMoney, want.balance);
            EXPECT_EQ(PriceText(0), want.price);
            EXPECT_EQ(BuyInteractable(0), want.interactable);
            // The joker's badge follows every purchase, the panel stays open.
            EXPECT_EQ(ui[0].count->Object().ActiveSelf(), want.stock > 0);
            EXPECT_EQ(ui[0].count->text, std::to_string(want.stock));
            EXPECT_TRUE(ui[0].panel->ActiveSelf());
        }
        // The other joker is untouched.
        EXPECT_EQ(assets[1].JokerCount(), 0);
    }
}

}  // namespace
