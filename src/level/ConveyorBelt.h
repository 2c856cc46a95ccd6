// ConveyorBelt: owns the endless belt's pieces and the items still riding down the ramp, and puts
// new items at the head of the ramp.
//
// What it promises:
// - SpawnBaggage (the level's 0.5 s timer) adds one item only when CanSpawnBaggage allows: fewer
//   than three items on the ramp, the belt moving (first piece's follow speed not 0), filler kinds
//   left, and at least one free piece (a piece with no child). Once the filler list is empty
//   nothing more is ever spawned, even if the main list still holds kinds.
// - The kind is the head of the level's main list when the roll (1 on the first level, else a
//   draw in [0, 100)) is below mainBaggageRatio and the main list is not empty, else the head of
//   the filler list. The head is consumed even if no item template exists for it, so an authoring
//   slip cannot jam the lists. The item is spawned 5 units along world z from this object, turned
//   (90, 90, 0); giving its ramp follower rampSpline then places it on the ramp at once. Its
//   BaggageRay speed becomes 2 and it is appended to allRampBaggage (the landing removes it);
//   then its BaggageRay lines up the ramp's queue (BaggageRay.h), so it never shows inside the
//   item ahead.
// - RegenerateConveyor and ResetConveyor author the belt (the scene builder calls the first):
//   N pieces from conveyorTemplate under conveyorParent, piece i at (i + 1)/N of the belt path's
//   length, the last at the full length. ResetConveyor destroys the pieces at the end of the
//   frame (the engine has no immediate destroy) and empties the list at once. ResetConveyor is
//   an authoring command of the game's design, kept though nothing in the game calls it.
// - With no belt piece at all nothing is spawned (rather than reading a missing first piece).
#pragma once

#include <vector>

#include "core/InstanceManager.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/spline/SplinePath.h"

class ConveyorBelt : public InstanceManager<ConveyorBelt> {
public:
    static constexpr int kMaxRampBaggage = 3;

    // Editor-set: how many pieces RegenerateConveyor creates, from which template, under which
    // parent.
    int totalConveyorCount = 0;
    const engine::Template* conveyorTemplate = nullptr;
    engine::Ref<engine::Transform> conveyorParent;
    // The belt pieces in creation order; each carries a SplineFollower on conveyorSpline, a
    // collider and the tag "Conveyor".
    std::vector<engine::Ref<engine::SceneObject>> allConveyor;
    // Items spawned and not yet landed, in spawn order; at most kMaxRampBaggage.
    std::vector<engine::Ref<engine::SceneObject>> allRampBaggage;
    // Editor-set: the ramp and the belt's closed path.
    engine::Ref<engine::SplinePath> rampSpline;
    engine::Ref<engine::SplinePath> conveyorSpline;

    void SpawnBaggage();
    bool CanSpawnBaggage() const;
    // The time stop's mark: the first belt piece stands at follow speed 0 (false with no piece).
    bool IsStopped() const;

    void RegenerateConveyor();
    void ResetConveyor();
};
