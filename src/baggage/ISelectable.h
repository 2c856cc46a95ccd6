// ISelectable: what the tap selection may do to something on the table.
//
// The tap selection (RaySelectionManager) calls, always on the main thread and in this order:
//   ISelect()       a press landed on it: it lifts itself out of the belt;
//   then either
//   ISelected()     the pointer was released while it was held: it commits itself to the slot bar;
//   INotSelected()  the hold was abandoned (the pointer slid off): it goes back where it came from.
// Implementers look themselves up by this interface on the hit object, so the collider the ray
// hits must sit on the same scene object as the implementing behaviour.
#pragma once

class ISelectable {
public:
    virtual ~ISelectable() = default;

    virtual void ISelect() = 0;
    virtual void ISelected() = 0;
    virtual void INotSelected() = 0;
};
