// Pointer: the primary pointer (mouse button or first touch), latched once per frame.
//
// Every source (window, browser, autoplay bot, test) feeds it through one entry, Feed(held,
// position), as often as it likes: once a frame with the polled state, or once per input event.
// At the start of each frame (stage 1, the BeginFrame hook) the pointer latches the frame's state,
// which stays fixed for the whole frame:
//   Held()      the pointer is down (also in the frame of the press; not in the frame of release);
//   Pressed()   it went down in this frame;  Released()  it went up in this frame;
//   Position()  in pixels, origin bottom-left, y up (Screen.h).
// Promises:
// - No press or release is lost, however quick. A frame shows at most one of them: when several
//   were fed since the last frame, they are handed out one per frame, in order. A tap fed wholly
//   between two frames therefore shows as pressed (and held) in one frame and released in the
//   next, which is exactly what a press-then-release reader needs.
// - On a frame with a press or a release, Position() is where that press or release happened;
//   otherwise it is the last position fed. Moves fed after a pending press or release show in the
//   frame after it.
// - PressBeganOverUI() is true from the frame of a press that the UI took (it began over an
//   active UI element that blocks the pointer) through the frame of its release, and false at
//   all other times. Scene selection must ignore such a press entirely.
// - Feeding the held state the pointer already has is a move. Feeding allocates nothing in
//   steady use.
// Feeds made during a frame are seen from the next frame on.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/MathTypes.h"

namespace engine {

class PointerRouter;

class Pointer : public EngineSystem {
public:
    Pointer();

    // The one entry of every pointer source.
    static void Feed(bool held, Vec2 screenPosition);

    // The state of this frame.
    static bool Held();
    static bool Pressed();
    static bool Released();
    static Vec2 Position();
    static bool PressBeganOverUI();

    // The same state, for the router that is handed this pointer; game code uses the statics.
    bool WasPressed() const { return pressed_; }
    bool WasReleased() const { return released_; }
    Vec2 ScreenPosition() const { return position_; }

    // The router asked about each press; the UI installs itself here. nullptr for none.
    void SetRouter(PointerRouter* router) { router_ = router; }

    void BeginFrame() override;

private:
    static Pointer& Current();

    struct Edge {
        bool held;
        Vec2 position;
    };

    void Latch();

    // Fed, not yet latched.
    std::vector<Edge> pendingEdges_;
    bool fedHeld_ = false;
    Vec2 fedPosition_{0.0f};

    // Latched for this frame.
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool pressOverUI_ = false;
    Vec2 position_{0.0f};

    PointerRouter* router_ = nullptr;
};

}  // namespace engine
