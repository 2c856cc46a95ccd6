/*
 * Looks the kind up in a constant table of creators, makes a fresh spawner and runs it before
 * handing it back, so the effect has already been requested when the caller receives the spawner.
 */
#include "core/ParticleFactory.h"

#include "core/ParticleShoot.h"

namespace ParticleFactoryStatic {

const std::map<ParticleType, ParticleFactory::Creator> ParticleFactory::particleFactories = {
    {ParticleType::BaggageMerge, [] { return std::make_unique<ParticleShoot>(); }},
};

std::unique_ptr<ParticleProperties> ParticleFactory::SpawnParticle(
    ParticleType particleType, const engine::Vec3& spawnPosition, engine::Transform* parent) {
    const auto entry = particleFactories.find(particleType);
    // Tested before the creator is called, so an unlisted kind spawns nothing.
    if (entry == particleFactories.end()) {
        return nullptr;
    }
    std::unique_ptr<ParticleProperties> spawner = entry->second();
    spawner->SpawnParticle(particleType, spawnPosition, parent);
    return spawner;
}

}  // namespace ParticleFactoryStatic
