// UICoinEffect: the show of a won reward — coin images fly to the HUD's coin icon, the icon pulses,
// the HUD balance counts up, and the first scene of the build is loaded — and the one place where
// the reward enters the balance.
//
// CountCoins (the next-level button, once per press), with the level just won still current:
// - adds the winMoney of that level's row (LevelManager::PlayedLevel; 0 for an empty table) to
//   GameData::totalMoney at once, so the caller's save stores it with the level advance, and
//   tells the HUD to hold that amount back (UIManager::SetUncountedMoney): the HUD keeps showing
//   the old balance until the count-up;
// - flies up to coinsAmount coin images, each time the first child of this object (0 in the
//   editor means 10; with fewer children it flies those there are): coin i grows to scale 1 from
//   0.1 i s (0.3 s, out-back), flies to CoinImage's world position from 0.1 i + 0.5 s (0.8 s,
//   in-back) turning to (0, 0, 0) (0.5 s, flash), and shrinks to 0 from 0.1 i + 1.5 s (0.3 s,
//   out-back), moved under coinBg with its world placement kept; these tweens run on game time;
// - starts CountDollars(delay, row) with delay = 0.1 s per coin flown.
// CountDollars, as a routine of this behaviour: waits `delay` s of real time; pulses
// UIManager::MoneyIcon to 1.4 and back (0.15 s from 0.2 s, flash; then 0.1 s); waits 0.5 s of real
// time; then counts the HUD from the old balance up to the new one over 1 s of game time (default
// easing), refreshing the HUD at every step and ending exactly on the balance; 2 s of real time
// after the count ends it loads scene 0, whichever scene is playing. The balance itself does not
// change during the routine, so the periodic save has nothing to catch up on.
//
// Editor-set fields are written by the scene builder only.
#pragma once

#include <cstdint>

#include "core/InstanceManager.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class UICoinEffect : public InstanceManager<UICoinEffect> {
public:
    static constexpr std::int32_t kDefaultCoinsAmount = 10;
    static constexpr float kCountUpSeconds = 1.0f;
    static constexpr float kLoadDelaySeconds = 2.0f;
    // Sounds of the show: each coin's landing a little higher than the last; the count-up's
    // ticks, one at each kCountTicks-th of the amount (at most one a frame), rising by half an
    // octave over the count.
    static constexpr float kCoinLandPitchStep = 0.03f;
    static constexpr int kCountTicks = 12;
    static constexpr float kCountTickPitchRise = 0.5f;

    // Editor-set.
    engine::Ref<engine::Transform> CoinImage;
    engine::Ref<engine::Transform> coinBg;
    std::int32_t coinsAmount = 0;

    void CountCoins();
    // The routine CountCoins starts: `level` is the index of the row whose winMoney is counted.
    engine::Routine CountDollars(float delay, std::int32_t level);

protected:
    void Start() override;

private:
    void CountUp(float amount);
};
