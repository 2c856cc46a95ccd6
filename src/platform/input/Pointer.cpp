/*
 * Turns feeds that arrive at any time into one fixed state per frame. Feed queues changes of the
 * held state and remembers the latest position; BeginFrame takes at most one queued change through
 * Latch, then offers the pointer to the router.
 */
#include "platform/input/Pointer.h"

#include "platform/input/PointerRouter.h"

namespace engine {

Pointer::Pointer() {
    // A handful of edges between two frames is already a very fast finger.
    pendingEdges_.reserve(8);
}

Pointer& Pointer::Current() {
    return Engine::Current().Service<Pointer>();
}

void Pointer::Feed(bool held, Vec2 screenPosition) {
    Pointer& pointer = Current();
    // Compared with the last state fed, not with held_, which lags behind while edges wait in the
    // queue.
    if (held != pointer.fedHeld_) {
        pointer.pendingEdges_.push_back({held, screenPosition});
        pointer.fedHeld_ = held;
    }
    pointer.fedPosition_ = screenPosition;
}

bool Pointer::Held() {
    return Current().held_;
}

bool Pointer::Pressed() {
    return Current().pressed_;
}

bool Pointer::Released() {
    return Current().released_;
}

Vec2 Pointer::Position() {
    return Current().position_;
}

bool Pointer::PressBeganOverUI() {
    return Current().pressOverUI_;
}

void Pointer::BeginFrame() {
    Latch();
    if (router_ != nullptr) {
        const bool taken = router_->RoutePointer(*this);
        // The router runs each frame, but its answer counts only on the press, so dragging on or
        // off the UI later does not change who owns it.
        if (pressed_) {
            pressOverUI_ = taken;
        }
    }
}

void Pointer::Latch() {
    // The press that ended last frame stops belonging to anyone now.
    if (released_) {
        pressOverUI_ = false;
    }
    pressed_ = false;
    released_ = false;
    if (pendingEdges_.empty()) {
        position_ = fedPosition_;
        return;
    }
    const Edge edge = pendingEdges_.front();
    pendingEdges_.erase(pendingEdges_.begin());
    held_ = edge.held;
    pressed_ = edge.held;
    released_ = !edge.held;
    position_ = edge.position;
    if (pressed_) {
        pressOverUI_ = false;
    }
}

}  // namespace engine
