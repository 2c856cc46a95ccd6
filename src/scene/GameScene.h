// GameScene: what an editor would hold for the game scene — its objects, their fields and their
// references to the run's data assets — and the build list of the game (index 0 is the game scene).
#pragma once

#include <vector>

#include "platform/Engine.h"

struct GameAssets;

void BuildGameScene(GameAssets& assets);
std::vector<engine::SceneDefinition> GameBuildList(GameAssets& assets);
