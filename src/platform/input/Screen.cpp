#include "platform/input/Screen.h"

#include "platform/ui/UIRect.h"

namespace engine {

Screen& Screen::Get() {
    return Engine::Current().Service<Screen>();
}

int Screen::Width() {
    return Get().width_;
}

int Screen::Height() {
    return Get().height_;
}

Vec2 Screen::Size() {
    const Screen& screen = Get();
    return Vec2(static_cast<float>(screen.width_), static_cast<float>(screen.height_));
}

void Screen::SetSize(int width, int height) {
    Screen& screen = Get();
    const Vec2 before = Size();
    screen.width_ = width < 1 ? 1 : width;
    screen.height_ = height < 1 ? 1 : height;
    const Vec2 after = Size();
    if (after != before) {
        UIRect::FollowScreenSize(before, after);
    }
}

}  // namespace engine
