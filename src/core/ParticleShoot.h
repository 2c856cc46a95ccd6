// ParticleShoot: spawns the merge effect, always at the scene root with the identity rotation; the
// kind and the parent it is given are not used. The effect's template decides how long it lives.
#pragma once

#include "core/ParticleProperties.h"

class GameManager;

namespace ParticleFactoryStatic {

class ParticleShoot : public ParticleProperties {
public:
    void SpawnParticle(ParticleType particleType, const engine::Vec3& spawnPosition,
                       engine::Transform* parent) override;

private:
    GameManager* manager() const;
};

}  // namespace ParticleFactoryStatic
