// ContentTemplates: the object templates of the game's content — a food item and a customer for
// every kind of the food-kind table (FoodKinds.h), the merge effect and the belt piece — and the
// catalogues that refer to them.
//
// The templates live for the whole run, like the catalogues pointing at them. Each food template is
// named after its kind ("Burger"), each customer template "AI_" plus the kind, the effect
// "BaggageMerge", the belt piece "ConveyorPiece"; the pool keys its buckets by these names.
//
// What each template makes (sizes and layers in SceneLayout.h):
// - A food item: Baggage of its kind, on the items' layer, the only layer the tap selection sees,
//   with two colliders: its body, a solid sphere whose lowest point is the food's floor, which
//   the item switches between solid, trigger and off as it goes; and its hit box, a trigger box
//   holding the food as drawn (its kind's hit box, FoodKinds.h), on while the body is
//   (ItemHitBox); a kinematic Body (the ramp and the belt carry the item,
//   physics only moves it once it is put back, onto the table top); the ramp follower, standing
//   still until the ramp check starts it, turned so that the item's up axis points down the ramp
//   (the check looks ahead); BaggageRay.
// - A customer: AIStateManager of its kind with its carry point "BaggageSlot" (a child in front of
//   the chest), a NavAgent that stops 0.05 short of its destination (the arrival test is 0.1) and
//   an Animator.
// - The merge effect: an EffectLifetime that hands it back to the pool after its short life.
// - A belt piece: tag "Conveyor", a landing box (trigger) reaching beside the belt where the ramp
//   ends, a SplineFollower at follow speed 1 (RegenerateConveyor gives it the belt's path).
#pragma once

#include <array>

#include "data/BaggageType.h"
#include "platform/Template.h"

struct GameAssets;

class ContentTemplates {
public:
    ContentTemplates();
    ContentTemplates(const ContentTemplates&) = delete;
    ContentTemplates& operator=(const ContentTemplates&) = delete;

    const engine::Template& Item(BaggageType kind) const;
    const engine::Template& Customer(BaggageType kind) const;
    const engine::Template& MergeEffect() const { return mergeEffect_; }
    const engine::Template& BeltPiece() const { return beltPiece_; }

    // Points the three catalogues of `assets` at these templates, field by field by kind name.
    void FillCatalogues(GameAssets& assets) const;

    // The run's templates, made on first use; the scene's belt takes its piece from here.
    static const ContentTemplates& Current();

private:
    std::array<engine::Template, kBaggageTypeCount> items_;
    std::array<engine::Template, kBaggageTypeCount> customers_;
    engine::Template mergeEffect_;
    engine::Template beltPiece_;
};
