#include "level/BaggageRay.h"

#include "core/TagHolder.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/spline/SplineFollower.h"

void BaggageRay::Update() {
    RayCheck();
}

bool BaggageRay::TimeStop() const {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    if (belt == nullptr || belt->allConveyor.empty() || !belt->allConveyor.front()) {
        return false;
    }
    const auto* follower = belt->allConveyor.front()->GetComponent<engine::SplineFollower>();
    return follower != nullptr && follower->FollowSpeed() == 0.0f;
}

void BaggageRay::RayCheck() {
    engine::SplineFollower* follower = Object().GetComponent<engine::SplineFollower>();
    const engine::Transform& self = Object().GetTransform();

    engine::RaycastHit hit;
    if (engine::Physics::Raycast(self.Position(), self.Up(), kRayLength,
                                 engine::Physics::kAllLayers, hit)) {
        const engine::SceneObject& other = hit.transform->Object();
        // An occupied piece or a holding object ahead means queue behind it.
        const bool occupiedPiece =
            other.CompareTag(TagHolder::Conveyor_Tag) && hit.transform->ChildCount() == 1;
        if (occupiedPiece || other.Layer() == kHoldLayer || TimeStop()) {
            return;
        }
        if (follower != nullptr) {
            follower->SetFollowSpeed(speed);
        }
        return;
    }

    duration += engine::Time::DeltaTime();
    if (duration > kClearDelay && !TimeStop()) {
        if (follower != nullptr) {
            follower->SetFollowSpeed(speed);
        }
        duration = 0.0f;
    }
}
