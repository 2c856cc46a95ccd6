// GameScene: what an editor would hold for the game scene — its objects, their fields and their
// references to the run's data assets — and the build list of the game (index 0 is the game scene).
//
// The scene holds one object of each manager (GameManager, ObjectPool, LevelManager, ConveyorBelt,
// SlotManager, RaySelectionManager, AIManager), the main camera (tag "MainCamera"), the table, the
// belt's closed path with its pieces (authored by ConveyorBelt::RegenerateConveyor during the
// build), the ramp, the seven slot places (the last two locked, one block at the end), three
// customer rows of three places (tag "AIRowController", in row order left to right) and two exit
// points (tag "AIExitPoint", left first). SceneLayout.h says where each stands. Over it, the play
// screen's interface: HUD, joker buttons and their buy panels, result panels, coin effect
// (GameInterface.h).
//
// The belt's chance of drawing from the level's main list (mainBaggageRatio) is kMainBaggageRatio.
#pragma once

#include <vector>

#include "platform/Engine.h"

struct GameAssets;

constexpr int kMainBaggageRatio = 95;

void BuildGameScene(GameAssets& assets);
std::vector<engine::SceneDefinition> GameBuildList(GameAssets& assets);
