#include "scene/GameInterface.h"

#include <array>
#include <cstddef>
#include <string>

#include "data/GameAssets.h"
#include "data/JokerKinds.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/JokerButtonBase.h"
#include "jokers/JokerButtons.h"
#include "jokers/JokerBuyButton.h"
#include "jokers/TimeJoker.h"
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
#include "ui/ContinueButton.h"
#include "ui/FirstTimeTips.h"
#include "ui/NextButton.h"
#include "ui/RestartButton.h"
#include "ui/TimeStopBanner.h"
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
const Vec4 kSoftInk{0.42f, 0.33f, 0.26f, 1.0f};
const Vec4 kWarning{0.82f, 0.20f, 0.16f, 1.0f};
const Vec4 kLightBackdrop{0.0f, 0.0f, 0.0f, 0.3f};
const Vec4 kFrostBox{0.80f, 0.93f, 1.0f, 0.95f};
constexpr int kConfettiPieces = 24;
const std::array<Vec4, 5> kConfettiColours = {{{0.95f, 0.33f, 0.30f, 1.0f},
                                               {1.00f, 0.80f, 0.20f, 1.0f},
                                               {0.30f, 0.74f, 0.34f, 1.0f},
                                               {0.26f, 0.55f, 0.95f, 1.0f},
                                               {0.80f, 0.40f, 0.90f, 1.0f}}};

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

    // Coin box, then level box, from the left edge: seven digits fit the coin box in full; the
    // top-right corner stays free for the settings and pause buttons.
    engine::SceneObject& moneyBox = UIObject(
        "MoneyBox", &bar, At({0.0f, 1.0f}, {16.0f, -18.0f}, {214.0f, 60.0f}, {0.0f, 1.0f}));
    AddImage(moneyBox, SpriteNames::kBox, kCard, true);
    engine::SceneObject& icon =
        UIObject("MoneyIcon", &moneyBox, At({0.0f, 0.5f}, {32.0f, 0.0f}, {52.0f, 52.0f}));
    AddImage(icon, SpriteNames::kCoin, kWhite, false);
    manager.MoneyIcon = icon;
    manager.totalMoney =
        &AddLabel(UIObject("MoneyText", &moneyBox,
                           {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {34.0f, 0.0f}, {-76.0f, 0.0f}}),
                  "0", 30.0f, kInk, engine::Label::Alignment::Left);

    engine::SceneObject& levelBox = UIObject(
        "LevelBox", &bar, At({0.0f, 1.0f}, {242.0f, -18.0f}, {136.0f, 60.0f}, {0.0f, 1.0f}));
    AddImage(levelBox, SpriteNames::kBox, kCard, true);
    manager.levelCount = &TextObject("LevelText", levelBox, Fill(), "Lvl.1", 32.0f);

    // How many customers are still to come, just under the bar; it takes no press.
    engine::SceneObject& progress =
        UIObject("Progress", &hud,
                 At(top, {0.0f, -GameInterface::kTopBarHeight - 8.0f}, {170.0f, 40.0f}, top));
    AddImage(progress, SpriteNames::kBox, kCard, false);
    manager.progressText = &TextObject("ProgressText", progress, Fill(), "", 26.0f);

    Hud result;
    result.manager = &manager;
    result.moneyIcon = &icon;
    return result;
}

