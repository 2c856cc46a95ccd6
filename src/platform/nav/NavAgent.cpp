#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace engine {
namespace {

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

Vec3 Flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void NavAgent::SetDestination(const Vec3& destination) {
    destination_ = destination;
    hasPath_ = true;
    pathPending_ = true;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_ || !IsAttached()) {
        return 0.0f;
    }
    return glm::length(Flat(destination_ - GetTransform().Position()));
}

void NavAgent::Warp(const Vec3& position) {
    if (IsAttached()) {
        GetTransform().SetPosition(position);
    }
    Stand();
}

void NavAgent::OnDisable() {
    Stand();
}

void NavAgent::Stand() {
    if (IsAttached()) {
        destination_ = GetTransform().Position();
    }
    hasPath_ = false;
    pathPending_ = false;
    currentSpeed_ = 0.0f;
}

void NavAgent::Update() {
    pathPending_ = false;
    if (!hasPath_) {
        currentSpeed_ = 0.0f;
        return;
    }
    Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    const Vec3 toward = Flat(destination_ - position);
    const float distance = glm::length(toward);
    const float reach = distance - std::max(stoppingDistance_, 0.0f);
    if (!(reach > 0.0f) || !(speed_ > 0.0f) || !(acceleration_ > 0.0f)) {
        currentSpeed_ = 0.0f;
        return;
    }
    const float dt = Time::DeltaTime();
    const Vec3 direction = toward / distance;
    TurnToward(direction, dt);

    // The fastest speed from which the agent can still stop within `reach` at its acceleration.
    const float braking = std::sqrt(2.0f * acceleration_ * reach);
    currentSpeed_ = std::min({currentSpeed_ + acceleration_ * dt, speed_, braking});
    const float step = currentSpeed_ * dt;
    if (step >= reach) {
        // The last step lands exactly, so an agent without a stopping distance reads 0 left.
        transform.SetPosition(stoppingDistance_ > 0.0f
                                  ? position + direction * reach
                                  : Vec3(destination_.x, position.y, destination_.z));
        currentSpeed_ = 0.0f;
    } else {
        transform.SetPosition(position + direction * step);
    }
}

void NavAgent::TurnToward(const Vec3& direction, float dt) {
    if (!(angularSpeed_ > 0.0f)) {
        return;
    }
    Transform& transform = GetTransform();
    // Both angles are kept with what they were worked out from: an agent walking a straight
    // line, done turning, asks the same questions frame after frame.
    const Quat rotation = transform.Rotation();
    if (!SameBits(rotation, facing_.from)) {
        const Vec3 forward = rotation * Vec3(0, 0, 1);
        facing_ = {rotation, std::atan2(forward.x, forward.z)};
    }
    const Vec2 flat(direction.x, direction.z);
    if (!SameBits(flat, heading_.from)) {
        heading_ = {flat, std::atan2(direction.x, direction.z)};
    }
    const float current = facing_.angle;
    const float wanted = heading_.angle;
    // Shortest way round, in (-pi, pi]: a difference already within half a turn is its own
    // remainder.
    const float difference = wanted - current;
    float turn = std::fabs(difference) <= glm::pi<float>()
                     ? difference
                     : std::remainder(difference, 2.0f * glm::pi<float>());
    const float most = glm::radians(angularSpeed_) * dt;
    turn = std::clamp(turn, -most, most);
    transform.SetRotation(glm::angleAxis(current + turn, kWorldUp));
}

}  // namespace engine
