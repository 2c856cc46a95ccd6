// Screen: the size of the view in pixels, as the front end reports it.
//
// Promises:
// - Each engine has its own screen; it starts at 540 x 960 (portrait), the size every headless run
//   and test sees unless it sets another.
// - SetSize clamps each side to at least 1 pixel, so an aspect ratio is always defined. The UI
//   follows at once: every UIRect keeps its anchored position (UIRect.h).
// - Screen coordinates everywhere in the engine layer are pixels with the origin at the
//   bottom-left corner and y up; the front end converts from its window's own convention.
#pragma once

#include "platform/Engine.h"
#include "platform/MathTypes.h"

namespace engine {

class Screen : public EngineSystem {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // (width, height) as floats, for layout and projection arithmetic.
    static Vec2 Size();
    static void SetSize(int width, int height);

private:
    static Screen& Get();

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace engine
