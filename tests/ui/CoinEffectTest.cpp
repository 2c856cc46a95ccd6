#include <algorithm>
#include <cmath>
#include <string>

#include "UIScene.h"
#include "core/EventManager.h"
#include "core/SoundCue.h"
#include "platform/input/Camera.h"
#include "ui/EarnCoin.h"
#include "ui/UICoinEffect.h"

namespace {

// Counts the coin show's sound cues while it exists.
struct ShowSounds {
    ShowSounds() { EventManager::AddHandler(GameEvent::OnPlaySoundVolume, this, &ShowSounds::Cue); }
    ~ShowSounds() {
        EventManager::RemoveHandler(GameEvent::OnPlaySoundVolume, this, &ShowSounds::Cue);
    }
    ShowSounds(const ShowSounds&) = delete;
    ShowSounds& operator=(const ShowSounds&) = delete;
    void Cue(void* cue) {
        const auto& asked = *static_cast<const SoundCue*>(cue);
        landings += asked.sound == Sound::CoinLand ? 1 : 0;
        ticks += asked.sound == Sound::CountTick ? 1 : 0;
    }
    int landings = 0;
    int ticks = 0;
};

struct CountCase {
    const char* name;
    float timeScale;
    int coinImages;
    int coinsAmount;
    int flown;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinCountTest : public UISceneFixture, public ::testing::WithParamInterface<CountCase> {};

// From scene 1, a balance of 40 and a reward of 25: coins fly, the HUD counts 40 up to 65 over
// 1 s of game time after the real-time waits, and 2 s of real time later scene 0 is loaded.
TEST_P(CoinCountTest, TheHudCountsUpFromTheOldBalanceAndTheFirstSceneLoadsTwoRealSecondsLater) {
    const CountCase& c = GetParam();
    coinImages = c.coinImages;
    coinsAmount = c.coinsAmount;
    SetTable({25, 5});
    Load(1);
    Run(1.5f);  // the scene's fast first second is over
    engine->SetTimeScale(c.timeScale);
    Run(0.5f);  // a few refreshes of the HUD at this scale
    ASSERT_EQ(MoneyShown(), "40");

    const ShowSounds sounds;
    WinAndPressNext();
    const double pressed = engine->RealTime();
    EXPECT_EQ(coinBg->ChildCount(), c.flown);
    EXPECT_EQ(effect->GetTransform().ChildCount(), c.coinImages - c.flown);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 65.0f) << "paid at the press";

    const float delay = 0.1f * static_cast<float>(c.flown);
    std::vector<std::string> shown{MoneyShown()};
    double countStarted = -1.0;
    double countEnded = -1.0;
    float iconPeak = 0.0f;
    bool coinsLanded = false;
    const engine::Vec3 iconAt = icon->GetTransform().Position();
    const engine::Ref<engine::Transform> bg = coinBg;
    while (builds == 1 && engine->RealTime() - pressed < 10.0) {
        // The coins' last state before the scene goes.
        coinsLanded = bg->ChildCount() == c.flown;
        for (engine::Transform* coin : bg->Children()) {
            coinsLanded = coinsLanded && glm::length(coin->Position() - iconAt) < 1e-3f &&
                          coin->LocalScale().x == 0.0f;
        }
        Step();
        if (builds > 1) {
            break;
        }
        iconPeak = std::max(iconPeak, icon->GetTransform().LocalScale().x);
        if (MoneyShown() != shown.back()) {
            shown.push_back(MoneyShown());
            if (countStarted < 0.0) {
                countStarted = engine->RealTime();
            }
        }
        // The label may round up to the new balance a little before the count has ended.
        if (countStarted >= 0.0 && countEnded < 0.0 && ui->UncountedMoney() == 0.0f) {
            countEnded = engine->RealTime();
        }
    }
    ASSERT_EQ(builds, 2);
    EXPECT_EQ(engine->ActiveSceneIndex(), 0) << "the first scene, whichever was playing";

