#include "render/RoomArt.h"

#include "platform/SceneObject.h"
#include "render/SceneArt.h"

namespace render {

using namespace art;
using engine::Mat4;
using engine::Vec3;

namespace {

constexpr float kTile = 1.5f;
// The floor: 22 squares across, centred on x = 0, and 30 deep from its front edge.
constexpr float kFloorWidth = 22 * kTile;
constexpr float kFloorFrontZ = -8 * kTile;
constexpr float kFloorDepth = 30 * kTile;
const Vec3 kLightTile{0.95f, 0.9f, 0.82f};
const Vec3 kDarkTile{0.86f, 0.8f, 0.72f};
const Vec3 kWall{0.55f, 0.75f, 0.74f};
const Vec3 kSkirting{0.36f, 0.52f, 0.52f};

const Vec3 kDoorLeaf{0.26f, 0.6f, 0.64f};
const Vec3 kDoorWindow{0.7f, 0.88f, 0.95f};
const Vec3 kDoorFrame{0.45f, 0.28f, 0.18f};
const Vec3 kDoorKnob{0.98f, 0.8f, 0.25f};
const Vec3 kExitSign{0.15f, 0.7f, 0.3f};
const Vec3 kDoorMat{0.7f, 0.22f, 0.2f};

}  // namespace

void RoomArt::DrawFloor(const ScenePainter& painter) {
    // A tiled floor under everything, wide enough to reach the top of a portrait screen: one box
    // whose squares the painter lays on it.
    painter.DrawChecker(painter.Box(),
                        At(Vec3(0.0f, -0.03f, kFloorFrontZ + kFloorDepth * 0.5f)) *
                            Size(Vec3(kFloorWidth, 0.02f, kFloorDepth)),
                        kLightTile, kTile, kDarkTile / kLightTile);
    // The back wall of the room, behind the customers' door.
    painter.Draw(painter.Box(), At(Vec3(0.0f, 2.5f, 12.6f)) * Size(Vec3(34.0f, 5.0f, 0.4f)), kWall);
    painter.Draw(painter.Box(), At(Vec3(0.0f, 0.5f, 12.35f)) * Size(Vec3(34.0f, 1.0f, 0.1f)),
                 kSkirting);
}

void RoomArt::DrawDoor(const ScenePainter& painter, const engine::SceneObject& exitPoint) {
    const Vec3 p = exitPoint.GetTransform().Position();
    const float side = p.x < 0.0f ? -1.0f : 1.0f;
    // The exits lie at the very edges of a portrait view, so the door stands a step inside the
    // room, turned half towards the player: the customers walk out through it.
    const Mat4 frame = At(Vec3(p.x - side * kDoorInset, 0.0f, p.z)) * Yaw(side * kPi * 0.25f);
    const Mesh& box = painter.Box();
    painter.Draw(box, frame * At(Vec3(0, 1.0f, 0)) * Size(Vec3(1.1f, 2.0f, 0.08f)), kDoorLeaf);
    painter.Draw(box, frame * At(Vec3(0, 1.45f, -0.045f)) * Size(Vec3(0.7f, 0.5f, 0.02f)),
                 kDoorWindow);
    for (float x : {-0.62f, 0.62f}) {
        painter.Draw(box, frame * At(Vec3(x, 1.08f, 0)) * Size(Vec3(0.16f, 2.16f, 0.18f)),
                     kDoorFrame);
    }
    painter.Draw(box, frame * At(Vec3(0, 2.2f, 0)) * Size(Vec3(1.4f, 0.16f, 0.18f)), kDoorFrame);
    painter.Draw(painter.Sphere(),
                 frame * At(Vec3(0.38f * side * -1.0f, 1.0f, -0.07f)) * Size(Vec3(0.1f)),
                 kDoorKnob);
    // The green exit sign with an arrow pointing out of the room.
    const Mat4 sign = frame * At(Vec3(0, 2.55f, -0.05f)) * Size(Vec3(side, 1.0f, 1.0f));
    painter.Draw(box, sign * Size(Vec3(0.8f, 0.34f, 0.08f)), kExitSign);
    painter.Draw(box, sign * At(Vec3(-0.05f, 0, -0.045f)) * Size(Vec3(0.36f, 0.08f, 0.02f)),
                 kWhite);
    painter.Draw(painter.Cone(),
                 sign * At(Vec3(0.18f, 0, -0.045f)) *
                     glm::rotate(Mat4(1.0f), -kPi * 0.5f, Vec3(0, 0, 1)) *
                     Size(Vec3(0.2f, 0.16f, 0.03f)),
                 kWhite);
    painter.Draw(box, frame * At(Vec3(0, 0.005f, -0.7f)) * Size(Vec3(1.2f, 0.02f, 0.8f)), kDoorMat);
}

}  // namespace render
