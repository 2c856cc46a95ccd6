/*
 * Picks a spawner maker by kind, lets a new spawner make the item and returns the spawner along
 * with it.
 */
#include "core/BaggageFactory.h"

#include "core/BaggageSpawn.h"

namespace BaggageFactoryStatic {
const KindFactoryTable<BaggageProperties> BaggageFactory::baggageFactories =
    MakeKindFactoryTable<BaggageProperties, BaggageSpawn>();

std::unique_ptr<BaggageProperties> BaggageFactory::SpawnBaggage(
    BaggageType baggageType, const engine::Vec3& spawnPosition, const engine::Quat& Rotation,
    engine::Ref<engine::SceneObject>& factoryProduct) {
    const auto entry = baggageFactories.find(baggageType);
    if (entry == baggageFactories.end()) {
        // Emptied here too, so the caller never keeps an item from an earlier call.
        factoryProduct = nullptr;
        return nullptr;
    }
    // A new spawner for each call, so the product it carries belongs to this spawn alone.
    std::unique_ptr<BaggageProperties> spawner = entry->second();
    spawner->SpawnBaggage(baggageType, spawnPosition, Rotation, {});
    factoryProduct = spawner->FactoryProduct();
    return spawner;
}

}  // namespace BaggageFactoryStatic
