#include "level/BaggageRay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/TagHolder.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"

void BaggageRay::Update() {
    RayCheck();
    LineUpTheRamp();
}

void BaggageRay::LineUpTheRamp() {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    const engine::SplineFollower* own = Object().GetComponent<engine::SplineFollower>();
    if (spacing <= 0.0f || belt == nullptr || own == nullptr || own->Path() == nullptr) {
        return;
    }
    // The ramp's followers, front (spawned first) to back, on this item's path. The working lists
    // are shared by every item and keep their capacity: a frame allocates nothing.
    static std::vector<engine::SplineFollower*> queue;
    static std::vector<double> at;
    static std::vector<double> was;
    queue.clear();
    for (const auto& item : belt->allRampBaggage) {
        auto* follower = item ? item->GetComponent<engine::SplineFollower>() : nullptr;
        if (follower != nullptr && follower->Path() == own->Path() &&
            !follower->IsDestroyRequested()) {
            queue.push_back(follower);
        }
    }
    if (queue.size() < 2) {
        return;
    }
    const engine::SplinePath& path = *own->Path();
    const double length = own->CalculateLength();
    // The least distance between two items along the ramp (from the tangent at one and the place
    // of the other): the food's length, plus where the ramp bends between them, the lean of the
    // upper one's top towards the lower one.
    // Where on the path's table this item's last looks found their places (any hint gives the
    // same answers; a near one finds them sooner).
    std::size_t& hintA = hints[0];
    std::size_t& hintB = hints[1];
    const auto gap = [&](const engine::Vec3& tangentA, double b) {
        const float bend = glm::length(glm::cross(tangentA, path.TangentAt(b, hintB)));
        return static_cast<double>(spacing + lean * bend);
    };
    // More than any gap can be (the bend's sine is at most 1, give or take its rounding): two
    // items further apart than this are not held or moved on by one another.
    const double widest =
        static_cast<double>(spacing) + 1.001 * static_cast<double>(std::abs(lean)) + 1e-6;
    // The spot `gap` behind (or ahead of, with a negative direction) `from`, refined as the
    // bend at that spot becomes known.
    const auto apart = [&](double from, double guess, double direction) {
        const engine::Vec3 tangent = path.TangentAt(from, hintA);  // the same in every pass
        double spot = guess;
        for (int pass = 0; pass < 3; ++pass) {
            spot = from - direction * gap(tangent, spot);
        }
        return spot;
    };
    at.clear();
    for (const engine::SplineFollower* follower : queue) {
        at.push_back(follower->GetPercent() * length);
    }
    was.assign(at.begin(), at.end());
    // Each held behind the one ahead, never before the start; then, where the back of the queue
    // is still at the start (a new item came out before the one ahead had made room), the ones
    // ahead are moved on to make it, never past the end.
    for (std::size_t i = 1; i < at.size(); ++i) {
        const bool clear = at[i] < at[i - 1] - widest;  // then min() keeps at[i] whatever the gap
        at[i] = std::max(0.0, clear ? at[i] : std::min(at[i], apart(at[i - 1], at[i], 1.0)));
    }
    for (std::size_t i = at.size() - 1; i-- > 0;) {
        const bool clear = at[i] > at[i + 1] + widest;  // then max() keeps at[i] whatever the gap
        at[i] = std::min(length, clear ? at[i] : std::max(at[i], apart(at[i + 1], at[i], -1.0)));
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (at[i] != was[i]) {
            queue[i]->SetDistance(static_cast<float>(at[i]));
        }
    }
}

bool BaggageRay::TimeStop() const {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    return belt != nullptr && belt->IsStopped();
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
