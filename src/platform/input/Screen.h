// Screen: the size of the view in pixels, as the front end reports it, and the part of it that is
// safe for the interface.
//
// Promises:
// - Each engine has its own screen; it starts at 540 x 960 (portrait), the size every headless run
//   and test sees unless it sets another.
// - SetSize clamps each side to at least 1 pixel, so an aspect ratio is always defined. The UI
//   follows at once: every UIRect keeps its anchored position (UIRect.h).
// - SafeArea() is the screen less the insets the front end reports for notches, camera cut-outs and
//   rounded corners (SetSafeInsets; none unless told). Insets are clamped so the safe area always
//   lies inside the screen and keeps at least 1 pixel each way; a change moves the interface's
//   canvas at once (UIRect.h). The 3D view still fills the whole screen.
// - Screen coordinates everywhere in the engine layer are pixels with the origin at the
//   bottom-left corner and y up; the front end converts from its window's own convention.
#pragma once

#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/ui/ScreenRect.h"

namespace engine {

struct ScreenInsets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

class Screen : public EngineSystem {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // (width, height) as floats, for layout and projection arithmetic.
    static Vec2 Size();
    static void SetSize(int width, int height);

    static void SetSafeInsets(const ScreenInsets& insets);
    static ScreenRect SafeArea();

private:
    static Screen& Current();
    template <class Change>
    static void Resize(Change change);

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    ScreenInsets insets_;
};

}  // namespace engine
