/*
 * Looks the kind up in a table of spawner makers, runs one fresh spawner and hands back both it
 * and its customer.
 */
#include "core/AIFactory.h"

#include "core/AISpawn.h"

namespace AIFactoryStatic {
const KindFactoryTable<AIProperties> AIFactory::baggageFactories =
    MakeKindFactoryTable<AIProperties, AISpawn>();

std::unique_ptr<AIProperties> AIFactory::SpawnAI(BaggageType baggageType,
                                                 const engine::Vec3& spawnPosition,
                                                 const engine::Quat& Rotation,
                                                 engine::Ref<engine::SceneObject>& factoryProduct) {
    const auto entry = baggageFactories.find(baggageType);
    if (entry == baggageFactories.end()) {
        // Clears whatever the caller's reference held, so an earlier customer is not taken for the
        // new one.
        factoryProduct = nullptr;
        return nullptr;
    }
    std::unique_ptr<AIProperties> spawner = entry->second();
    spawner->SpawnAI(baggageType, spawnPosition, Rotation, {});
    // May be empty even though a spawner is returned, so test factoryProduct to learn whether a
    // customer was made.
    factoryProduct = spawner->FactoryProduct();
    return spawner;
}

}  // namespace AIFactoryStatic
