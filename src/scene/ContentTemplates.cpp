#include "scene/ContentTemplates.h"

#include <string>

#include "baggage/Baggage.h"
#include "core/TagHolder.h"
#include "customers/AIStateManager.h"
#include "data/FoodKinds.h"
#include "data/GameAssets.h"
#include "level/BaggageRay.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/spline/SplineFollower.h"
#include "scene/EffectLifetime.h"
#include "scene/ItemHitBox.h"
#include "scene/SceneLayout.h"

namespace {

constexpr std::size_t Index(BaggageType kind) {
    return static_cast<std::size_t>(kind);
}

// The kind's hit box over its food as drawn, a trigger beside the body collider. The ramp turns
// the item so that its up axis looks down the ramp, and the belt and the lift only turn it about
// the vertical, so on the ramp, on the belt and lifted the food stands along the item's -z, its
// front to back along y; its floor is half an item below the centre, where the body sphere's
// lowest point is.
void AddHitBox(engine::SceneObject& root, BaggageType kind, engine::Collider& body) {
    const HitBox& hit = FoodKindOf(kind).hit;
    const float drawn = SceneLayout::kItemDrawnSize;
    const float floor = SceneLayout::kItemSize * 0.5f;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2.0f * hit.halfWidth * drawn, 2.0f * hit.halfDepth * drawn, hit.height * drawn});
    box.SetCenter({0.0f, 0.0f, floor - 0.5f * hit.height * drawn});
    auto& sync = root.AddComponent<ItemHitBox>();
    sync.body = &body;
    sync.box = &box;
}

void BuildItem(engine::SceneObject& root, BaggageType kind) {
    root.SetLayer(SceneLayout::kItemLayer);
    root.AddComponent<Baggage>().baggageType = kind;
    // The body collider, first of the item's colliders (Baggage's own): a sphere, so whatever way
    // the ramp, the spin or a flight leaves the item turned, its lowest point stays half an item
    // below its centre and it rests on the table at one height.
    auto& body = root.AddComponent<engine::SphereCollider>();
    body.SetRadius(SceneLayout::kItemSize * 0.5f);
    AddHitBox(root, kind, body);
    root.AddComponent<engine::Body>().SetKinematic(true);
    auto& ramp = root.AddComponent<engine::SplineFollower>();
    ramp.SetFollowSpeed(SceneLayout::kRampStartSpeed);
    // The follower faces +z down the ramp; the item's up axis is turned onto that direction so
    // the ramp check's ray looks at the way ahead.
    ramp.SetRotationOffset(engine::EulerToQuat({90.0f, 0.0f, 0.0f}));
    auto& queue = root.AddComponent<BaggageRay>();
    queue.spacing = SceneLayout::kRampSpacing;
    queue.lean = SceneLayout::kRampLean;
}

void BuildCustomer(engine::SceneObject& root, BaggageType kind) {
    engine::SceneObject& carry = engine::CreateObject("BaggageSlot");
    carry.GetTransform().SetParent(&root.GetTransform(), false);
    carry.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.45f});

    auto& customer = root.AddComponent<AIStateManager>();
    customer.AIType = kind;
    customer.baggageSlot = carry.GetTransform();
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetSpeed(SceneLayout::kCustomerSpeed);
    agent.SetAcceleration(20.0f);
    agent.SetAngularSpeed(720.0f);
    agent.SetStoppingDistance(SceneLayout::kCustomerStoppingDistance);
    root.AddComponent<engine::Animator>();
}

void BuildMergeEffect(engine::SceneObject& root) {
    root.AddComponent<EffectLifetime>().lifetime = SceneLayout::kMergeEffectLife;
}

void BuildBeltPiece(engine::SceneObject& root) {
    root.SetTag(TagHolder::Conveyor_Tag);
    root.SetLayer(SceneLayout::kBeltLayer);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetCenter({0.0f, SceneLayout::kPieceBoxHeight * 0.5f, 0.0f});
    box.SetSize(
        {SceneLayout::kPieceBoxAcross, SceneLayout::kPieceBoxHeight, SceneLayout::kPieceBoxAlong});
    root.AddComponent<engine::SplineFollower>().SetFollowSpeed(SceneLayout::kBeltSpeed);
}

}  // namespace

ContentTemplates::ContentTemplates() {
    for (const FoodKind& row : kFoodKinds) {
        if (row.kind == BaggageType::None) {
            continue;
        }
        const BaggageType kind = row.kind;
        const std::string name(row.name);
        items_[Index(kind)] = {name, [kind](engine::SceneObject& root) { BuildItem(root, kind); }};
        customers_[Index(kind)] = {
            "AI_" + name, [kind](engine::SceneObject& root) { BuildCustomer(root, kind); }};
    }
    mergeEffect_ = {"BaggageMerge", BuildMergeEffect};
    beltPiece_ = {"ConveyorPiece", BuildBeltPiece};
}

const ContentTemplates& ContentTemplates::Current() {
    static const ContentTemplates templates;
    return templates;
}

const engine::Template& ContentTemplates::Item(BaggageType kind) const {
    return items_[Index(kind)];
}

const engine::Template& ContentTemplates::Customer(BaggageType kind) const {
    return customers_[Index(kind)];
}

void ContentTemplates::FillCatalogues(GameAssets& assets) const {
    for (const FoodKind& row : kFoodKinds) {
        if (row.kind != BaggageType::None) {
            assets.baggageSO.*row.item = &Item(row.kind);
            assets.aiSO.*row.customer = &Customer(row.kind);
        }
    }
    assets.particleSO.baggageMerge_Part = &mergeEffect_;
}
