#include "platform/input/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// Phones without a vibration motor, and browsers without the call (iOS Safari), skip it; a browser
// that refuses it before the first touch on the page says so by returning false.
EM_JS(void, bb_vibrate, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
#endif

namespace engine {
namespace {
#ifdef __EMSCRIPTEN__
constexpr int kLightImpactMs = 10;
#endif
}  // namespace

Haptics& Haptics::Current() {
    return Engine::Current().Service<Haptics>();
}

void Haptics::LightImpact() {
    Haptics& haptics = Current();
    ++haptics.pulses_;
#ifdef __EMSCRIPTEN__
    if (haptics.enabled_) {
        bb_vibrate(kLightImpactMs);
    }
#endif
}

int Haptics::PulseCount() {
    return Current().pulses_;
}

void Haptics::SetEnabled(bool enabled) {
    Current().enabled_ = enabled;
}

bool Haptics::Enabled() {
    return Current().enabled_;
}

}  // namespace engine
