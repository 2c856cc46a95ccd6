#include "scene/GameInterface.h"

#include <cstddef>
#include <string>

#include "data/GameAssets.h"
#include "data/JokerKinds.h"
#include "jokers/JokerButtonBase.h"
#include "jokers/JokerButtons.h"
#include "jokers/JokerBuyButton.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "scene/ClosePanelButton.h"
#include "scene/InterfaceKit.h"
#include "scene/MenuInterface.h"
#include "scene/SpriteNames.h"
#include "ui/NextButton.h"
#include "ui/RestartButton.h"
#include "ui/UICoinEffect.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using InterfaceKit::AddButton;
using InterfaceKit::AddImage;
using InterfaceKit::AddLabel;
using InterfaceKit::At;
using InterfaceKit::Fill;
using InterfaceKit::kCard;
using InterfaceKit::kCentre;
using InterfaceKit::kInk;
using InterfaceKit::kWhite;
using InterfaceKit::Place;
using InterfaceKit::TextObject;

const Vec4 kBar{0.16f, 0.12f, 0.10f, 0.85f};

// The canvas every part of the interface hangs from, so all of it is laid out in reference pixels
// and drawn at the screen's interface scale (UIRect.h).
engine::SceneObject* canvas = nullptr;

// A rectangle under `parent`, or under the canvas when there is none.
engine::SceneObject& UIObject(std::string name, engine::SceneObject* parent, const Place& place) {
    return InterfaceKit::UIObject(std::move(name), parent != nullptr ? *parent : *canvas, place);
}

// A panel at the canvas's root, drawn over everything made before it.
engine::SceneObject& Panel(std::string name, Vec2 cardSize, engine::SceneObject*& card) {
    return InterfaceKit::Panel(std::move(name), *canvas, cardSize, card);
}

struct Hud {
    UIManager* manager = nullptr;
    engine::SceneObject* moneyIcon = nullptr;
};

Hud BuildHud(GameAssets& assets) {
    engine::SceneObject& hud = UIObject("HUD", nullptr, Fill());
    auto& manager = hud.AddComponent<UIManager>();
    manager.data = &assets.gameData;

    const Vec2 top{0.5f, 1.0f};
    engine::SceneObject& bar = UIObject(
        "TopBar", &hud,
        {{0.0f, 1.0f}, {1.0f, 1.0f}, top, {0.0f, 0.0f}, {0.0f, GameInterface::kTopBarHeight}});
    AddImage(bar, "", kBar, true);

    engine::SceneObject& moneyBox = UIObject(
        "MoneyBox", &bar, At({0.0f, 1.0f}, {16.0f, -18.0f}, {184.0f, 60.0f}, {0.0f, 1.0f}));
    AddImage(moneyBox, SpriteNames::kBox, kCard, true);
    engine::SceneObject& icon =
        UIObject("MoneyIcon", &moneyBox, At({0.0f, 0.5f}, {32.0f, 0.0f}, {52.0f, 52.0f}));
    AddImage(icon, SpriteNames::kCoin, kWhite, false);
    manager.MoneyIcon = icon;
    manager.totalMoney =
        &AddLabel(UIObject("MoneyText", &moneyBox,
                           {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {34.0f, 0.0f}, {-76.0f, 0.0f}}),
                  "0", 34.0f, kInk, engine::Label::Alignment::Left);

    engine::SceneObject& levelBox =
        UIObject("LevelBox", &bar, At(top, {0.0f, -18.0f}, {164.0f, 60.0f}, top));
    AddImage(levelBox, SpriteNames::kBox, kCard, true);
    manager.levelCount = &TextObject("LevelText", levelBox, Fill(), "Lvl.1", 34.0f);

    Hud result;
    result.manager = &manager;
    result.moneyIcon = &icon;
    return result;
}

