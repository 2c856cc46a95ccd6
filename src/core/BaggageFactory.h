// BaggageFactory: turns a food kind into a new item on the scene, through a BaggageSpawn.
// BaggageType::None (and any value outside the food-kind table) has no entry: nothing is spawned.
#pragma once

#include <memory>

#include "core/BaggageProperties.h"
#include "core/KindFactoryTable.h"

namespace BaggageFactoryStatic {

class BaggageFactory {
public:
    static const KindFactoryTable<BaggageProperties> baggageFactories;

    // The spawner, or nullptr for a kind without an entry; factoryProduct receives the new item or
    // nullptr.
    static std::unique_ptr<BaggageProperties> SpawnBaggage(
        BaggageType baggageType, const engine::Vec3& spawnPosition, const engine::Quat& Rotation,
        engine::Ref<engine::SceneObject>& factoryProduct);
};

}  // namespace BaggageFactoryStatic
