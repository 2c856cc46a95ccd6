#include "render/SceneRenderer.h"

#include <algorithm>

#include "baggage/Baggage.h"
#include "baggage/Slot.h"
#include "core/TagHolder.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "render/GlCommon.h"
#include "render/SceneArt.h"
#include "scene/EffectLifetime.h"
#include "scene/SceneLayout.h"
#include "scene/SceneProp.h"

namespace render {

namespace {

using namespace art;
using engine::Mat4;
using engine::Vec3;

// The warm backdrop behind everything, and the direction the key light comes from.
const engine::Vec4 kBackdrop{0.93f, 0.88f, 0.8f, 1.0f};
// The frost laid over a stopped belt and ramp: their colours lean to a pale ice blue.
const Vec3 kFrost{1.25f, 1.55f, 2.0f};
const Vec3 kLightFrom{-0.45f, 1.0f, -0.55f};

}  // namespace

bool SceneRenderer::Init() {
    if (painter_.Ready()) {
        return true;
    }
    if (!painter_.Init(error_)) {
        return false;
    }
    food_.Init();
    props_.Init();
    // Only a failed shader stops the renderer; a stray error flag left by the context's set-up
    // must not be blamed on the next draw.
    TakeGlError();
    return true;
}

Mat4 SceneRenderer::FoodModel(const Baggage& item) {
    const engine::Transform& t = item.GetTransform();
    const float scale = MaxOf(t.LossyScale());
    const Vec3 p = t.Position();
    const float drop = SceneLayout::kItemSize * 0.5f * scale;
    const float size = SceneLayout::kItemDrawnSize * scale;
    const engine::SplineFollower* ramp = item.GetSplineFollower();
    if (ramp != nullptr && ramp->Enabled() && ramp->Path() != nullptr) {
        // On the ramp the food sits on the chute, leaning with its slope: the item's frame with
        // its up axis (turned to look down the ramp) turned back up.
        return At(p) * glm::mat4_cast(t.Rotation()) *
               glm::rotate(Mat4(1.0f), -0.5f * kPi, Vec3(1, 0, 0)) * At(Vec3(0, -drop, 0)) *
               Size(Vec3(size));
    }
    // Anywhere else it stands upright, turned only about the vertical.
    return At(Vec3(p.x, p.y - drop, p.z)) * Yaw(YawOf(t.Rotation())) * Size(Vec3(size));
}

void SceneRenderer::DrawItem(const Baggage& item) {
    const engine::Transform& t = item.GetTransform();
    const float scale = MaxOf(t.LossyScale());
    const Vec3 p = t.Position();
    const float bottom = p.y - SceneLayout::kItemSize * 0.5f * scale;
    const float size = SceneLayout::kItemDrawnSize * scale;
    painter_.Draw(food_.Of(item.baggageType), FoodModel(item), Vec3(1.0f));
    const float height = std::max(0.0f, bottom);
    painter_.AddShadow(Vec3(p.x, kShadowHeight, p.z), size * 0.45f,
                       0.32f * std::clamp(1.0f - height * 0.4f, 0.1f, 1.0f));
}

void SceneRenderer::DrawObject(engine::SceneObject& object, const CustomerArt::View& view) {
    if (object.Layer() == SceneLayout::kTableLayer &&
        object.GetComponent<engine::BoxCollider>() != nullptr) {
        tables_.push_back(&object);
    }
    if (const auto* belt = object.GetComponent<ConveyorBelt>()) {
        belt_.Refresh(belt->conveyorSpline.Get(), true);
        belt_.Refresh(belt->rampSpline.Get(), false);
        beltShown_ = true;
    }
    if (object.CompareTag(TagHolder::Conveyor_Tag)) {
        BeltArt::DrawPiece(painter_, object, beltTint_);
    }
    if (const auto* item = object.GetComponent<Baggage>()) {
        DrawItem(*item);
    }
    if (const auto* slot = object.GetComponent<Slot>()) {
        slotBar_.DrawSlot(painter_, *slot);
    }
    if (object.GetComponent<AIRowSlot>() != nullptr) {
        CustomerArt::DrawPlace(painter_, object);
    }
    if (auto* customer = object.GetComponent<AIStateManager>()) {
        customers_.Draw(painter_, food_, *customer, view);
    }
    if (object.CompareTag(TagHolder::AIExitPoint_Tag)) {
        RoomArt::DrawDoor(painter_, object);
    }
    if (const auto* prop = object.GetComponent<SceneProp>()) {
        props_.Draw(painter_, object, *prop);
    }
    if (object.GetComponent<EffectLifetime>() != nullptr) {
        puffs_.Add(object, view.now, view.frame);
    }
}

void SceneRenderer::Draw(const engine::Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kBackdrop.x, kBackdrop.y, kBackdrop.z, kBackdrop.w);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!painter_.Ready() || width <= 0 || height <= 0 || !engine::Engine::HasCurrent()) {
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    ++frame_;
    const CustomerArt::View view{engine.GameTime(), frame_, camera.GetTransform().Rotation()};
    slotBar_.Begin();

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 projection = glm::perspective(glm::radians(camera.EffectiveFieldOfView()), aspect,
                                             camera.nearClip, camera.farClip);
    const Mat4 viewProjection = projection * camera.ViewMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Every mesh is wound to face out (Mesh), so the solid pass skips the far sides.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    painter_.Begin(viewProjection, glm::normalize(kLightFrom));

    // A stopped belt is frosted over, so the player sees the time stop at work.
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    beltTint_ = belt != nullptr && belt->IsStopped() ? kFrost : Vec3(1.0f);
    tables_.clear();
    beltShown_ = false;
    for (const auto& owned : engine.Objects()) {
        if (owned->ActiveInHierarchy()) {
            DrawObject(*owned, view);
        }
    }
    slotBar_.DrawBar(painter_);
    painter_.Flush();
    // The belt's loop and chute, the table and the floor after what stands on them: much of them
    // is hidden by then, and the depth test spares the shading of the hidden part.
    if (beltShown_) {
        belt_.DrawPaths(painter_, beltTint_);
    }
    for (const engine::SceneObject* table : tables_) {
        BeltArt::DrawTable(painter_, *table);
    }
    RoomArt::DrawFloor(painter_);
    painter_.Flush();
    // Shadows, then puffs, over everything solid; a puff shows its far side through its near one.
    glDisable(GL_CULL_FACE);
    ScenePainter::Blending(true);
    painter_.DrawShadows();
    puffs_.Draw(painter_);
    painter_.Flush();
    ScenePainter::Blending(false);
    puffs_.Forget(frame_);
    customers_.Forget(frame_);

    glUseProgram(0);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace render
