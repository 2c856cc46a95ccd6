/*
 * Holds the view size and insets of the current engine's screen. Both setters go through Resize,
 * which applies the change and re-places the canvases only when the size or safe area comes out
 * different. The safe area is not stored but worked out from the raw insets on each call.
 */
#include "platform/input/Screen.h"

#include <algorithm>

#include "platform/ui/UIRect.h"

namespace engine {

Screen& Screen::Current() {
    return Engine::Current().Service<Screen>();
}

int Screen::Width() {
    return Current().width_;
}

int Screen::Height() {
    return Current().height_;
}

Vec2 Screen::Size() {
    const Screen& screen = Current();
    return Vec2(static_cast<float>(screen.width_), static_cast<float>(screen.height_));
}

template <class Change>
void Screen::Resize(Change change) {
    const Vec2 size = Size();
    const ScreenRect safe = SafeArea();
    UIRect::KeepLayoutWhile([&] {
        change(Current());
        // Compares clamped results, not raw input: at width 100, a left inset going from 150 to
        // 200 gives 99 both times, so no canvas is placed again.
        if (Size() == size && SafeArea().min == safe.min && SafeArea().size == safe.size) {
            return false;
        }
        UIRect::PlaceCanvases();
        return true;
    });
}

void Screen::SetSize(int width, int height) {
    Resize([&](Screen& screen) {
        screen.width_ = width < 1 ? 1 : width;
        screen.height_ = height < 1 ? 1 : height;
    });
}

void Screen::SetSafeInsets(const ScreenInsets& insets) {
    Resize([&](Screen& screen) { screen.insets_ = insets; });
}

ScreenRect Screen::SafeArea() {
    const Screen& screen = Current();
    const Vec2 size = Size();
    // Each inset within the screen, and the two of an axis together leaving a pixel between them.
    const auto clampPair = [](float low, float high, float extent) {
        low = std::clamp(low, 0.0f, extent - 1.0f);
        // The low side is served first: 70 and 60 in an extent of 100 become 70 and 29.
        high = std::clamp(high, 0.0f, extent - 1.0f - low);
        return Vec2(low, high);
    };
    // NaN insets count as none.
    const auto sane = [](float value) { return value == value ? value : 0.0f; };
    const Vec2 x = clampPair(sane(screen.insets_.left), sane(screen.insets_.right), size.x);
    const Vec2 y = clampPair(sane(screen.insets_.bottom), sane(screen.insets_.top), size.y);
    return ScreenRect{Vec2(x.x, y.x), Vec2(size.x - x.x - x.y, size.y - y.x - y.y)};
}

}  // namespace engine
