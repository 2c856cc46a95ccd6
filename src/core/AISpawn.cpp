/*
 * Finds the kind's recipe in the customer catalogue, has the pool make the object and leaves it in
 * the base class, where the factory collects it.
 */
#include "core/AISpawn.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "data/AISO.h"
#include "data/GameData.h"

namespace AIFactoryStatic {

GameManager* AISpawn::manager() const {
    return GameManager::Instance();
}

// The GameManager, its data and the catalogue must be in place before the first spawn.
void AISpawn::SpawnAI(BaggageType baggageType, const engine::Vec3& spawnPosition,
                      const engine::Quat& Rotation, const std::vector<void*>& data) {
    (void)data;
    // The catalogue is read afresh on every spawn, under the kind's name.
    const engine::Template* recipe = manager()->data->AllSo.AISO->ForKind(baggageType);
    // A kind without a recipe stores null, which the factory passes on as an empty product.
    SetFactoryProduct(recipe != nullptr ? ObjectPool::SpawnObjects(*recipe, spawnPosition, Rotation,
                                                                   PoolType::None)
                                        : nullptr);
}

}  // namespace AIFactoryStatic
