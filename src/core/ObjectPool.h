// ObjectPool: hands out scene objects made from templates, reusing returned ones first in, first
// out.
//
// Buckets are keyed by template name (case-sensitive) and live for the whole run; the holder
// objects "Pooled Objects" > "Particle Effects" / "Gameobjects" belong to the scene and are made
// when the scene's ObjectPool behaviour is created. Without one, new objects stay at the scene
// root.
//
// A returned object is found by its name less the last seven characters ("(Clone)"), which turns an
// instantiated object's name back into its template's name. A name of fewer than seven characters
// (an object the pool did not make) matches no bucket: the warning is logged and nothing else.
// Objects destroyed while listed (after a scene load, say) are dropped from their bucket when it is
// next searched, so the pool goes on reusing the living ones.
#pragma once

#include <vector>

#include "core/PoolType.h"
#include "core/PooledObjectInfo.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Template.h"

class ObjectPool : public engine::Behaviour {
public:
    static inline std::vector<PooledObjectInfo> ObjectPools;

    // Active, at the given world position and rotation.
    static engine::SceneObject* SpawnObjects(const engine::Template& objectToSpawn,
                                             const engine::Vec3& spawnPosition,
                                             const engine::Quat& spawnRotation,
                                             PoolType poolType = PoolType::None);
    // Active; a new object is made a child of parentTransform, a reused one keeps its place. The
    // game's design gives the pool this form and the return; nothing in the game calls them yet.
    static engine::SceneObject* SpawnObjects(const engine::Template& objectToSpawn,
                                             engine::Transform& parentTransform);
    static void ReturnObjectToPool(engine::SceneObject& obj);

protected:
    void Awake() override;

private:
    void SetupEmpties();
    static engine::SceneObject* SetParentObjects(PoolType poolType);
    static PooledObjectInfo* FindBucket(std::string_view key);
    static PooledObjectInfo& FindOrAddBucket(const std::string& key);
    // The first living object waiting in the bucket, taken out of it; nullptr when none.
    static engine::SceneObject* TakeInactive(PooledObjectInfo& bucket);

    engine::Ref<engine::SceneObject> _objectPoolEmptyHolder;
    static inline engine::Ref<engine::SceneObject> _gameobjectsEmpty;
    static inline engine::Ref<engine::SceneObject> _particleSystemEmpty;
};
