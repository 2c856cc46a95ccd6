// The desktop window's pointer: a click lands where the button went down and up, whatever the
// cursor did afterwards. Needs a display (the test command provides a virtual one).
#include <string>

#include <gtest/gtest.h>

#include "app/WindowFrontEnd.h"
#include "platform/Engine.h"
#include "platform/input/Pointer.h"

namespace {

TEST(WindowFrontEndTest, AClickLandsWhereTheButtonWentDownAndUpNotWhereTheCursorWentNext) {
    engine::Engine engine;
    WindowFrontEnd window;
    std::string why;
    if (!window.Open(540, 960, why)) {
        GTEST_SKIP() << "no window: " << why;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    // Where each spot is in the game's pixels, as a plain move shows it.
    window.CursorMoved(300.0, 500.0);
    engine.Step(kFrame);
    const engine::Vec2 later = engine::Pointer::Position();
    window.CursorMoved(100.0, 200.0);
    engine.Step(kFrame);
    const engine::Vec2 spot = engine::Pointer::Position();
    ASSERT_NE(spot, later);

    // Down on the spot, then the hand moves on before the frame runs.
    window.LeftButtonChanged(true);
    window.CursorMoved(300.0, 500.0);
    engine.Step(kFrame);
    EXPECT_TRUE(engine::Pointer::Pressed());
    EXPECT_EQ(engine::Pointer::Position(), spot);
    engine.Step(kFrame);
    EXPECT_EQ(engine::Pointer::Position(), later) << "the moves follow the press";

    // Back on the spot, up there, and away again within one frame.
    window.CursorMoved(100.0, 200.0);
    window.LeftButtonChanged(false);
    window.CursorMoved(300.0, 500.0);
    engine.Step(kFrame);
    EXPECT_TRUE(engine::Pointer::Released());
    EXPECT_EQ(engine::Pointer::Position(), spot);
}

}  // namespace
