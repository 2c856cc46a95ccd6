// Haptics: short vibration pulses for touch feedback.
//
// Promises:
// - LightImpact() asks the device for one short, light pulse where it can give one: in the
//   browser build through the page's vibration call (10 ms), when the browser offers it; natively
//   (window, headless) it does nothing on the device.
// - Every call is counted, on every build, whether or not the device vibrated: PulseCount() is
//   the number of pulses asked for since this engine was made, for tests and the autoplay bot.
// - SetEnabled(false) (the player switched vibration off) keeps the device still; pulses are
//   still counted, so the game behaves the same either way.
#pragma once

#include "platform/Engine.h"

namespace engine {

class Haptics : public EngineSystem {
public:
    static void LightImpact();
    static int PulseCount();
    static void SetEnabled(bool enabled);
    static bool Enabled();

private:
    static Haptics& Current();

    int pulses_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