// One joker button with its badges and its buy panel, `across` the bar (0 left, 1 right).
void BuildJoker(engine::SceneObject& bar, float across, const JokerKind& kind, JokerDataSO& data) {
    const float size = GameInterface::kJokerButtonSize;
    const std::string name(kind.name);
    const std::string icon(kind.icon);
    engine::SceneObject& object =
        UIObject(name + "Joker", &bar, At({across, 0.5f}, {0.0f, 0.0f}, {size, size}));
    AddButton(object, icon);
    JokerButtonBase& joker = AddJokerButton(kind.id, object);
    joker.JokerDataSO = &data;

    // The badges never block: a press on them is a press on the joker button.
    const Place corner = At({1.0f, 1.0f}, {-12.0f, -12.0f}, {40.0f, 40.0f});
    engine::SceneObject& count = UIObject("Corner_Count", &object, corner);
    AddImage(count, SpriteNames::kBadge, kWhite, false);
    joker.Corner_Count = &AddLabel(count, "0", 26.0f);
    engine::SceneObject& add = UIObject("Corner_Count_Add", &object, corner);
    AddImage(add, SpriteNames::kBadgeAdd, kWhite, false);
    AddLabel(add, "+", 30.0f);

    // Made as a root, after the bars, so it is drawn over them.
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel(name + "JokerBuyPanel", {400.0f, 380.0f}, card);
    const Vec2 top{0.5f, 1.0f};
    TextObject("Title", *card, At(top, {0.0f, -24.0f}, {340.0f, 52.0f}, top),
               std::string(kind.title), 36.0f);
    AddImage(UIObject("Icon", card, At(kCentre, {0.0f, 44.0f}, {112.0f, 112.0f})), icon, kWhite,
             false);
    TextObject("Amount", *card, At(kCentre, {0.0f, -36.0f}, {200.0f, 40.0f}), "x3", 30.0f);

    const Vec2 bottom{0.5f, 0.0f};
    engine::SceneObject& buy =
        UIObject("BuyButton", card, At(bottom, {0.0f, 28.0f}, {220.0f, 84.0f}, bottom));
    AddButton(buy, SpriteNames::kButtonBuy);
    auto& buyButton = buy.AddComponent<JokerBuyButton>();
    buyButton.JokerDataSO = &data;
    AddImage(UIObject("CoinIcon", &buy, At({0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f})),
             SpriteNames::kCoin, kWhite, false);
    buyButton.moneyText = &TextObject(
        "Price", buy, {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {24.0f, 0.0f}, {-72.0f, 0.0f}}, "",
        34.0f);

    engine::SceneObject& close =
        UIObject("CloseButton", card, At({1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 64.0f}));
    AddButton(close, SpriteNames::kButtonClose);
    close.AddComponent<ClosePanelButton>().panel = panel;
    TextObject("Cross", close, Fill(), "X", 34.0f);

    joker.buyJokerPanel = panel;
    joker.Corner_Count_Add = add;
    panel.SetActive(false);
}

void BuildJokerBar(GameAssets& assets) {
    engine::SceneObject& bar = UIObject("JokerBar", nullptr,
                                        {{0.0f, 0.0f},
                                         {1.0f, 0.0f},
                                         {0.5f, 0.0f},
                                         {0.0f, 0.0f},
                                         {0.0f, GameInterface::kJokerBarHeight}});
    // As many buttons as the table has jokers, each at the middle of an equal share of the width.
    for (std::size_t index = 0; index < kJokerKinds.size(); ++index) {
        const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(kJokerCount);
        const JokerKind& kind = kJokerKinds[index];
        BuildJoker(bar, across, kind, assets.*kind.asset);
    }
}

