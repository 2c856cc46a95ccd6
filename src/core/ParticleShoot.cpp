/*
 * Takes the effect's template from the game data and spawns it through the object pool.
 */
#include "core/ParticleShoot.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "data/GameData.h"
#include "data/ParticleSO.h"

namespace ParticleFactoryStatic {

GameManager* ParticleShoot::manager() const {
    return GameManager::Instance();
}

void ParticleShoot::SpawnParticle(ParticleType particleType, const engine::Vec3& spawnPosition,
                                  engine::Transform* parent) {
    (void)particleType;
    (void)parent;
    // Relies on the scene having a GameManager whose data is set; only the template itself may be
    // absent, and then no effect appears.
    const engine::Template* recipe = manager()->data->AllSo.ParticleSO->baggageMerge_Part;
    if (recipe != nullptr) {
        ObjectPool::SpawnObjects(*recipe, spawnPosition, engine::kIdentityRotation, PoolType::None);
    }
}

}  // namespace ParticleFactoryStatic
