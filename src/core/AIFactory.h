// AIFactory: turns a food kind into a new customer who wants it, through an AISpawn.
// BaggageType::None (and any value outside the food-kind table) has no entry: nothing is spawned.
#pragma once

#include <memory>

#include "core/AIProperties.h"
#include "core/KindFactoryTable.h"

namespace AIFactoryStatic {

class AIFactory {
public:
    static const KindFactoryTable<AIProperties> baggageFactories;

    // The spawner, or nullptr for a kind without an entry; factoryProduct receives the new customer
    // or nullptr.
    static std::unique_ptr<AIProperties> SpawnAI(BaggageType baggageType,
                                                 const engine::Vec3& spawnPosition,
                                                 const engine::Quat& Rotation,
                                                 engine::Ref<engine::SceneObject>& factoryProduct);
};

}  // namespace AIFactoryStatic
