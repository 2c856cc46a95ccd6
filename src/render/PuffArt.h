// PuffArt: the merge effect as a puff — a soft glowing ball that swells and a ring of eight
// bright blobs flying out, all fading over kLife game seconds from when the effect is first seen.
//
// Promises: Add() notes an effect object during the frame (its clock starts the first time it is
// seen); Draw() draws the noted puffs blended (the painter's blending on), then the frame's list
// is empty again. Forget() drops the clocks of effects gone from the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"
#include "render/ObjectClocks.h"
#include "render/ScenePainter.h"

namespace engine {
class SceneObject;
}

namespace render {

class PuffArt {
public:
    static constexpr float kLife = 0.7f;  // game seconds

    void Add(const engine::SceneObject& effect, double now, std::uint64_t frame);
    void Draw(const ScenePainter& painter);
    void Forget(std::uint64_t frame) { clocks_.Forget(frame); }

private:
    struct Puff {
        engine::Vec3 position;
        float age;
    };

    std::vector<Puff> puffs_;
    ObjectClocks clocks_;
};

}  // namespace render
