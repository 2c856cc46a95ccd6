#include "platform/input/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

Haptics& Haptics::Get() {
    return Engine::Current().Service<Haptics>();
}

void Haptics::LightImpact() {
    ++Get().pulses_;
#ifdef __EMSCRIPTEN__
    // Phones without a vibration motor, and browsers without the call, simply skip it.
    emscripten_run_script("if (navigator.vibrate) { navigator.vibrate(10); }");
#endif
}

int Haptics::PulseCount() {
    return Get().pulses_;
}

}  // namespace engine