// One joker button with its badges and its buy panel, `across` the bar (0 left, 1 right).
JokerButtonBase& BuildJoker(engine::SceneObject& bar, float across, const JokerKind& kind,
                            JokerDataSO& data) {
    const float size = GameInterface::kJokerButtonSize;
    const std::string name(kind.name);
    const std::string icon(kind.icon);
    engine::SceneObject& object =
        UIObject(name + "Joker", &bar, At({across, 0.5f}, {0.0f, 0.0f}, {size, size}));
    AddButton(object, icon);
    JokerButtonBase& joker = AddJokerButton(kind.id, object);
    joker.JokerDataSO = &data;

    // The badges never block: a press on them is a press on the joker button.
    // Wide enough for "99+", the most a badge shows.
    const Place corner = At({1.0f, 1.0f}, {-12.0f, -12.0f}, {46.0f, 46.0f});
    engine::SceneObject& count = UIObject("Corner_Count", &object, corner);
    AddImage(count, SpriteNames::kBadge, kWhite, false);
    joker.Corner_Count = &AddLabel(count, "0", 20.0f);
    engine::SceneObject& add = UIObject("Corner_Count_Add", &object, corner);
    AddImage(add, SpriteNames::kBadgeAdd, kWhite, false);
    AddLabel(add, "+", 30.0f);

    // Made as a root, after the bars, so it is drawn over them.
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel(name + "JokerBuyPanel", {420.0f, 460.0f}, card);
    const Vec2 top{0.5f, 1.0f};
    TextObject("Title", *card, At(top, {0.0f, -24.0f}, {340.0f, 52.0f}, top),
               std::string(kind.title), 36.0f);
    TextObject("Explanation", *card, At(top, {0.0f, -84.0f}, {390.0f, 30.0f}, top),
               std::string(kind.explanation), 21.0f, kSoftInk);
    AddImage(UIObject("Icon", card, At(kCentre, {0.0f, 40.0f}, {112.0f, 112.0f})), icon, kWhite,
             false);
    TextObject("Amount", *card, At(kCentre, {0.0f, -46.0f}, {200.0f, 40.0f}), "x3", 30.0f);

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
    engine::Label& tooLow =
        TextObject("NotEnoughCoins", *card, At(bottom, {0.0f, 124.0f}, {300.0f, 30.0f}, bottom),
                   "Not enough coins", 24.0f, kWarning);
    buyButton.notEnoughCoins = tooLow.Object();
    tooLow.Object().SetActive(false);

    engine::SceneObject& close =
        UIObject("CloseButton", card, At({1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 64.0f}));
    AddButton(close, SpriteNames::kButtonClose);
    close.AddComponent<ClosePanelButton>().panel = panel;
    TextObject("Cross", close, Fill(), "X", 34.0f);

    joker.buyJokerPanel = panel;
    joker.Corner_Count_Add = add;
    panel.SetActive(false);
    return joker;
}

// Builds the joker bar; returns its buttons in the joker table's order.
std::array<JokerButtonBase*, kJokerCount> BuildJokerBar(GameAssets& assets) {
    engine::SceneObject& bar = UIObject("JokerBar", nullptr,
                                        {{0.0f, 0.0f},
                                         {1.0f, 0.0f},
                                         {0.5f, 0.0f},
                                         {0.0f, 0.0f},
                                         {0.0f, GameInterface::kJokerBarHeight}});
    // As many buttons as the table has jokers, each at the middle of an equal share of the width.
    std::array<JokerButtonBase*, kJokerCount> buttons{};
    for (std::size_t index = 0; index < kJokerKinds.size(); ++index) {
        const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(kJokerCount);
        const JokerKind& kind = kJokerKinds[index];
        buttons[index] = &BuildJoker(bar, across, kind, assets.*kind.asset);
    }
    return buttons;
}

