// SceneRenderer: draws the 3D game scene as the main camera sees it, in plain lit colours.
//
// It reads the running engine's scene each frame and draws every active object it recognises:
// the table (the solid box on the table layer), the belt loop and the ramp (the conveyor's two
// paths), belt pieces (tag "Conveyor") as slats, food items by their Baggage kind, the slot bar
// with a lock cover on every locked place, customer places, customers as stickmen walking or
// carrying as their Animator says ("Walk", "Carry") with the food they want shown above their
// heads, exit points (tag "AIExitPoint") as doors, and the merge effect as a puff. Anything else
// is not drawn. The game never knows it is being drawn.
// Promises:
// - Init() needs a current GL 3.3 core (or GLES 3.0) context; it compiles the shader and builds
//   the models, and returns false (Error() says why) when the shader does not build.
// - Draw() clears colour and depth of the bound framebuffer, sets the viewport to width x height
//   and draws with the camera's view and field of view at that aspect. It leaves depth testing
//   and blending off, no program and no vertex array bound, so a 2D pass can follow directly.
//   It needs a current engine; without one it only clears.
// - The renderer consumes the "Carry" triggers of the customers it draws (it plays them).
// - GL objects are released by the destructor, which needs the same context current.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/MathTypes.h"
#include "render/FoodMeshes.h"
#include "render/Mesh.h"

namespace engine {
class Camera;
class SceneObject;
class SplinePath;
}  // namespace engine

class AIStateManager;
class Baggage;
class Slot;

namespace render {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    const std::string& Error() const { return error_; }
    void Draw(const engine::Camera& camera, int width, int height);

private:
    struct Shadow {
        engine::Vec3 position;
        float radius;
        float strength;
    };
    struct Puff {
        engine::Vec3 position;
        float age;
    };

    void DrawMesh(const Mesh& mesh, const engine::Mat4& model, const engine::Vec3& tint,
                  float alpha = 1.0f, bool lit = true);
    void DrawFood(BaggageType kind, const engine::Mat4& model);

    void RefreshPath(const engine::SplinePath* path, bool belt);
    void DrawTable(const engine::SceneObject& object);
    void DrawBeltPiece(const engine::SceneObject& object);
    void DrawItem(const Baggage& item);
    void DrawSlot(const Slot& slot);
    void DrawSlotBar();
    void DrawPlace(const engine::SceneObject& object);
    void DrawCustomer(AIStateManager& customer);
    void DrawDoor(const engine::SceneObject& object);
    void DrawShadowsAndPuffs();

    std::string error_;
    unsigned program_ = 0;
    int viewProjectionAt_ = -1;
    int modelAt_ = -1;
    int normalMatrixAt_ = -1;
    int tintAt_ = -1;
    int litAt_ = -1;
    int lightAt_ = -1;

    // Unit parts in white, tinted at draw time.
    Mesh box_;
    Mesh cylinder_;
    Mesh sphere_;
    Mesh disc_;
    Mesh cone_;
    Mesh shackle_;
    Mesh floor_;
    FoodMeshes food_;

    // The belt loop and the ramp, rebuilt when their paths change.
    Mesh beltLoop_;
    Mesh ramp_;
    std::vector<engine::Vec3> beltKey_;
    std::vector<engine::Vec3> rampKey_;

    // Per frame: what the camera sees and what goes into the blended pass.
    engine::Quat cameraRotation_ = engine::kIdentityRotation;
    double now_ = 0.0;
    std::vector<Shadow> shadows_;
    std::vector<Puff> puffs_;
    std::vector<engine::Vec3> slotPositions_;

    // When each merge puff and each carrying customer was first seen, by object; entries of
    // objects no longer drawn are dropped at the end of the frame.
    struct Seen {
        double since;
        std::uint64_t frame;
    };
    // Starts (or keeps) the clock of `object` in `clocks` and returns its age in game seconds.
    double Age(std::unordered_map<const engine::SceneObject*, Seen>& clocks,
               const engine::SceneObject& object);
    void Forget(std::unordered_map<const engine::SceneObject*, Seen>& clocks) const;

    std::unordered_map<const engine::SceneObject*, Seen> puffStart_;
    std::unordered_map<const engine::SceneObject*, Seen> carryStart_;
    std::uint64_t frame_ = 0;
};

}  // namespace render
