// OpenAlSink: plays the mix on the machine's sound device through OpenAL, as one streaming source.
//
// Fed from the main thread: every Write hands the frame's samples over, takes back the small
// buffers the device has played, refills and queues them. No audio thread of ours; OpenAL's own
// mixing runs behind the source.
//
// Promises:
// - Open gives nullptr when there is no device (a server, CI, no sound card) or it cannot be set
//   up; that is not an error: the first such miss of the process logs one information line and
//   the game goes on silently.
// - Latency is bounded: what waits to be heard (queued on the source and not yet played, plus
//   what waits here for a free buffer) never exceeds kTuning.maxFrames (50 ms on the desktop).
//   When the game sends more than the device plays (a stall, a device clock slower than ours),
//   the oldest waiting frames are dropped; when it sends less (the source ran dry), playback
//   starts again once kTuning.startFrames wait, so small hitches of the frame rate are absorbed.
// - Samples arrive as the mixer makes them and leave in the same order; only drops and the
//   restart after running dry change their timing, never their values.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace engine {

class OpenAlSink : public AudioSink {
public:
    struct Tuning {
        int bufferFrames;  // per queued buffer
        int bufferCount;
        int startFrames;  // waiting before playback starts or restarts
        int maxFrames;    // waiting at most
    };
#ifdef __EMSCRIPTEN__
    // Browser frames come less regularly, and Web Audio schedules ahead of its own.
    static constexpr Tuning kTuning{512, 12, 4096, 6144};
#else
    // About 35 ms waiting in a steady 60 Hz frame loop, 50 ms at most.
    static constexpr Tuning kTuning{128, 18, 1664, 2400};
#endif
    static constexpr int kMaxBuffers = 18;
    static_assert(kTuning.bufferCount <= kMaxBuffers);
    static_assert(kTuning.bufferFrames * kTuning.bufferCount <= kTuning.maxFrames);
    static_assert(kTuning.startFrames <= kTuning.bufferFrames * kTuning.bufferCount);

    // `device`: an OpenAL device name; nullptr for the system's default device.
    static std::unique_ptr<OpenAlSink> Open(const char* device = nullptr);

    OpenAlSink(const OpenAlSink&) = delete;
    OpenAlSink& operator=(const OpenAlSink&) = delete;
    ~OpenAlSink() override;

    void Write(const float* samples, int frames) override;

    // Frames waiting to be heard: queued and not yet played, and waiting for a buffer.
    int BufferedFrames() const;
    bool IsPlaying() const;
    // Frames dropped to keep the latency bound, since Open.
    std::int64_t DroppedFrames() const {
        return dropped_;
    }

private:
    OpenAlSink() = default;
    void Reclaim();
    int QueuedFrames() const;

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    unsigned source_ = 0;
    std::array<unsigned, kMaxBuffers> buffers_{};
    std::vector<unsigned> free_;
    std::vector<std::int16_t> pending_;  // interleaved stereo, waiting for a free buffer
    std::int64_t dropped_ = 0;
};

}  // namespace engine
