// SceneRenderer: draws the 3D game scene as the main camera sees it, in plain lit colours.
//
// It reads the running engine's scene each frame and draws every active object it recognises,
// each kind of thing by its own art (BeltArt, SlotBarArt, CustomerArt, RoomArt, PropArt, PuffArt,
// the food models of FoodMeshes), all with one ScenePainter: the table (the solid box on the table
// layer), the belt loop and the ramp (the conveyor's two paths), belt pieces (tag "Conveyor") as
// slats, food items by their Baggage kind, the slot bar with a lock cover on every locked place,
// customer places, customers as stickmen walking or carrying as their Animator says ("Walk",
// "Carry") with the food they want shown above their heads, exit points (tag "AIExitPoint") as
// doors, the merge effect as a puff, and the room's props (SceneProp) where their objects stand,
// as they hover, turn and pulse. Anything else is not drawn. The game never knows it is being
// drawn.
// Promises:
// - Init() needs a current GL 3.3 core (or GLES 3.0) context; it compiles the shader and builds
//   the models, and returns false (Error() says why) when the shader does not build.
// - Draw() clears colour and depth of the bound framebuffer, sets the viewport to width x height
//   and draws with the camera's view and field of view at that aspect. It leaves depth testing
//   blending and face culling off, no program and no vertex array bound, so a 2D pass can
//   follow directly. Solid things are drawn with their far sides culled, then the floor (mostly
//   hidden by then), then the shadows and puffs blended, both sides of a puff showing.
//   It needs a current engine; without one it only clears.
// - The renderer consumes the "Carry" triggers of the customers it draws (it plays them).
// - GL objects are released by the destructor, which needs the same context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MathTypes.h"
#include "render/BeltArt.h"
#include "render/CustomerArt.h"
#include "render/FoodMeshes.h"
#include "render/PropArt.h"
#include "render/PuffArt.h"
#include "render/RoomArt.h"
#include "render/ScenePainter.h"
#include "render/SlotBarArt.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class Baggage;

namespace render {

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    const std::string& Error() const { return error_; }
    void Draw(const engine::Camera& camera, int width, int height);

    // Where an item's food model (FoodMeshes) is drawn: its unit space placed on the item, the
    // model's floor half an item below the item's centre, upright and turned only about the
    // vertical, except on the ramp, where it leans with the chute. Its kind's hit box
    // (ContentTemplates) covers the same space.
    static engine::Mat4 FoodModel(const Baggage& item);

private:
    void DrawObject(engine::SceneObject& object, const CustomerArt::View& view);
    void DrawItem(const Baggage& item);

    std::string error_;
    ScenePainter painter_;
    FoodMeshes food_;
    BeltArt belt_;
    engine::Vec3 beltTint_{1.0f};
    SlotBarArt slotBar_;
    CustomerArt customers_;
    PropArt props_;
    PuffArt puffs_;
    // The frame's tables and whether it has a belt, drawn with the floor once what stands on
    // them is drawn.
    std::vector<const engine::SceneObject*> tables_;
    bool beltShown_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace render
