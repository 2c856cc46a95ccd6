#include "ui/UICoinEffect.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SoundCue.h"
#include "data/GameData.h"
#include "data/LevelDataSO.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

namespace {

// The winMoney of row `level`, 0 when the table has no such row.
float RewardOf(const GameData& data, std::int32_t level) {
    const LevelDataSO* table = data.AllSo.LevelDataSO;
    if (table == nullptr || level < 0 || level >= static_cast<std::int32_t>(table->Levels.size())) {
        return 0.0f;
    }
    return static_cast<float>(table->Levels[static_cast<std::size_t>(level)].winMoney);
}

}  // namespace

void UICoinEffect::Start() {
    if (coinsAmount == 0) {
        coinsAmount = kDefaultCoinsAmount;
    }
}

void UICoinEffect::CountCoins() {
    GameData& data = *GameManager::Instance()->data;
    const std::int32_t level = LevelManager::PlayedLevel(data) - 1;

    // Paid now, so that the save of the level advance stores it; the HUD shows it only as the
    // count-up runs.
    const float reward = RewardOf(data, level);
    data.totalMoney += reward;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetUncountedMoney(ui->UncountedMoney() + reward);
    }

    const engine::Vec3 target = CoinImage ? CoinImage->Position() : GetTransform().Position();
    float delay = 0.0f;
    for (std::int32_t i = 0; i < coinsAmount && GetTransform().ChildCount() > 0; ++i) {
        engine::Transform& coin = *GetTransform().GetChild(0);
        engine::Tween::Scale(coin, 1.0f, 0.3f).SetDelay(delay).SetEase(engine::Ease::OutBack);
        // Each coin lands a step higher than the one before it.
        const float pitch = 1.0f + kCoinLandPitchStep * static_cast<float>(i);
        engine::Tween::Move(coin, target, 0.8f)
            .SetDelay(delay + 0.5f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([pitch] { SoundCue::Play(Sound::CoinLand, 1.0f, pitch); });
        engine::Tween::Rotate(coin, engine::Vec3(0.0f), 0.5f, engine::RotateMode::Shortest)
            .SetDelay(delay + 0.5f)
            .SetEase(engine::Ease::Flash);
        engine::Tween::Scale(coin, 0.0f, 0.3f)
            .SetDelay(delay + 1.5f)
            .SetEase(engine::Ease::OutBack);
        // Out from under this object, so the next pass takes the next coin.
        coin.SetParent(coinBg.Get(), true);
        delay += 0.1f;
    }
    StartRoutine(CountDollars(delay, level));
}

engine::Routine UICoinEffect::CountDollars(float delay, std::int32_t level) {
    return engine::Routine()
        .Wait(delay, engine::Clock::Real)
        .Do([] {
            UIManager* ui = UIManager::Instance();
            if (ui == nullptr || !ui->MoneyIcon) {
                return;
            }
            engine::Transform& icon = ui->MoneyIcon->GetTransform();
            engine::Ref<engine::Transform> iconRef(icon);
            engine::Tween::Scale(icon, engine::Vec3(1.4f), 0.15f)
                .SetDelay(0.2f)
                .SetEase(engine::Ease::Flash)
                .OnComplete([iconRef] {
                    if (engine::Transform* back = iconRef.Get()) {
                        engine::Tween::Scale(*back, engine::Vec3(1.0f), 0.1f);
                    }
                });
        })
        .Wait(0.5f, engine::Clock::Real)
        .Do([this, level] { CountUp(RewardOf(*GameManager::Instance()->data, level)); });
}

void UICoinEffect::CountUp(float amount) {
    // The balance already holds the reward; the count runs down the part the HUD holds back,
    // which shows as the balance counting up from the old value to the new one.
    // The count ticks at each kCountTicks-th of the amount, rising as it goes; a frame that passes
    // several marks (a count at a fast time scale) ticks once, at the last of them.
    int ticked = 0;
    engine::Tween::Value(amount, 0.0f, kCountUpSeconds, [amount, ticked](float uncounted) mutable {
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetUncountedMoney(uncounted);
            ui->UpdateText();
        }
        const float counted = amount > 0.0f ? 1.0f - uncounted / amount : 1.0f;
        const int due = std::min(kCountTicks, static_cast<int>(counted * kCountTicks + 1e-3f));
        if (due > ticked) {
            ticked = due;
            SoundCue::Play(Sound::CountTick, 1.0f,
                           1.0f + kCountTickPitchRise * static_cast<float>(ticked) / kCountTicks);
        }
    }).OnComplete([] {
        engine::Tween::DelayedCall(kLoadDelaySeconds, [] {
            engine::Engine::Current().LoadScene(0);
        }).SetRealTime();
    });
}
