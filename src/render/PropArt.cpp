#include "render/PropArt.h"

#include "platform/SceneObject.h"
#include "render/FoodMeshes.h"
#include "render/SceneArt.h"

namespace render {

using namespace art;
using engine::Mat4;
using engine::Vec3;

namespace {

const Vec3 kGold{0.98f, 0.76f, 0.2f};
const Vec3 kDeepGold{0.86f, 0.58f, 0.12f};
const Vec3 kWood{0.45f, 0.28f, 0.18f};
const Vec3 kCream{0.97f, 0.94f, 0.86f};
const Vec3 kSignRed{0.82f, 0.24f, 0.2f};
const Vec3 kExitGreen{0.2f, 0.78f, 0.36f};
const Vec3 kSteel{0.62f, 0.66f, 0.7f};
const Vec3 kFanWood{0.62f, 0.4f, 0.24f};

void KitchenSign(Mesh& m) {
    // Tilted back so that its face looks up at the camera rather than at the floor.
    const Mat4 board = Turn(0.45f, Vec3(1, 0, 0));
    m.AddBox(board * Size(Vec3(1.8f, 0.9f, 0.08f)), kWood);
    m.AddBox(board * At(Vec3(0, 0, -0.045f)) * Size(Vec3(1.64f, 0.74f, 0.02f)), kSignRed);
    m.AddBox(board * At(Vec3(0, -0.27f, -0.06f)) * Size(Vec3(1.3f, 0.06f, 0.01f)), kCream);
    // The house dish, standing on the board's bottom edge.
    m.Append(FoodMeshes::Build(BaggageType::Burger),
             board * At(Vec3(0, -0.25f, -0.3f)) * Size(Vec3(0.55f)));
    for (float x : {-0.75f, 0.75f}) {
        m.AddCylinder(At(Vec3(x, 0.85f, 0.1f)) * Size(Vec3(0.04f, 0.9f, 0.04f)), kSteel, 6);
    }
}

void CounterCoin(Mesh& m) {
    m.AddCylinder(At(Vec3(0, 0.06f, 0)) * Size(Vec3(0.9f, 0.12f, 0.9f)), kWood);
    m.AddCylinder(At(Vec3(0, 0.25f, 0)) * Size(Vec3(0.2f, 0.3f, 0.2f)), kDeepGold);
    // The coin stands on its edge, its faces towards -z and +z.
    const Mat4 coin = At(Vec3(0, 1.0f, 0)) * Turn(kPi * 0.5f, Vec3(1, 0, 0));
    m.AddCylinder(coin * Size(Vec3(1.3f, 0.2f, 1.3f)), kGold, 32);
    for (float side : {-1.0f, 1.0f}) {
        m.AddCylinder(coin * At(Vec3(0, side * 0.1f, 0)) * Size(Vec3(0.96f, 0.03f, 0.96f)),
                      kDeepGold, 32);
        m.AddBox(coin * At(Vec3(0, side * 0.12f, 0)) * Size(Vec3(0.18f, 0.03f, 0.6f)), kGold);
    }
}

void ExitArrow(Mesh& m) {
    m.AddBox(At(Vec3(-0.25f, 0, 0)) * Size(Vec3(0.8f, 0.3f, 0.14f)), kExitGreen);
    m.AddCone(
        At(Vec3(0.4f, 0, 0)) * Turn(-kPi * 0.5f, Vec3(0, 0, 1)) * Size(Vec3(0.7f, 0.5f, 0.14f)),
        kExitGreen);
}

void CeilingFan(Mesh& m) {
    // The rod runs up out of the picture, to the ceiling.
    m.AddCylinder(At(Vec3(0, 3.0f, 0)) * Size(Vec3(0.08f, 6.0f, 0.08f)), kSteel, 8);
    m.AddCylinder(At(Vec3(0, 0.05f, 0)) * Size(Vec3(0.45f, 0.22f, 0.45f)), kSteel);
    m.AddSphere(At(Vec3(0, -0.1f, 0)) * Size(Vec3(0.3f)), kCream);
    for (int blade = 0; blade < 4; ++blade) {
        m.AddBox(Yaw(kPi * 0.5f * static_cast<float>(blade)) * At(Vec3(0.75f, 0.05f, 0)) *
                     Turn(0.2f, Vec3(1, 0, 0)) * Size(Vec3(1.2f, 0.04f, 0.34f)),
                 kFanWood);
    }
}

void Unknown(Mesh& m) {
    m.AddBox(Mat4(1.0f), kSteel);
}

using Recipe = void (*)(Mesh&);

// No default: a prop added to PropKind without its model does not compile (-Wswitch), and a
// value outside the enumeration gets the plain box.
Recipe RecipeOf(PropKind kind) {
    switch (kind) {
        case PropKind::KitchenSign:
            return KitchenSign;
        case PropKind::CounterCoin:
            return CounterCoin;
        case PropKind::ExitArrow:
            return ExitArrow;
        case PropKind::CeilingFan:
            return CeilingFan;
    }
    return Unknown;
}

std::size_t IndexOf(PropKind kind) {
    const auto value = static_cast<int>(kind);
    return static_cast<std::size_t>(value >= 0 && value < PropArt::kKinds ? value
                                                                          : PropArt::kKinds);
}

}  // namespace

Mesh PropArt::Build(PropKind kind) {
    Mesh m;
    RecipeOf(kind)(m);
    return m;
}

void PropArt::Init() {
    for (int value = 0; value <= kKinds; ++value) {
        auto& mesh = meshes_[static_cast<std::size_t>(value)];
        mesh = Build(static_cast<PropKind>(value));
        mesh.Upload();
    }
}

void PropArt::Draw(const ScenePainter& painter, const engine::SceneObject& object,
                   const SceneProp& prop) const {
    painter.Draw(meshes_[IndexOf(prop.kind)], object.GetTransform().LocalToWorldMatrix(),
                 Vec3(1.0f));
}

}  // namespace render
