// WavFileSink: writes the mix to a WAV file, 16-bit PCM stereo at 48 kHz.
//
// Promises:
// - Open creates (or truncates) the file and writes a 44-byte header; Write appends the frames as
//   they come; Close (or the destructor) fills in the header's sizes, so the file is a complete
//   WAV once closed. The file holds exactly the frames written, in order.
// - A file that cannot be made is a warning (Log::Warning) and Open returns false; a later
//   failed write is one warning and makes Close return false. Frames beyond what a WAV file's
//   32-bit sizes can describe (about 6 hours) are dropped with one warning.
// - Nothing is written atomically: the file is an output for people and tools, written as the
//   game runs, not a save file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSink.h"

namespace engine {

class WavFileSink : public AudioSink {
public:
    static constexpr int kHeaderBytes = 44;

    WavFileSink() = default;
    WavFileSink(const WavFileSink&) = delete;
    WavFileSink& operator=(const WavFileSink&) = delete;
    ~WavFileSink() override;

    bool Open(const std::string& path);
    void Write(const float* samples, int frames) override;
    bool Listens() const override { return file_ != nullptr; }
    // True when every frame written reached the file and the header was completed.
    bool Close();
    std::int64_t FramesWritten() const { return frames_; }

private:
    void Fail(const char* what);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::int64_t frames_ = 0;
    bool failed_ = false;
    bool full_ = false;
};

}  // namespace engine
