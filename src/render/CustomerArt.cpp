/*
 * Draws each customer as a jointed figure put together every frame from the painter's shared
 * shapes. Draw gathers the transform and the animator's state into one Pose, and the limbs, body
 * and head are all placed from it, so they turn and bob together. The only state kept between
 * frames is carry_, which remembers when each customer's arms began to rise. Local coordinates
 * have the feet at the origin, y up and the face towards +z.
 */
#include "render/CustomerArt.h"

#include <cmath>

#include "customers/AIStateManager.h"
#include "data/FoodKinds.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "render/SceneArt.h"

namespace render {

using namespace art;
using engine::Mat4;
using engine::Vec3;

namespace {

const Vec3 kSkins[4] = {
    {0.98f, 0.82f, 0.68f}, {0.86f, 0.64f, 0.46f}, {0.64f, 0.44f, 0.3f}, {0.95f, 0.75f, 0.6f}};
const Vec3 kHairs[4] = {
    {0.2f, 0.13f, 0.08f}, {0.9f, 0.7f, 0.3f}, {0.1f, 0.1f, 0.12f}, {0.62f, 0.28f, 0.12f}};
const Vec3 kTrousers{0.22f, 0.24f, 0.34f};
const Vec3 kMouth{0.7f, 0.25f, 0.25f};

// Heights of the stickman's joints above its feet, standing still.
constexpr float kHipHeight = 0.62f;
constexpr float kShoulderHeight = 1.07f;
constexpr float kChestHeight = 1.08f;
constexpr float kHeadHeight = 1.38f;
constexpr float kBubbleHeight = 2.05f;
// With the hips at 0.62, a straight leg ends 0.02 above the feet's origin.
constexpr float kLegLength = 0.6f;
constexpr float kArmLength = 0.5f;
// The walk's strides a second, and the swing and the lift of a stride.
constexpr float kStridesPerSecond = 0.55f;
// In radians, about 34 degrees to either side.
constexpr float kSwing = 0.6f;
constexpr float kBob = 0.05f;
// Game seconds the arms take to rise to the carry.
constexpr float kCarryRise = 0.25f;

Vec3 World(const Mat4& frame, const Vec3& local) {
    return Vec3(frame * engine::Vec4(local, 1.0f));
}

}  // namespace

// Consumes the carry trigger, so it must run once per customer and frame: a second call would not
// see the trigger. The start is noted even if isHaveBaggage is not set yet, but the arms stay down
// until it is.
float CustomerArt::CarryAmount(AIStateManager& customer, const View& view) {
    engine::Animator* animator = customer.Animator();
    const engine::SceneObject& object = customer.Object();
    if (animator != nullptr && animator->ConsumeTrigger(AIStateManager::kCarry)) {
        carry_.Start(object, view.now, view.frame);
    }
    if (!customer.isHaveBaggage) {
        return 0.0f;
    }
    ObjectClocks::Seen* seen = carry_.Find(object);
    if (seen == nullptr) {
        // Served, but no start was seen: the start is set one second back, four times kCarryRise,
        // so the following frames find the rise long finished too.
        carry_.Start(object, view.now - 1.0, view.frame);
        return 1.0f;
    }
    seen->frame = view.frame;
    // With the start 0.1 seconds ago, Smooth is given 0.4.
    return Smooth(static_cast<float>(view.now - seen->since) / kCarryRise);
}

void CustomerArt::Draw(ScenePainter& painter, const FoodMeshes& food, AIStateManager& customer,
                       const View& view) {
    const engine::Transform& t = customer.GetTransform();
    const Vec3 p = t.Position();
    const auto kind = static_cast<int>(customer.AIType);

    engine::Animator* animator = customer.Animator();
    const bool walking = animator != nullptr && animator->GetBool(AIStateManager::kWalk);
    // The fallback to game time never shows, since without an animator the customer does not walk
    // and the phase goes unused.
    const double clock = animator != nullptr ? animator->PlaybackTime() : view.now;

    Pose pose;
    // Only the yaw is taken, so the figure stands upright even if its object is tilted.
    pose.frame = At(p) * Yaw(YawOf(t.Rotation()));
    pose.carry = CarryAmount(customer, view);
    // The walk: about two strides a second at the customers' speed (the clock runs at it).
    const float phase = static_cast<float>(clock) * 2.0f * kPi * kStridesPerSecond;
    // Sine and cosine keep swing and lift opposed: at a quarter turn the legs are spread by the
    // full 0.6 and the lift is 0; as they pass each other the swing is 0 and the body is 0.05 up.
    // The body so rises twice in each full swing.
    pose.swing = walking ? std::sin(phase) * kSwing : 0.0f;
    pose.bob = walking ? std::abs(std::cos(phase)) * kBob : 0.0f;
    // Skin changes with each kind and hair with every fourth, so kind 6 gets skin 2 and hair 1,
    // and the pairs repeat after 16 kinds.
    pose.skin = kSkins[kind % 4];
    pose.hair = kHairs[(kind / 4) % 4];
    pose.shirt = FoodKindOf(customer.AIType).colour;

    DrawLimbs(painter, pose);
    DrawBody(painter, pose);
    DrawHead(painter, pose);
    // Takes only x and z from the customer, so the shadow stays on the floor if the object is
    // raised.
    painter.AddShadow(Vec3(p.x, kShadowHeight, p.z), 0.34f, 0.3f);
    if (!customer.isHaveBaggage && customer.AIType != BaggageType::None) {
        DrawWish(painter, food, customer, pose, view);
    }
}

void CustomerArt::DrawLimbs(const ScenePainter& painter, const Pose& pose) {
    const float hipY = kHipHeight + pose.bob;
    for (int side = -1; side <= 1; side += 2) {
        const auto sx = static_cast<float>(side);
        const float a = pose.swing * sx;
        const Vec3 hip(0.1f * sx, hipY, 0.0f);
        // The foot moves on an arc about the hip: at a swing of 0.6 it is about 0.34 forward and
        // 0.1 higher than when standing.
        const Vec3 foot = hip + Vec3(0.0f, -kLegLength * std::cos(a), kLegLength * std::sin(a));
        painter.Draw(painter.Cylinder(),
                     Limb(World(pose.frame, hip), World(pose.frame, foot), 0.13f), kTrousers);
        painter.Draw(
            painter.Sphere(),
            At(World(pose.frame, foot + Vec3(0, 0.0f, 0.04f))) * Size(Vec3(0.15f, 0.1f, 0.2f)),
            kInk);

        const Vec3 shoulder(0.25f * sx, kShoulderHeight + pose.bob, 0.0f);
        // The sign is opposite to the leg's, so the arm and leg of one side swing against each
        // other.
        const float b = -pose.swing * sx;
        const Vec3 hang =
            shoulder + Vec3(0.04f * sx, -kArmLength * std::cos(b), kArmLength * std::sin(b));
        const Vec3 hold(0.17f * sx, 1.02f + pose.bob, 0.42f);
        // The blend fades the walk's swing out as the arms rise. The hand moves in a straight line
        // and the limb is drawn to wherever it is, so the arm's length is not held: at full carry
        // it spans about 0.43 instead of 0.5.
        const Vec3 hand = glm::mix(hang, hold, pose.carry);
        painter.Draw(painter.Cylinder(),
                     Limb(World(pose.frame, shoulder), World(pose.frame, hand), 0.11f),
                     pose.shirt * 0.85f);
        painter.Draw(painter.Sphere(), At(World(pose.frame, hand)) * Size(Vec3(0.13f)), pose.skin);
    }
}

void CustomerArt::DrawBody(const ScenePainter& painter, const Pose& pose) {
    // A rounded torso in the colour of the food wanted.
    const float hipY = kHipHeight + pose.bob;
    const Vec3 chest = World(pose.frame, Vec3(0, kChestHeight + pose.bob, 0));
    painter.Draw(painter.Cylinder(), Limb(World(pose.frame, Vec3(0, hipY - 0.02f, 0)), chest, 0.4f),
                 pose.shirt);
    // Flattened balls round off both ends of the torso's cylinder, the lower one in the trousers'
    // colour.
    painter.Draw(painter.Sphere(), At(chest) * Size(Vec3(0.5f, 0.2f, 0.4f)), pose.shirt);
    painter.Draw(painter.Sphere(),
                 At(World(pose.frame, Vec3(0, hipY, 0))) * Size(Vec3(0.4f, 0.16f, 0.4f)),
                 kTrousers);
}

void CustomerArt::DrawHead(const ScenePainter& painter, const Pose& pose) {
    // Hair and a face towards where the customer walks.
    const Mat4 head = pose.frame * At(Vec3(0, kHeadHeight + pose.bob, 0));
    painter.Draw(painter.Sphere(), head * Size(Vec3(0.4f)), pose.skin);
    // The hair is a slightly wider ball, shifted up and back so that the face stays uncovered in
    // front.
    painter.Draw(painter.Sphere(),
                 head * At(Vec3(0, 0.04f, -0.03f)) * Size(Vec3(0.42f, 0.36f, 0.42f)), pose.hair);
    for (int side = -1; side <= 1; side += 2) {
        painter.Draw(painter.Sphere(),
                     head * At(Vec3(0.075f * static_cast<float>(side), 0.0f, 0.18f)) *
                         Size(Vec3(0.06f, 0.07f, 0.04f)),
                     kInk);
    }
    painter.Draw(painter.Box(), head * At(Vec3(0, -0.08f, 0.185f)) * Size(Vec3(0.1f, 0.02f, 0.02f)),
                 kMouth);
}

void CustomerArt::DrawWish(const ScenePainter& painter, const FoodMeshes& food,
                           const AIStateManager& customer, const Pose& pose, const View& view) {
    // What the customer wants, in a bubble above the head that faces the camera.
    const Vec3 bubble = customer.GetTransform().Position() + Vec3(0, kBubbleHeight + pose.bob, 0);
    // The layers are staggered along the camera's z axis, the coloured disc at 0.3, the white one
    // at 0.25 and the food at 0, so each shows in front of the one before. The wider first disc is
    // left visible as a rim.
    const Vec3 toBack = view.cameraRotation * Vec3(0, 0, 1);
    const Mat4 facing = glm::mat4_cast(view.cameraRotation);
    painter.Draw(painter.Sphere(),
                 At(bubble + toBack * 0.3f) * facing * Size(Vec3(0.86f, 0.86f, 0.1f)),
                 pose.shirt * 0.8f);
    painter.Draw(painter.Sphere(),
                 At(bubble + toBack * 0.25f) * facing * Size(Vec3(0.76f, 0.76f, 0.1f)), kWhite);
    // The half turn about x stands the cone on its head, as the bubble's tail towards the
    // customer.
    painter.Draw(painter.Cone(),
                 At(bubble + toBack * 0.25f + Vec3(0, -0.42f, 0)) *
                     glm::rotate(Mat4(1.0f), kPi, Vec3(1, 0, 0)) * Size(Vec3(0.16f, 0.16f, 0.16f)),
                 kWhite);
    // The food is not turned with the camera as the discs are; it keeps the world's axes.
    painter.Draw(food.Of(customer.AIType), At(bubble - Vec3(0, 0.22f, 0)) * Size(Vec3(0.5f)),
                 Vec3(1.0f));
}

void CustomerArt::DrawPlace(ScenePainter& painter, const engine::SceneObject& place) {
    // Only x and z of the place matter; the mark lies at a fixed height just above the floor.
    const Vec3 p = place.GetTransform().Position();
    painter.AddShadow(Vec3(p.x, 0.012f, p.z), 0.42f, 0.12f);
}

}  // namespace render
