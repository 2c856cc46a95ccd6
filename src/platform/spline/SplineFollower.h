// SplineFollower: moves its object along a SplinePath at a steady speed.
//
// What it promises:
// - Its position on the path is a fraction from 0 to 1 of the path's length, kept in double
//   precision (GetPercent). Every Update, while it is enabled and its object active, the position
//   advances by FollowSpeed() world units per second of game time (the time scale applies; a
//   paused game holds it) and the object is placed there: its world position on the curve, its
//   world rotation facing along the path (+z toward increasing distance, +y as close to world up
//   as the slope allows) times RotationOffset(). Where the path runs straight up or down the
//   rotation is left as it was.
// - A closed path wraps: the fraction stays in [0, 1) and motion carries on round the loop. An open
//   path stops at its end (fraction exactly 1) and holds there; a negative speed runs backwards
//   and, on an open path, holds at 0. A speed of 0 holds still. The object keeps facing along the
//   path whichever way it runs.
// - While enabled and given a path, the follower owns its object's world position and rotation:
//   it writes them every frame, also at speed 0, so anything else moving the object is undone.
//   A disabled follower (or one on an inactive object) neither advances nor places its object.
// - SetPath, SetPercent and SetDistance place the object at once, enabled or not. SetPercent
//   clamps into [0, 1] on an open path and wraps on a closed one; SetDistance(d) places the
//   follower d world units from the start, clamped or wrapped the same way; d equal to
//   CalculateLength() (the length in single precision) is the whole length, so it is the end of an
//   open path and the start of a closed one. Without a path there is nothing to place: SetDistance
//   does nothing, SetPercent only stores the fraction (clamped into [0, 1]).
// - CalculateLength() is the world length of the whole path, 0 without a path. A follower whose
//   path object is destroyed has no path from then on and leaves its object where it was.
// - The follow speed starts at 0; the rotation offset at identity.
#pragma once

#include <cstddef>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/spline/SplinePath.h"

namespace engine {

class SplineFollower : public Behaviour {
public:
    void SetPath(SplinePath* path);
    SplinePath* Path() const { return path_.Get(); }

    float FollowSpeed() const { return followSpeed_; }
    void SetFollowSpeed(float speed) { followSpeed_ = speed; }

    double GetPercent() const { return percent_; }
    void SetPercent(double percent);
    void SetDistance(float distance);
    float CalculateLength() const;

    // Applied after the path's own facing, in the object's frame (a model that is authored lying
    // down, or one whose up axis should look ahead along the path).
    const Quat& RotationOffset() const { return rotationOffset_; }
    void SetRotationOffset(const Quat& offset) {
        rotationOffset_ = glm::normalize(offset);
        facingKept_ = false;
    }

protected:
    void Update() override;

private:
    // The fraction for a distance along a path of that length, wrapped or clamped.
    double Fraction(double distance, double length) const;
    void Place();
    // Place on the follower's path, whose length the caller has just asked.
    void PlaceOn(const SplinePath& path, double length);

    Ref<SplinePath> path_;
    float followSpeed_ = 0.0f;
    double percent_ = 0.0;
    std::size_t entryHint_ = 0;  // where on its path's table it was last placed
    Quat rotationOffset_ = kIdentityRotation;
    // The world rotation last worked out for a tangent (the facing times the offset): along a
    // straight stretch the tangent is often the very same bits from one frame to the next.
    bool facingKept_ = false;
    Vec3 keptTangent_{0.0f};
    Quat keptRotation_ = kIdentityRotation;
};

}  // namespace engine