// The win panel; its reward row is where the coin images start from.
engine::SceneObject& BuildWinPanel(GameInterface::Buttons& built) {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("WinPanel", {440.0f, 520.0f}, card);
    auto& win = panel.AddComponent<WinPanel>();
    win.card = card->GetTransform();
    win.backdrop = panel.GetComponent<engine::Image>();
    const Vec2 top{0.5f, 1.0f};
    // The celebration bursts out from behind the title: drawn before the rest of the card.
    engine::SceneObject& burst =
        UIObject("Confetti", card, At(top, {0.0f, -58.0f}, {10.0f, 10.0f}));
    for (int i = 0; i < kConfettiPieces; ++i) {
        engine::SceneObject& piece =
            UIObject("Piece" + std::to_string(i + 1), &burst,
                     At(kCentre, {0.0f, 0.0f}, i % 3 == 0 ? Vec2(14.0f) : Vec2(18.0f, 9.0f)));
        AddImage(piece, i % 3 == 0 ? SpriteNames::kStar : "",
                 kConfettiColours[static_cast<std::size_t>(i) % kConfettiColours.size()], false);
        piece.GetTransform().SetLocalScale(engine::Vec3(0.0f));
        win.confetti.emplace_back(piece.GetTransform());
    }

    win.title = &TextObject("Title", *card, At(top, {0.0f, -30.0f}, {420.0f, 56.0f}, top),
                            "Level complete!", 36.0f);
    win.servedText = &TextObject("Served", *card, At(top, {0.0f, -92.0f}, {400.0f, 34.0f}, top), "",
                                 26.0f, kSoftInk);

    TextObject("Caption", *card, At(kCentre, {0.0f, 100.0f}, {300.0f, 30.0f}), "Reward", 24.0f,
               kSoftInk);
    // The reward: a coin and the amount, where the coin show starts from.
    engine::SceneObject& reward =
        UIObject("Reward", card, At(kCentre, {0.0f, 40.0f}, {300.0f, 96.0f}));
    AddImage(UIObject("CoinIcon", &reward, At(kCentre, {-60.0f, 0.0f}, {76.0f, 76.0f})),
             SpriteNames::kCoin, kWhite, false);
    engine::Label& amount =
        AddLabel(UIObject("coinText", &reward, At(kCentre, {50.0f, 0.0f}, {150.0f, 80.0f})), "0",
                 56.0f, kInk, engine::Label::Alignment::Left);

    // The button's parent carries the animation that the press stops where it stands.
    const Vec2 bottom{0.5f, 0.0f};
    engine::SceneObject& holder =
        UIObject("NextButtonHolder", card, At(bottom, {0.0f, 40.0f}, {260.0f, 110.0f}, bottom));
    holder.AddComponent<engine::Animator>();
    engine::SceneObject& next = UIObject("NextButton", &holder, Fill());
    AddButton(next, SpriteNames::kButtonNext);
    auto& nextButton = next.AddComponent<NextButton>();
    built.next = &nextButton;
    nextButton.coinText = &amount;
    TextObject("Label", next, Fill(), "Next", 48.0f, kWhite);
    panel.SetActive(false);
    return panel;
}

// The lose panel stands above the slot bar, whose full places stay in sight below it, over a
// lighter backdrop.
engine::SceneObject& BuildLosePanel(BaggageBackBand* backJoker, GameInterface::Buttons& built) {
    engine::SceneObject* card = nullptr;
    engine::SceneObject& panel = Panel("LosePanel", {440.0f, 360.0f}, card);
    panel.GetComponent<engine::Image>()->color = kLightBackdrop;
    card->GetComponent<engine::UIRect>()->SetAnchoredPosition({0.0f, 150.0f});
    const Vec2 top{0.5f, 1.0f};
    TextObject("Title", *card, At(top, {0.0f, -30.0f}, {400.0f, 60.0f}, top), "No room left!",
               44.0f);
    TextObject("Why", *card, At(top, {0.0f, -96.0f}, {400.0f, 32.0f}, top),
               "The bar is full and nothing matches.", 22.0f, kSoftInk);
    TextObject("Offer", *card, At(top, {0.0f, -132.0f}, {400.0f, 32.0f}, top),
               "Send it back to the belt and go on?", 22.0f, kSoftInk);

    const Vec2 bottom{0.5f, 0.0f};
    engine::SceneObject& go =
        UIObject("ContinueButton", card, At(bottom, {-102.0f, 36.0f}, {196.0f, 110.0f}, bottom));
    AddButton(go, SpriteNames::kButtonNext);
    auto& continueButton = go.AddComponent<ContinueButton>();
    continueButton.backJoker = backJoker;
    continueButton.losePanel = panel;
    TextObject("Label", go, At(top, {0.0f, -16.0f}, {190.0f, 44.0f}, top), "Continue", 34.0f,
               kWhite);
    // What it spends: a back-to-belt joker, the icon beside its stock or its price.
    AddImage(UIObject("JokerIcon", &go, At(bottom, {-44.0f, 14.0f}, {34.0f, 34.0f}, bottom)),
             std::string(JokerKindOf(JokerId::Back).icon), kWhite, false);
    continueButton.costText =
        &AddLabel(UIObject("Cost", &go, At(bottom, {30.0f, 16.0f}, {110.0f, 32.0f}, bottom)), "",
                  24.0f, kWhite, engine::Label::Alignment::Left);

    engine::SceneObject& restart =
        UIObject("RestartButton", card, At(bottom, {102.0f, 36.0f}, {196.0f, 110.0f}, bottom));
    AddButton(restart, SpriteNames::kButtonRetry);
    built.restart = &restart.AddComponent<RestartButton>();
    TextObject("Label", restart, Fill(), "Retry", 40.0f, kWhite);
    panel.SetActive(false);
    return panel;
}

