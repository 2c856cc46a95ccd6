// UIRect: the screen rectangle of a UI object, placed by anchors, pivot and size.
//
// UI objects live in screen space: the world position of a UI object's transform is the screen
// point of its pivot, in pixels (origin bottom-left, y up; z is not used). So a move tween to
// another UI object's world position lands the two pivots on each other, and the transform's
// rotation and scale turn and scale the rectangle about its pivot.
//
// Placement, as in common UI layout systems:
// - The parent rectangle is the parent object's UIRect; for an object without a parent it is the
//   whole screen (its bottom-left corner at the world origin); a parent object without a UIRect
//   counts as a rectangle of size zero at its own origin.
// - The anchors (AnchorMin, AnchorMax) are fractions 0..1 of the parent rectangle. The rectangle's
//   size is the anchors' span of the parent plus SizeDelta: with both anchors at one point it is
//   SizeDelta itself; with anchors (0, 0) and (1, 1) and SizeDelta 0 it fills the parent.
// - The pivot (0..1 of the rectangle itself) is the point that sits at AnchoredPosition, an offset
//   in pixels from the point of the anchors' span that corresponds to the pivot.
// Promises:
// - The transform is the one truth of where the rectangle is: AnchoredPosition reads it back, and
//   tweens or SetParent move the rectangle like any object. Adding a UIRect never moves its object.
// - SetAnchors, SetPivot and SetSizeDelta keep the anchored position of this rectangle and of
//   every UIRect below it (they move on screen as the layout says); so do changes of the screen's
//   size or safe area (Screen.h), for every UIRect of the scene, active or not.
// Interface scale: an interface is authored for a reference screen of kReferenceWidth x
// kReferenceHeight pixels and drawn at one factor, CanvasScale() = min(safe width / 540, safe
// height / 960), so it looks the same on every screen, only larger or smaller:
// - MakeCanvas() turns a root rectangle into a canvas: it covers the screen's safe area, measured
// in
//   reference pixels (its size is the safe area's size / CanvasScale(), so one side is exactly the
//   reference's and the other at least as long), and its transform stands at the safe area's
//   bottom-left corner, scaled by CanvasScale(). Everything below it is therefore laid out in
//   reference pixels — sizes, offsets, font sizes — while its world positions stay screen pixels,
//   as for any UI object (so tweens to another widget's world position still land on it).
// - Anchors keep their meaning inside the canvas: an element anchored to the top edge stays on it.
// - The engine keeps every canvas placed and scaled as the screen changes; its anchors, pivot,
//   size and transform are the engine's, not the scene's.
// - ContainsScreenPoint is exact for a rotated or scaled rectangle and false for one scaled to
//   zero; ScreenBounds is the axis-aligned box around the rectangle as it stands on screen.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

class UIRect : public Component {
public:
    static constexpr float kReferenceWidth = 540.0f;
    static constexpr float kReferenceHeight = 960.0f;

    // The factor between reference pixels and screen pixels for the current screen.
    static float CanvasScale();
    void MakeCanvas();
    bool IsCanvas() const { return canvas_; }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Width and height in the rectangle's own (unscaled) pixels.
    Vec2 Size() const;
    // The rectangle in its own space, relative to the pivot (the transform's origin).
    ScreenRect LocalRect() const;
    ScreenRect ScreenBounds() const;
    // The pivot's screen point; setting it moves the object there (its z stays).
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screenPoint);
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Runs a change of the screen (Screen.h): every UIRect of the scene keeps its anchored
    // position across it when `change` returns true (something changed).
    static void KeepLayoutWhile(const std::function<bool()>& change);
    // Places and scales every canvas of the scene for the current screen.
    static void PlaceCanvases();

private:
    // Where the anchors put the pivot, relative to the parent's origin.
    Vec2 ReferenceOffset() const;
    // The parent rectangle's size and pivot.
    void ParentFrame(Vec2& size, Vec2& pivot) const;
    void PlaceCanvas();
    // Applies a change of this rectangle's layout while keeping the anchored positions below.
    template <class Change>
    void ChangeLayout(Change change);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    bool canvas_ = false;
};

}  // namespace engine
