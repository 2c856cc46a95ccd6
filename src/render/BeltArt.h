// BeltArt: the art of the table, the belt and the ramp — the counter (the table layer's solid
// box), the belt loop's bands and rails, the slats of the belt pieces, and the ramp's chute on its
// legs with the kitchen hatch the food comes out of.
//
// Promises: Refresh() rebuilds the loop's or the ramp's mesh only when its path has changed (a
// few samples and its point count, closed flag and length tell), so a still scene costs nothing
// to keep; the meshes follow the paths wherever the scene puts them. The ramp's chute runs half an
// item below the path, where the items' bottoms ride. A tint other than white (the frost of a
// stopped belt) multiplies the colours of the loop, the ramp and the pieces.
#pragma once

#include <vector>

#include "platform/MathTypes.h"
#include "render/Mesh.h"
#include "render/ScenePainter.h"

namespace engine {
class SceneObject;
class SplinePath;
}  // namespace engine

namespace render {

class BeltArt {
public:
    // `belt`: the belt's closed loop; otherwise the ramp.
    void Refresh(const engine::SplinePath* path, bool belt);
    void DrawPaths(const ScenePainter& painter, const engine::Vec3& tint) const;
    static void DrawTable(const ScenePainter& painter, const engine::SceneObject& object);
    static void DrawPiece(const ScenePainter& painter, const engine::SceneObject& object,
                          const engine::Vec3& tint);

private:
    Mesh loop_;
    Mesh ramp_;
    std::vector<engine::Vec3> loopKey_;
    std::vector<engine::Vec3> rampKey_;
};

}  // namespace render
