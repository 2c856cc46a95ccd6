#include "scene/EffectLifetime.h"

#include "core/ObjectPool.h"
#include "platform/SceneObject.h"

void EffectLifetime::OnEnable() {
    // A reused effect is enabled again by the pool: every life starts its own countdown.
    CancelInvoke(&EffectLifetime::Expire);
    Invoke(&EffectLifetime::Expire, lifetime);
}

void EffectLifetime::Expire() {
    engine::SceneObject& effect = Object();
    if (effect.ActiveSelf()) {
        ObjectPool::ReturnObjectToPool(effect);
    }
}
