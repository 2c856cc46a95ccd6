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
// The landing on the belt destroys this behaviour together with the ramp follower.
#pragma once

#include "platform/Behaviour.h"

class BaggageRay : public engine::Behaviour {
    float duration = 0.0f;  // clear-ray game time gathered since the last speed-up

public:
    static constexpr float kRayLength = 1.0f;
    static constexpr float kClearDelay = 0.2f;
    static constexpr int kHoldLayer = 6;

    // Follow speed given to the ramp follower; the belt sets 2 when it spawns the item.
    float speed = 0.0f;

    void RayCheck();
    bool TimeStop() const;

protected:
    void Update() override;
};
