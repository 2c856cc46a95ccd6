#include "scene/GameScene.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "data/GameAssets.h"

void BuildGameScene(GameAssets& assets) {
    engine::SceneObject& gameManager = engine::CreateObject("GameManager");
    gameManager.AddComponent<GameManager>().data = &assets.gameData;

    engine::SceneObject& pool = engine::CreateObject("ObjectPool");
    pool.AddComponent<ObjectPool>();
}

std::vector<engine::SceneDefinition> GameBuildList(GameAssets& assets) {
    return {{"Game", [&assets] { BuildGameScene(assets); }}};
}
