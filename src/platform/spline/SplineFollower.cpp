/*
 * Keeps an object on a spline by storing its place as a fraction of the path's length and
 * converting to distance only to advance or sample. Setters and Update change that fraction,
 * through Fraction when they start from a distance, then PlaceOn samples the path and writes the
 * transform. The length is asked afresh each time, so a path that changes shape keeps the follower
 * at the same fraction.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace engine {
namespace {

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

void SplineFollower::SetPath(SplinePath* path) {
    path_ = path;
    if (path != nullptr) {
        // path_ must already be the new path, since Fraction reads its closed flag: a stored 1
        // stays 1 on an open path but becomes 0 on a closed one.
        percent_ = Fraction(percent_ * path->Length(), path->Length());
    }
    Place();
}

void SplineFollower::SetPercent(double percent) {
    if (!std::isfinite(percent)) {
        percent = 0.0;
    }
    const SplinePath* path = path_.Get();
    if (path == nullptr || !path->Closed()) {
        percent_ = std::clamp(percent, 0.0, 1.0);
    } else {
        percent_ = percent - std::floor(percent);
        // A tiny negative such as -1e-20 gives -1e-20 + 1, which rounds to exactly 1.
        if (percent_ >= 1.0) {
            percent_ = 0.0;
        }
    }
    Place();
}

void SplineFollower::SetDistance(float distance) {
    const SplinePath* path = path_.Get();
    if (path == nullptr) {
        return;
    }
    // CalculateLength() is the length rounded to float; handed back, it means the whole length.
    const double length = path->Length();
    const bool whole = distance == static_cast<float>(length);
    percent_ = Fraction(whole ? length : static_cast<double>(distance), length);
    Place();
}

float SplineFollower::CalculateLength() const {
    const SplinePath* path = path_.Get();
    return path != nullptr ? static_cast<float>(path->Length()) : 0.0f;
}

void SplineFollower::Update() {
    const SplinePath* path = path_.Get();
    if (path == nullptr) {
        return;
    }
    const double length = path->Length();
    const double step = static_cast<double>(followSpeed_) * static_cast<double>(Time::DeltaTime());
    if (length > 0.0 && step != 0.0) {
        // With length 20, fraction 0.95 and step 2, the distance 21 gives 1 on an open path and
        // 0.05 on a closed one.
        percent_ = Fraction(percent_ * length + step, length);
    }
    PlaceOn(*path, length);
}

double SplineFollower::Fraction(double distance, double length) const {
    if (!(length > 0.0) || !std::isfinite(distance)) {
        // A path without length keeps the old fraction; a non-finite distance goes to the start.
        return length > 0.0 ? 0.0 : percent_;
    }
    const SplinePath* path = path_.Get();
    if (path != nullptr && path->Closed()) {
        const double fraction = SplinePath::Wrapped(distance, length) / length;
        return fraction >= 1.0 ? 0.0 : fraction;
    }
    return std::clamp(distance / length, 0.0, 1.0);
}

void SplineFollower::Place() {
    if (const SplinePath* path = path_.Get()) {
        PlaceOn(*path, path->Length());
    }
}

void SplineFollower::PlaceOn(const SplinePath& path, double length) {
    if (!IsAttached()) {
        return;
    }
    // A hint left from another path is harmless: it only sets where the search begins.
    const SplinePath::Sample sample = path.Evaluate(percent_ * length, entryHint_);
    Transform& transform = GetTransform();
    transform.SetPosition(sample.position);

    // Facing: +z along the path, +y toward world up; undefined on a vertical stretch. A function
    // of the tangent and the offset alone, so the same tangent bits give the kept rotation.
    if (!facingKept_ || !SameBits(keptTangent_, sample.tangent)) {
        const Vec3 side = glm::cross(kWorldUp, sample.tangent);
        // Returning here keeps the new position but leaves the rotation untouched.
        if (glm::length(side) < 1e-5f) {
            return;
        }
        const Vec3 x = glm::normalize(side);
        const Vec3 y = glm::cross(sample.tangent, x);
        const Quat facing = glm::quat_cast(glm::mat3(x, y, sample.tangent));
        keptRotation_ = facing * rotationOffset_;
        keptTangent_ = sample.tangent;
        facingKept_ = true;
    }
    transform.SetRotation(keptRotation_);
}

}  // namespace engine
