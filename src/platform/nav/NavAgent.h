// NavAgent: walks its object over a flat floor, in a straight line, to a destination.
//
// What it promises:
// - The floor is flat and the way is clear (the scene sees to that), so the path to a destination
//   is the straight line to it in the horizontal plane. The agent keeps its object's own height:
//   the destination's y is stored as given but never walked to, and distances are measured in x
//   and z only.
// - SetDestination(p) gives it a path; PathPending() is true from that call until the agent's next
//   Update, and the walk begins in that Update. RemainingDistance() is the live horizontal
//   distance from the object to the destination while the agent has a path, 0 without one.
// - Each Update, on game time: the object moves straight at the destination whatever way it faces,
//   its speed rising by Acceleration() per second up to Speed(), and falling early enough to stop
//   StoppingDistance() short of the destination (harder than Acceleration() only for the last
//   frame's rounding). It stops exactly at that distance (exactly on the destination when the
//   stopping distance is 0); an agent already that close does not move. While it walks, its
//   rotation is a turn about world up (any tilt is dropped) that swings toward the way it walks by
//   at most AngularSpeed() degrees per second; when it stands, its rotation is left alone. A
//   Speed(), Acceleration() or AngularSpeed() of 0 or less means that change never happens (the
//   agent stands, or never turns).
// - Arrived, it keeps its path: moved away by something else while enabled, it walks back.
// - Switching it off (its enabled flag or its object's active flag) stops it where it stands and
//   drops its path: destination = its position, RemainingDistance() 0, nothing pending. A disabled
//   agent does not move, and its object may be placed anywhere meanwhile; switched on again it
//   stands there until given a destination. A destination given while it is off is kept and
//   walked once it is on.
// - Warp(p) puts the object at p (its height too) and drops the path the same way, on or off.
// - Defaults: speed 3.5, acceleration 8, angular speed 120, stopping distance 0.
#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace engine {

class NavAgent : public Behaviour {
public:
    void SetDestination(const Vec3& destination);
    const Vec3& Destination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    bool PathPending() const { return pathPending_; }
    float RemainingDistance() const;
    void Warp(const Vec3& position);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }

    // How fast it walks now, in units per second.
    float CurrentSpeed() const { return currentSpeed_; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Stand();
    void TurnToward(const Vec3& direction, float dt);

    Vec3 destination_{0.0f};
    bool hasPath_ = false;
    bool pathPending_ = false;
    float currentSpeed_ = 0.0f;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;

    // TurnToward's last angles, each with what it was measured from (true pairs from the start:
    // the zero quaternion faces +z, and atan2(0, 0) is 0).
    struct Facing {
        Quat from{0.0f, 0.0f, 0.0f, 0.0f};
        float angle = 0.0f;
    };
    struct Heading {
        Vec2 from{0.0f};
        float angle = 0.0f;
    };
    Facing facing_;
    Heading heading_;
};

}  // namespace engine
