// EarnCoin: a coin of the 3D scene that, on GetDiamond, hops aside, jumps to the coin icon and
// vanishes. Decoration only: it never changes the balance.
//
// GetDiamond: reads at once the world position of the main camera's second child (the icon's
// spot in the world; the camera's own position when it has fewer children, the coin's own when
// there is no main camera); hops to its position + (rx, 0, rz), rx in [-1.5, 1.5], rz in [0.1, 1]
// (power 3, 1 s, applied as a local position); then shrinks to 0.4 (0.5 s from 0.2 s, in-cubic)
// while jumping to the icon spot (power 1, 0.7 s, in-cubic); there it pulses UIManager::MoneyIcon
// to 1.4 and back (0.1 s each, flash then default) when the HUD has one, and destroys its own
// object. All on game time. Nothing in the game calls it; the scene may bind it.
#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

class EarnCoin : public engine::Behaviour {
public:
    void GetDiamond();

private:
    void FlyToIcon(engine::Vec3 iconPos);
};