// The win panel; its reward row is where the coin images start from.
engine::SceneObject& BuildWinPanel() {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("WinPanel", {440.0f, 520.0f}, card);
    panel.AddComponent<WinPanel>();
    const Vec2 top{0.5f, 1.0f};
    TextObject("Title", *card, At(top, {0.0f, -32.0f}, {400.0f, 60.0f}, top), "Level complete!",
               44.0f);
    engine::SceneObject& reward =
        UIObject("Reward", card, At(kCentre, {0.0f, 40.0f}, {300.0f, 96.0f}));
    AddImage(reward, SpriteNames::kReward, kWhite, false);
    TextObject("Caption", reward, Fill(), "Reward", 40.0f);

    // The button's parent carries the animation that the press stops where it stands.
    const Vec2 bottom{0.5f, 0.0f};
    engine::SceneObject& holder =
        UIObject("NextButtonHolder", card, At(bottom, {0.0f, 40.0f}, {260.0f, 110.0f}, bottom));
    holder.AddComponent<engine::Animator>();
    engine::SceneObject& next = UIObject("NextButton", &holder, Fill());
    AddButton(next, SpriteNames::kButtonNext);
    auto& nextButton = next.AddComponent<NextButton>();
    AddImage(UIObject("CoinIcon", &next, At({0.0f, 0.5f}, {48.0f, 0.0f}, {52.0f, 52.0f})),
             SpriteNames::kCoin, kWhite, false);
    nextButton.coinText = &TextObject(
        "coinText", next, {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {30.0f, 0.0f}, {-90.0f, 0.0f}}, "0",
        44.0f);
    panel.SetActive(false);
    return panel;
}

engine::SceneObject& BuildLosePanel() {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("LosePanel", {440.0f, 420.0f}, card);
    const Vec2 top{0.5f, 1.0f};
    TextObject("Title", *card, At(top, {0.0f, -32.0f}, {400.0f, 60.0f}, top), "Out of room!",
               44.0f);
    const Vec2 bottom{0.5f, 0.0f};
    engine::SceneObject& restart =
        UIObject("RestartButton", card, At(bottom, {0.0f, 40.0f}, {260.0f, 110.0f}, bottom));
    AddButton(restart, SpriteNames::kButtonRetry);
    restart.AddComponent<RestartButton>();
    TextObject("Label", restart, Fill(), "Retry", 44.0f);
    panel.SetActive(false);
    return panel;
}

// The coins gather over the win panel's reward row (same centre, see BuildWinPanel).
void BuildCoinEffect(engine::SceneObject& moneyIcon) {
    engine::SceneObject& effect =
        UIObject("UICoinEffect", nullptr, At(kCentre, {0.0f, 40.0f}, {300.0f, 96.0f}));
    auto& coins = effect.AddComponent<UICoinEffect>();
    coins.coinsAmount = GameInterface::kCoinImages;
    coins.CoinImage = moneyIcon.GetTransform();
    for (int i = 0; i < GameInterface::kCoinImages; ++i) {
        // Two staggered rows of five.
        const float x = -100.0f + 50.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 14.0f : -14.0f;
        engine::SceneObject& coin =
            UIObject("Coin" + std::to_string(i + 1), &effect,
                     At(kCentre, {x + (i < 5 ? 0.0f : 25.0f), y}, {48.0f, 48.0f}));
        AddImage(coin, SpriteNames::kCoin, kWhite, false);
        coin.GetTransform().SetLocalScale(engine::Vec3(0.0f));
    }
    engine::SceneObject& coinBg = UIObject("CoinBg", nullptr, Fill());
    coins.coinBg = coinBg.GetTransform();
}

}  // namespace

void GameInterface::Build(GameAssets& assets) {
    engine::SceneObject& root = engine::CreateObject("Canvas");
    root.AddComponent<engine::UIRect>().MakeCanvas();
    canvas = &root;
    // Child order is draw order: bars, then panels, then the flying coins on top. The win panel
    // goes over the lose panel: a level won while the lose panel is up is won.
    const Hud hud = BuildHud(assets);
    BuildJokerBar(assets);
    hud.manager->losePanel = BuildLosePanel();
    hud.manager->winPanel = BuildWinPanel();
    BuildCoinEffect(*hud.moneyIcon);
    MenuInterface::Build(assets, root);
    canvas = nullptr;
}
