// AISpawn: makes the customer who wants a kind from the customer catalogue, through the object
// pool. The catalogue is read afresh on every spawn, under the kind's name.
#pragma once

#include "core/AIProperties.h"

class GameManager;

namespace AIFactoryStatic {

class AISpawn : public AIProperties {
public:
    void SpawnAI(BaggageType baggageType, const engine::Vec3& spawnPosition,
                 const engine::Quat& Rotation, const std::vector<void*>& data) override;

private:
    GameManager* manager() const;
};

}  // namespace AIFactoryStatic
