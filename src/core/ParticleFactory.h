// ParticleFactory: spawns a particle effect of a kind through a ParticleShoot. The effect's object
// is not handed back.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/ParticleProperties.h"

namespace ParticleFactoryStatic {

class ParticleFactory {
public:
    using Creator = std::function<std::unique_ptr<ParticleProperties>()>;
    static const std::map<ParticleType, Creator> particleFactories;

    // The spawner, or nullptr for a kind without an entry.
    static std::unique_ptr<ParticleProperties> SpawnParticle(ParticleType particleType,
                                                             const engine::Vec3& spawnPosition,
                                                             engine::Transform* parent);
};

}  // namespace ParticleFactoryStatic
