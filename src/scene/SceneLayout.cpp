#include "scene/SceneLayout.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// One corner arc of the belt, from angle `from` to `to` (radians, about the corner's centre).
void AddArc(std::vector<engine::Vec3>& points, const engine::Vec3& centre, float from, float to) {
    constexpr int kSteps = 6;  // 15 degrees a step
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / kSteps;
        points.emplace_back(centre.x + SceneLayout::kBeltCornerRadius * std::cos(angle), 0.0f,
                            centre.z + SceneLayout::kBeltCornerRadius * std::sin(angle));
    }
}

// Points strictly between a and b, every half unit, so the straight parts stay straight. The ends
// are taken by value: callers pass points.back(), which the first push_back may move.
void AddStraight(std::vector<engine::Vec3>& points, const engine::Vec3 a, const engine::Vec3 b) {
    const float length = glm::length(b - a);
    const int steps = static_cast<int>(std::floor(length / 0.5f));
    for (int i = 1; i < steps; ++i) {
        points.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
}

}  // namespace

engine::Vec3 SceneLayout::BeltCentre() {
    return {0.0f, 0.0f, 1.0f};
}

std::vector<engine::Vec3> SceneLayout::BeltPoints() {
    const engine::Vec3 c = BeltCentre();
    const float ix = kBeltHalfWidth - kBeltCornerRadius;
    const float iz = kBeltHalfDepth - kBeltCornerRadius;
    // Counter-clockwise seen from above: along the near side to the right, up the right side past
    // the ramp's end, back along the far side, down the left side.
    const engine::Vec3 nearRight{c.x + ix, 0.0f, c.z - iz};
    const engine::Vec3 farRight{c.x + ix, 0.0f, c.z + iz};
    const engine::Vec3 farLeft{c.x - ix, 0.0f, c.z + iz};
    const engine::Vec3 nearLeft{c.x - ix, 0.0f, c.z - iz};
    std::vector<engine::Vec3> points;
    AddArc(points, nearRight, -kPi * 0.5f, 0.0f);
    AddStraight(points, points.back(), farRight + engine::Vec3(kBeltCornerRadius, 0.0f, 0.0f));
    AddArc(points, farRight, 0.0f, kPi * 0.5f);
    AddStraight(points, points.back(), farLeft + engine::Vec3(0.0f, 0.0f, kBeltCornerRadius));
    AddArc(points, farLeft, kPi * 0.5f, kPi);
    AddStraight(points, points.back(), nearLeft - engine::Vec3(kBeltCornerRadius, 0.0f, 0.0f));
    AddArc(points, nearLeft, kPi, kPi * 1.5f);
    AddStraight(points, points.back(), nearRight - engine::Vec3(0.0f, 0.0f, kBeltCornerRadius));
    return points;
}

engine::Vec3 SceneLayout::ConveyorPosition() {
    return {4.5f, 3.0f, -1.0f};
}

engine::Vec3 SceneLayout::RampEnd() {
    // Beside the middle of the belt's right side, 0.7 out from its centre line.
    return {BeltCentre().x + kBeltHalfWidth + 0.7f, kItemRestHeight, BeltCentre().z};
}

std::vector<engine::Vec3> SceneLayout::RampPoints() {
    const engine::Vec3 head = ConveyorPosition() + engine::Vec3(0.0f, 0.0f, 5.0f);
    const engine::Vec3 end = RampEnd();
    // Its last stretch eases down onto resting height, two and then a fifth of a centimetre above
    // it, so the curve coming off the slope never dips below (a level point where the slope ends
    // would make it swing under and back) and an item waits at the end upright, level, at rest.
    return {head,
            {4.2f, 1.6f, 3.0f},
            {3.75f, 0.45f, 2.0f},
            {end.x, end.y + 0.02f, end.z + 0.6f},
            {end.x, end.y + 0.002f, end.z + 0.3f},
            end};
}

engine::Vec3 SceneLayout::TableCentre() {
    return {0.0f, -0.25f, BeltCentre().z};
}

engine::Vec3 SceneLayout::TableSize() {
    return {2.0f * kBeltHalfWidth + 3.0f, 0.5f, 2.0f * kBeltHalfDepth + 3.0f};
}

engine::Vec3 SceneLayout::SlotPosition(int index) {
    const float offset = static_cast<float>(index) - static_cast<float>(kSlotCount - 1) * 0.5f;
    return {offset * kSlotSpacing, kItemRestHeight, -3.6f};
}

engine::Vec3 SceneLayout::PlacePosition(int row, int place) {
    const float offset = static_cast<float>(row) - static_cast<float>(kRowCount - 1) * 0.5f;
    return {offset * kRowSpacing, 0.0f, 4.3f + static_cast<float>(place) * kPlaceSpacing};
}

engine::Vec3 SceneLayout::CustomerSpawn() {
    return {0.0f, 0.0f, 9.0f};
}

engine::Vec3 SceneLayout::ExitPosition(int index) {
    return {index == 0 ? -6.5f : 6.5f, 0.0f, 5.5f};
}

engine::Vec3 SceneLayout::KitchenSignPosition() {
    // Above the head of the ramp, where the kitchen sends the food out.
    return ConveyorPosition() + engine::Vec3(-1.4f, 1.8f, 5.6f);
}

engine::Vec3 SceneLayout::CounterCoinPosition() {
    // The free middle of the belt loop.
    return {BeltCentre().x, 0.0f, BeltCentre().z};
}

engine::Vec3 SceneLayout::ExitArrowPosition(int index) {
    const engine::Vec3 exit = ExitPosition(index);
    return {exit.x * 0.62f, 3.1f, exit.z};
}

engine::Vec3 SceneLayout::CeilingFanPosition() {
    // Over the back of the room, behind the customers' rows and in front of the wall.
    return {-2.6f, 2.7f, 9.2f};
}

engine::Vec3 SceneLayout::CameraPosition() {
    return {0.0f, 12.5f, -8.5f};
}

engine::Vec3 SceneLayout::CameraTarget() {
    return {0.0f, 0.0f, 1.4f};
}

engine::Quat SceneLayout::CameraRotation() {
    const engine::Vec3 d = glm::normalize(CameraTarget() - CameraPosition());
    const float pitch = std::asin(-d.y) * 180.0f / kPi;
    const float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
    return engine::EulerToQuat({pitch, yaw, 0.0f});
}
