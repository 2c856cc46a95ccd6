// PointerRouter: whoever decides, right after the pointer latches, whether a press belongs to it
// rather than to the 3D scene (the UI does).
#pragma once

namespace engine {

class Pointer;

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    // Called once per frame, right after the pointer has latched the frame's state. On the frame
    // of a press, the answer says whether the router takes that press; on other frames it is not
    // read.
    virtual bool RoutePointer(const Pointer& pointer) = 0;
};

}  // namespace engine
