/*
 * Spawning finds the template's bucket, takes the longest-waiting living object from it and
 * instantiates only when none waits; returning switches the object off and appends it to the
 * bucket its name leads to. The buckets and the two child holders are static so that the static
 * calls can reach them, and Awake renews only the holders. A bucket is added by the first spawn
 * under its template name, so a return finds one only after that.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
constexpr std::size_t kCloneSuffixLength = 7;  // "(Clone)"
}

void ObjectPool::Awake() {
    SetupEmpties();
}

void ObjectPool::SetupEmpties() {
    engine::SceneObject& root = engine::CreateObject("Pooled Objects");
    _objectPoolEmptyHolder = root;
    engine::SceneObject& particles = engine::CreateObject("Particle Effects");
    particles.GetTransform().SetParent(&root.GetTransform(), true);
    _particleSystemEmpty = particles;
    engine::SceneObject& gameobjects = engine::CreateObject("Gameobjects");
    gameobjects.GetTransform().SetParent(&root.GetTransform(), true);
    _gameobjectsEmpty = gameobjects;
}

// Only looks a holder up and changes no parent. A holder that was never made or is already
// destroyed gives nullptr, the same answer as PoolType::None.
engine::SceneObject* ObjectPool::SetParentObjects(PoolType poolType) {
    switch (poolType) {
        case PoolType::Gameobject:
            return _gameobjectsEmpty.Get();
        case PoolType::ParticleSystem:
            return _particleSystemEmpty.Get();
        default:
            return nullptr;
    }
}

PooledObjectInfo* ObjectPool::FindBucket(std::string_view key) {
    for (PooledObjectInfo& bucket : ObjectPools) {
        if (bucket.LookupString == key) {
            return &bucket;
        }
    }
    return nullptr;
}

// The reference holds only until the next push_back on ObjectPools. Both spawn forms therefore
// finish with the bucket before they activate or instantiate anything, since that may run code
// that spawns again.
PooledObjectInfo& ObjectPool::FindOrAddBucket(const std::string& key) {
    if (PooledObjectInfo* bucket = FindBucket(key)) {
        return *bucket;
    }
    ObjectPools.push_back(PooledObjectInfo{key, {}});
    return ObjectPools.back();
}

engine::SceneObject* ObjectPool::TakeInactive(PooledObjectInfo& bucket) {
    auto& waiting = bucket.InactiveObjects;
    // A destroyed object compares equal to nullptr. Removal keeps the order of the others: from A,
    // destroyed, B the list becomes A, B; A is handed out and B waits.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), nullptr), waiting.end());
    if (waiting.empty()) {
        return nullptr;
    }
    engine::SceneObject* object = waiting.front().Get();
    waiting.erase(waiting.begin());
    return object;
}

engine::SceneObject* ObjectPool::SpawnObjects(const engine::Template& objectToSpawn,
                                              const engine::Vec3& spawnPosition,
                                              const engine::Quat& spawnRotation,
                                              PoolType poolType) {
    PooledObjectInfo& bucket = FindOrAddBucket(objectToSpawn.name);
    if (engine::SceneObject* reused = TakeInactive(bucket)) {
        // Placed before it is activated, so its enable steps see the new position.
        reused->GetTransform().SetPosition(spawnPosition);
        reused->GetTransform().SetRotation(spawnRotation);
        reused->SetActive(true);
        return reused;
    }
    engine::SceneObject* holder = SetParentObjects(poolType);
    engine::SceneObject& spawned = engine::Instantiate(objectToSpawn, spawnPosition, spawnRotation);
    if (holder != nullptr) {
        spawned.GetTransform().SetParent(&holder->GetTransform(), true);
    }
    return &spawned;
}

engine::SceneObject* ObjectPool::SpawnObjects(const engine::Template& objectToSpawn,
                                              engine::Transform& parentTransform) {
    PooledObjectInfo& bucket = FindOrAddBucket(objectToSpawn.name);
    if (engine::SceneObject* reused = TakeInactive(bucket)) {
        reused->SetActive(true);
        return reused;
    }
    return &engine::Instantiate(objectToSpawn, parentTransform);
}

void ObjectPool::ReturnObjectToPool(engine::SceneObject& obj) {
    const std::string_view name = obj.Name();
    // The length test comes first because the sizes are unsigned: 3 - 7 would wrap to a huge
    // count. "Coin(Clone)" has 11 characters, so the first 4, "Coin", form the key.
    PooledObjectInfo* bucket = name.size() >= kCloneSuffixLength
                                   ? FindBucket(name.substr(0, name.size() - kCloneSuffixLength))
                                   : nullptr;
    if (bucket == nullptr) {
        engine::Log::Warning("There is something wrong about pool! " + std::string(name));
        return;
    }
    obj.SetActive(false);
    bucket->InactiveObjects.emplace_back(obj);
}
