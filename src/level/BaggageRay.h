// BaggageRay: on an item riding down the ramp, looks one unit ahead along the item's up axis every
// frame and gives the ramp follower back its ramp speed when the way allows.
//
// What it promises:
// - It never lowers the follow speed; it only sets it to `speed`.
// - A hit on an occupied belt piece (tag "Conveyor" with exactly one child) or on a layer-6
//   object keeps the current speed; so does a stopped belt (TimeStop). Any other hit sets the
//   speed at once.
// - A clear ray accumulates game time; once more than 0.2 s has gathered and the belt runs, the
//   speed is set and the count starts again. A hit leaves the count as it is.
// - TimeStop is true while the first belt piece's follow speed is 0 (false with no belt piece).
// - The queue: after its ramp follower has moved the item in a frame, and when the belt spawns
//   it, LineUpTheRamp lines up every item riding the ramp (ConveyorBelt::allRampBaggage, spawn
//   order) at least `spacing` apart along it, so food waiting at the ramp's foot queues instead of
//   piling into one place: each item is held behind the one ahead of it, never before the ramp's
//   start; and where that is not enough because the back of the queue is at the start (a new item
//   came out before the one ahead had made room, as in the fast first second), the items ahead are
//   moved on, never past the end. Every item's check runs after its own follower, so the queue is
//   lined up once the last ramp item has moved in a frame. It never touches the follow speed: a
//   held item rides on as soon as the way clears. A spacing of 0 (the default) lines up nothing.
// The landing on the belt destroys this behaviour together with the ramp follower.
#pragma once

#include <cstddef>

#include "platform/Behaviour.h"

class BaggageRay : public engine::Behaviour {
    float duration = 0.0f;          // clear-ray game time gathered since the last speed-up
    std::size_t hints[2] = {0, 0};  // the line-up's places on the ramp's table, from its last look

public:
    static constexpr float kRayLength = 1.0f;
    static constexpr float kClearDelay = 0.2f;
    static constexpr int kHoldLayer = 6;

    // Follow speed given to the ramp follower; the belt sets 2 when it spawns the item.
    float speed = 0.0f;
    // Editor-set on the item templates: the least distance along the ramp between two items where
    // it runs straight (the food's length as drawn), and how much more per unit of the sine of
    // the ramp's bend between them (the food's height as drawn: the upper one's top leans over).
    float spacing = 0.0f;
    float lean = 0.0f;

    void RayCheck();
    void LineUpTheRamp();
    bool TimeStop() const;

protected:
    void Update() override;
};
