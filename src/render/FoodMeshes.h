// FoodMeshes: the art of the food kinds: each kind of the food-kind table (FoodKinds.h) as a small
// solid model with a shape of its own, so that kinds are told apart by outline as well as by
// colour (a burger of stacked discs, a donut ring, a taco half-disc standing on its round side,
// fries sticking out of a striped carton, ...). They are told apart without colour too: each has
// an outline or a pattern of light and dark of its own (the meat a skewer of dark chunks between
// pale rounds, the lobster on a pale platter, the roast chicken on a round plate), and none is a
// dark shape alone on the dark belt. `--screenshot F --scenario kinds --greyscale` shows them.
//
// Every model lives in the same unit space: it stands on y = 0, its footprint lies within
// -0.5..0.5 in x and z and it is at most 1 tall; its front (the side shown to the player when it
// is not turned) faces -z. The renderer scales it to the item's size and lifts it so its bottom
// meets the item's lowest point.
// Promises:
// - Build(kind) gives a non-empty mesh for every value, None included (a plain grey ball), and for
//   values outside the enumeration (the same ball).
// - Init() builds and uploads every kind's model (needs a current GL context); Of(kind) is then
//   the uploaded model.
#pragma once

#include <array>

#include "data/BaggageType.h"
#include "platform/MathTypes.h"
#include "render/Mesh.h"

namespace render {

class FoodMeshes {
public:
    static Mesh Build(BaggageType kind);

    void Init();
    const Mesh& Of(BaggageType kind) const;

private:
    std::array<Mesh, kBaggageTypeCount> meshes_;
};

}  // namespace render
