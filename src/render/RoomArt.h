// RoomArt: the art of the room around the table — a tiled floor reaching the top of a portrait
// screen, the back wall behind the customers, and a door with an exit sign at each exit point.
//
// Promises: the floor is one box the painter tiles with squares (their edges lie on every
// multiple of the square's side); a door stands a step inside the room from its exit point, turned
// half towards the player, its sign's arrow pointing out of the room.
#pragma once

#include "render/ScenePainter.h"

namespace engine {
class SceneObject;
}

namespace render {

class RoomArt {
public:
    // How far inside the room a door stands from its exit point.
    static constexpr float kDoorInset = 1.5f;

    static void DrawFloor(const ScenePainter& painter);
    static void DrawDoor(const ScenePainter& painter, const engine::SceneObject& exitPoint);
};

}  // namespace render
