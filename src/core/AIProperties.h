// AIProperties: base of the spawners that make the customer who wants a kind. A spawner is a
// short-lived plain object made for one spawn (never attached to a scene object); it carries the
// made object back.
#pragma once

#include <vector>

#include "data/BaggageType.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class AIProperties : public engine::Behaviour {
public:
    engine::SceneObject* FactoryProduct() const { return factoryProduct.Get(); }
    void SetFactoryProduct(engine::SceneObject* product) { factoryProduct = product; }

    virtual void SpawnAI(BaggageType baggageType, const engine::Vec3& spawnPosition,
                         const engine::Quat& Rotation, const std::vector<void*>& data) = 0;

private:
    engine::Ref<engine::SceneObject> factoryProduct;
};