    // Every value from the old balance to the new one, each shown rounded, never going back.
    EXPECT_EQ(shown.front(), "40");
    EXPECT_EQ(shown.back(), "65");
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
    }
    EXPECT_GE(shown.size(), c.timeScale == 1.0f ? 20u : 3u);

    // Real-time waits: the coins' start delays, then 0.5 s; the count-up 1 s of game time.
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(countStarted - pressed, delay + 0.5f, 2.5 * frame);
    EXPECT_NEAR(countEnded - countStarted, 1.0 / c.timeScale, 2.5 * frame);
    EXPECT_NEAR(lastBuildRealTime - countEnded, 2.0, 2.5 * frame);

    EXPECT_NEAR(iconPeak, 1.4f, 1e-3f) << "the coin icon pulsed";
    EXPECT_TRUE(coinsLanded) << "every coin flew to the icon and shrank away";
    EXPECT_EQ(sounds.landings, c.flown) << "each coin is heard landing";
    // At one frame per tick at most: a count of three frames (20 times fast) ticks three times.
    EXPECT_EQ(sounds.ticks, c.timeScale == 1.0f ? UICoinEffect::kCountTicks : 3);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 65.0f) << "paid once";
    EXPECT_FLOAT_EQ(LoadedFromDisk().totalMoney, 65.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoinCountTest,
                         ::testing::Values(CountCase{"ThreeCoins", 1.0f, 3, 3, 3},
                                           CountCase{"ThreeCoinsFast", 20.0f, 3, 3, 3},
                                           CountCase{"UnsetAmountFliesTen", 1.0f, 12, 0, 10},
                                           CountCase{"UnsetAmountFliesTenFast", 20.0f, 12, 0, 10},
                                           CountCase{"FewerImagesThanTheAmount", 1.0f, 3, 5, 3}),
                         [](const ::testing::TestParamInfo<CountCase>& param) {
                             return std::string(param.param.name);
                         });

using EarnCoinTest = UISceneFixture;

// Where its object stood when it was destroyed.
struct DestroyProbe : engine::Behaviour {
    void OnDestroy() override { *at = GetTransform().Position(); }
    engine::Vec3* at = nullptr;
};

TEST_F(EarnCoinTest, ACoinOfTheSceneJumpsToTheIconSpotAndVanishesWithoutPaying) {
    Load();
    Run(1.5f);
    engine::SceneObject& camera = engine::CreateObject("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.GetTransform().SetPosition(engine::Vec3(0.0f, 10.0f, -8.0f));
    camera.AddComponent<engine::Camera>();
    for (const engine::Vec3& local : {engine::Vec3(0.0f), engine::Vec3(-2.0f, 1.5f, 3.0f)}) {
        engine::CreateObject("CameraChild").GetTransform().SetParent(&camera.GetTransform(), false);
        camera.GetTransform()
            .GetChild(camera.GetTransform().ChildCount() - 1)
            ->SetLocalPosition(local);
    }
    const engine::Vec3 spot = camera.GetTransform().GetChild(1)->Position();

    engine::SceneObject& coinObject = engine::CreateObject("Coin");
    coinObject.GetTransform().SetPosition(engine::Vec3(1.0f, 0.5f, 2.0f));
    EarnCoin& coin = coinObject.AddComponent<EarnCoin>();
    engine::Vec3 gone(-100.0f);
    coinObject.AddComponent<DestroyProbe>().at = &gone;
    const engine::Ref<engine::SceneObject> alive = coinObject;
    coin.GetDiamond();

    float iconPeak = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        iconPeak = std::max(iconPeak, icon->GetTransform().LocalScale().x);
    }
    EXPECT_EQ(alive, nullptr);
    EXPECT_LT(glm::length(gone - spot), 1e-3f) << "destroyed where it landed";
    EXPECT_NEAR(iconPeak, 1.4f, 1e-3f);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(assets->gameData.totalMoney, 40.0f);
}

}  // namespace
