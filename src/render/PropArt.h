// PropArt: the art of the room's props (SceneProp.h) — small solid models, one mesh each, so a
// prop is drawn in one call with its object's world matrix and whatever its decor behaviour does
// to that object (hover, turn, pulse) shows as it is.
//
// Every model is in the prop object's own space, in world units, its front facing -z (the
// player's side):
// - the kitchen sign: a board with a burger on it, hanging from two cords, its centre at the
//   origin, tilted back to face the camera;
// - the counter coin: a gold coin standing on its edge on a low stand, the stand's foot at y = 0,
//   the coin turning with the object about y;
// - the exit arrow: an arrow pointing along +x, centred on the origin;
// - the ceiling fan: four blades round a hub at the origin, on a rod up to the ceiling, the
//   blades turning with the object about y.
// Promises:
// - Build(kind) gives a non-empty mesh for every kind, and a plain box for a value outside the
//   enumeration.
// - Init() builds and uploads all four (needs a current GL context); Draw() then draws a prop's
//   model with its object's world matrix.
#pragma once

#include <array>

#include "render/Mesh.h"
#include "render/ScenePainter.h"
#include "scene/SceneProp.h"

namespace engine {
class SceneObject;
}

namespace render {

class PropArt {
public:
    static constexpr int kKinds = 4;

    static Mesh Build(PropKind kind);

    void Init();
    void Draw(const ScenePainter& painter, const engine::SceneObject& object,
              const SceneProp& prop) const;

private:
    std::array<Mesh, kKinds + 1> meshes_;  // the last one: the box of an unknown kind
};

}  // namespace render
