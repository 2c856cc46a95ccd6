// ParticleProperties: base of the spawners that make a particle effect. A plain short-lived object.
#pragma once

#include "core/ParticleType.h"
#include "platform/MathTypes.h"
#include "platform/SceneMemory.h"
#include "platform/Transform.h"

class ParticleProperties : public engine::InSceneMemory {
public:
    ParticleProperties() = default;
    ParticleProperties(const ParticleProperties&) = delete;
    ParticleProperties& operator=(const ParticleProperties&) = delete;
    virtual ~ParticleProperties() = default;

    virtual void SpawnParticle(ParticleType particleType, const engine::Vec3& spawnPosition,
                               engine::Transform* parent) = 0;
};
