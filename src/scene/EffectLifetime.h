// EffectLifetime: gives a short-lived effect object its life and then hands it back to the object
// pool, where the next spawn of the same effect takes it up again.
//
// What it promises:
// - Each time the effect is enabled (a new spawn or a reuse from the pool) it lives `lifetime`
//   seconds of game time and is then returned to the pool (deactivated, kept for reuse).
// - Nothing else ever removes an effect: the merge effect's spawner never keeps its object.
#pragma once

#include "platform/Behaviour.h"

class EffectLifetime : public engine::Behaviour {
public:
    // Editor-set, game seconds.
    float lifetime = 1.0f;

    void Expire();

protected:
    void OnEnable() override;
};
