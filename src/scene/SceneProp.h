// SceneProp: marks a decorative object of the game scene and names which prop it is, so that the
// renderer knows what to draw there. It does nothing itself: the prop's motion comes from the
// decor behaviours (HoverAnimation, RotationAnimation, ScaleAnimation) on its object or on a
// parent, and the renderer draws the prop at the object's world position, rotation and scale, so
// whatever they do shows. Props have no collider: they are never in the way of a tap, a customer
// or an item.
#pragma once

#include "platform/Component.h"

enum class PropKind {
    KitchenSign,  // a signboard over the kitchen hatch, where the food comes down the ramp
    CounterCoin,  // a big coin on a stand in the middle of the counter
    ExitArrow,    // an arrow over an exit door, pointing out of the room (along local +x)
    CeilingFan,   // a fan hanging from the ceiling, its blades turning about local y
};

class SceneProp : public engine::Component {
public:
    PropKind kind = PropKind::CounterCoin;
};
