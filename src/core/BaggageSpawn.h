// BaggageSpawn: makes the food item of a kind from the item catalogue, through the object pool.
// The catalogue is read afresh on every spawn, under the kind's name.
#pragma once

#include "core/BaggageProperties.h"

class GameManager;

namespace BaggageFactoryStatic {

class BaggageSpawn : public BaggageProperties {
public:
    void SpawnBaggage(BaggageType baggageType, const engine::Vec3& spawnPosition,
                      const engine::Quat& Rotation, const std::vector<void*>& data) override;

private:
    GameManager* manager() const;
};

}  // namespace BaggageFactoryStatic
