/*
 * Feeds items onto the ramp and lays out the belt pieces. A spawn passes CanSpawnBaggage, takes a
 * kind from one of LevelManager's lists, has the factory build the item, sets its path and speed,
 * then records it and lines up the queue. Two lists carry the state between calls: allConveyor
 * tells whether the belt runs and has room, allRampBaggage how many items count against the ramp's
 * limit. Nothing spawns until allConveyor holds pieces.
 */
#include "level/ConveyorBelt.h"

#include "core/BaggageFactory.h"
#include "core/GameManager.h"
#include "level/BaggageRay.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/spline/SplineFollower.h"

namespace {

constexpr float kRampSpeed = 2.0f;

const engine::Vec3 kSpawnOffset{0.0f, 0.0f, 5.0f};
const engine::Vec3 kSpawnEuler{90.0f, 90.0f, 0.0f};

engine::SplineFollower* FollowerOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::SplineFollower>() : nullptr;
}

}  // namespace

bool ConveyorBelt::IsStopped() const {
    if (allConveyor.empty()) {
        return false;
    }
    const engine::SplineFollower* first = FollowerOf(allConveyor.front());
    return first != nullptr && first->FollowSpeed() == 0.0f;
}

bool ConveyorBelt::CanSpawnBaggage() const {
    if (allRampBaggage.size() >= static_cast<std::size_t>(kMaxRampBaggage)) {
        return false;
    }
    if (allConveyor.empty() || IsStopped()) {
        return false;
    }
    const LevelManager* level = LevelManager::Instance();
    if (level == nullptr || level->otherBaggageList.empty()) {
        return false;
    }
    for (const engine::Ref<engine::SceneObject>& piece : allConveyor) {
        if (piece && piece->GetTransform().ChildCount() == 0) {
            return true;
        }
    }
    return false;
}

void ConveyorBelt::SpawnBaggage() {
    if (!CanSpawnBaggage()) {
        return;
    }
    LevelManager& level = *LevelManager::Instance();

    const int r = engine::Random::Range(0, 100);
    // With a ratio of 50, a roll of 49 takes the main list and 50 the filler list. Level 1 swaps
    // the draw for 1, so a ratio of 2 or more picks the main list until it is empty.
    const int roll = LevelManager::PlayedLevel(*GameManager::Instance()->data) == 1 ? 1 : r;
    std::vector<BaggageType>& source =
        static_cast<float>(roll) < static_cast<float>(level.mainBaggageRatio) &&
                !level.baggageList.empty()
            ? level.baggageList
            : level.otherBaggageList;
    // The reference is to the level's own vector, so the erase below consumes the real entry. An
    // element is certain here: the main list was tested just above, the filler list in
    // CanSpawnBaggage.
    const BaggageType kind = source.front();

    engine::Ref<engine::SceneObject> item;
    BaggageFactoryStatic::BaggageFactory::SpawnBaggage(
        kind, Object().GetTransform().Position() + kSpawnOffset, engine::EulerToQuat(kSpawnEuler),
        item);
    source.erase(source.begin());
    if (!item) {
        return;
    }

    if (engine::SplineFollower* follower = item->GetComponent<engine::SplineFollower>()) {
        follower->SetPath(rampSpline.Get());
    }
    if (BaggageRay* ray = item->GetComponent<BaggageRay>()) {
        ray->speed = kRampSpeed;
    }
    // Must come after the path is set and before the line-up, which walks this list and keeps only
    // followers sharing this item's path.
    allRampBaggage.push_back(item);
    // Out of the hatch into the ramp's queue at once, not a frame later on top of the item ahead.
    if (BaggageRay* ray = item->GetComponent<BaggageRay>()) {
        ray->LineUpTheRamp();
    }
}

void ConveyorBelt::RegenerateConveyor() {
    // The ramp's full queue, with the scene rather than in play.
    allRampBaggage.reserve(static_cast<std::size_t>(kMaxRampBaggage));
    if (conveyorTemplate == nullptr) {
        return;
    }
    for (int i = 0; i < totalConveyorCount; ++i) {
        engine::SceneObject& piece = conveyorParent
                                         ? engine::Instantiate(*conveyorTemplate, *conveyorParent)
                                         : engine::Engine::Current().Instantiate(*conveyorTemplate);
        allConveyor.emplace_back(piece);

        engine::SplineFollower* follower = piece.GetComponent<engine::SplineFollower>();
        if (follower == nullptr) {
            continue;
        }
        follower->SetPath(conveyorSpline.Get());
        const float length = follower->CalculateLength();
        // With 4 pieces, the first divides the length by 4/1 and sits at a quarter, the last by
        // 4/4 and sits at the full length. The casts keep the ratio from being cut to a whole
        // number.
        follower->SetDistance(length /
                              (static_cast<float>(totalConveyorCount) / static_cast<float>(i + 1)));
    }
}

void ConveyorBelt::ResetConveyor() {
    for (const engine::Ref<engine::SceneObject>& piece : allConveyor) {
        if (piece) {
            engine::Destroy(*piece);
        }
    }
    allConveyor.clear();
}
