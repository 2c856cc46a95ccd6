// CustomerArt: the art of the customers — a stickman in the colour of the food wanted, walking or
// carrying as its Animator says (bool AIStateManager::kWalk, trigger AIStateManager::kCarry), with
// the wanted food in a bubble over the head until served; and a soft mark on the floor at each
// customer place.
//
// Promises:
// - A customer's skin and hair follow from its kind, its shirt is the kind's colour
//   (FoodKinds.h); it faces where it walks.
// - The walk swings legs and arms about two strides a second at the customers' speed (the
//   animator's playback clock). On the carry trigger, which this art consumes, the arms rise to
//   hold the food over a quarter of a game second; a customer first seen already served holds it
//   at once.
// - The bubble faces the camera; nobody wanting None gets one.
#pragma once

#include <cstdint>

#include "platform/MathTypes.h"
#include "render/FoodMeshes.h"
#include "render/ObjectClocks.h"
#include "render/ScenePainter.h"

class AIStateManager;

namespace engine {
class SceneObject;
}

namespace render {

class CustomerArt {
public:
    // What the frame being drawn shares with every customer.
    struct View {
        double now;  // game time
        std::uint64_t frame;
        engine::Quat cameraRotation;
    };

    void Draw(ScenePainter& painter, const FoodMeshes& food, AIStateManager& customer,
              const View& view);
    static void DrawPlace(ScenePainter& painter, const engine::SceneObject& place);
    void Forget(std::uint64_t frame) { carry_.Forget(frame); }

private:
    // Where the stickman stands and how its limbs hang this frame.
    struct Pose {
        engine::Mat4 frame;  // at its feet, facing where it walks
        float swing;         // the legs' and arms' swing, radians
        float bob;           // how far the walk lifts the body
        float carry;         // 0 arms hanging, 1 holding the food
        engine::Vec3 skin;
        engine::Vec3 hair;
        engine::Vec3 shirt;
    };

    // How far the arms have risen to carry: 0 before the customer is served.
    float CarryAmount(AIStateManager& customer, const View& view);
    static void DrawLimbs(const ScenePainter& painter, const Pose& pose);
    static void DrawBody(const ScenePainter& painter, const Pose& pose);
    static void DrawHead(const ScenePainter& painter, const Pose& pose);
    static void DrawWish(const ScenePainter& painter, const FoodMeshes& food,
                         const AIStateManager& customer, const Pose& pose, const View& view);

    ObjectClocks carry_;
};

}  // namespace render
