// NullSink: the sink of a game without sound output (headless runs, no audio device).
//
// It does not listen, so the mixer only advances its voices and never mixes.
#pragma once

#include "platform/audio/AudioSink.h"

namespace engine {

class NullSink : public AudioSink {
public:
    void Write(const float* samples, int frames) override {
        (void)samples;
        (void)frames;
    }
    bool Listens() const override { return false; }
};

}  // namespace engine
