/*
 * Loads the save in Awake, then leaves the rest to two timers armed in Start: one repeats the
 * save, the other ends the fast opening.
 */
#include "core/GameManager.h"

#include "data/AllSaveManager.h"
#include "data/GameData.h"
#include "platform/Engine.h"

void GameManager::Awake() {
    AllSaveManager::Load(*data);
}

void GameManager::Start() {
    InvokeRepeating(&GameManager::SaveData, 1.0f, 0.1f);
    engine::Time::SetTimeScale(20.0f);
    Invoke(&GameManager::TimeScaleNormal, 20.0f);
}

void GameManager::SaveData() {
    AllSaveManager::Save(*data);
}

void GameManager::TimeScaleNormal() {
    engine::Time::SetTimeScale(1.0f);
}