// The time stop's banner over the belt, the first-time tips under the top bar and the hand;
// none of them takes a press.
void BuildPlayTips(GameAssets& assets, TimeJoker* timeJoker) {
    // The banner's behaviour stands on an always-active object above it, since it shows and hides
    // the banner.
    engine::SceneObject& clock = UIObject("TimeStop", nullptr, Fill());
    engine::SceneObject& stop =
        UIObject("Banner", &clock, At(kCentre, {0.0f, 20.0f}, {300.0f, 58.0f}));
    AddImage(stop, SpriteNames::kBox, kFrostBox, false);
    auto& banner = clock.AddComponent<TimeStopBanner>();
    banner.timeJoker = timeJoker;
    banner.banner = stop;
    banner.secondsText = &TextObject("Seconds", stop, Fill(), "", 28.0f, kInk);
    stop.SetActive(false);

    engine::SceneObject& holder = UIObject("Tips", nullptr, Fill());
    auto& tips = holder.AddComponent<FirstTimeTips>();
    tips.data = &assets.gameData;
    tips.tips = &assets.tips;
    const Vec2 top{0.5f, 1.0f};
    engine::SceneObject& box =
        UIObject("TipBox", &holder,
                 At(top, {0.0f, -GameInterface::kTopBarHeight - 58.0f}, {500.0f, 84.0f}, top));
    AddImage(box, SpriteNames::kBox, kCard, false);
    tips.tipBox = box;
    tips.tipTitle =
        &TextObject("TipTitle", box, At(top, {0.0f, -8.0f}, {480.0f, 32.0f}, top), "", 26.0f);
    tips.tipText =
        &TextObject("TipText", box, At({0.5f, 0.0f}, {0.0f, 10.0f}, {480.0f, 30.0f}, {0.5f, 0.0f}),
                    "", 22.0f, kSoftInk);
    engine::SceneObject& ring = UIObject("UnlockRing", &holder, At(kCentre, {}, {84.0f, 84.0f}));
    AddImage(ring, SpriteNames::kRing, kWhite, false);
    tips.unlockRing = ring.GetTransform();
    // The fingertip is the rectangle's top edge.
    engine::SceneObject& hand =
        UIObject("Hand", &holder, At(kCentre, {}, {64.0f, 84.0f}, {0.5f, 1.0f}));
    AddImage(hand, SpriteNames::kHand, kWhite, false);
    tips.hand = hand.GetTransform();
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

GameInterface::Buttons GameInterface::built_;

void GameInterface::Build(GameAssets& assets) {
    built_ = {};
    engine::SceneObject& root = engine::CreateObject("Canvas");
    root.AddComponent<engine::UIRect>().MakeCanvas();
    canvas = &root;
    // Child order is draw order: bars, then panels, then the flying coins on top. The win panel
    // goes over the lose panel: a level won while the lose panel is up is won.
    const Hud hud = BuildHud(assets);
    const auto jokers = BuildJokerBar(assets);
    for (std::size_t index = 0; index < jokers.size(); ++index) {
        built_.jokers[index] = jokers[index];
    }
    BuildPlayTips(assets,
                  dynamic_cast<TimeJoker*>(jokers[static_cast<std::size_t>(JokerId::Time)]));
    hud.manager->losePanel = BuildLosePanel(
        dynamic_cast<BaggageBackBand*>(jokers[static_cast<std::size_t>(JokerId::Back)]), built_);
    hud.manager->winPanel = BuildWinPanel(built_);
    BuildCoinEffect(*hud.moneyIcon);
    MenuInterface::Build(assets, root);
    canvas = nullptr;
}
