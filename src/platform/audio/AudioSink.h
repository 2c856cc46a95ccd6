// AudioSink: where the mixer's output goes (a device, a file, nowhere).
//
// The audio service hands each frame's freshly mixed samples to its sink on the main thread:
// interleaved stereo floats at the mixer's rate (48 kHz), already soft clipped into [-1, 1].
// A sink that does not listen is never given samples, and the mix is then not computed at all.
#pragma once

namespace engine {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const float* samples, int frames) = 0;
    virtual bool Listens() const { return true; }
};

}  // namespace engine
