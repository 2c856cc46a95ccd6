/*
 * Streams 16-bit samples behind a header whose sizes are known only at the end. Open writes the
 * header for zero frames, Write converts and appends, and Close seeks back to write it again from
 * frames_. A failure is kept in failed_ until the next Open, and Close reports it.
 */
#include "platform/audio/WavFileSink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm16.h"

namespace engine {
namespace {

// Two bytes a sample, so 4 a frame in stereo; the limit below is then (4294967295 - 36) / 4,
// rounded down to 1073741814 frames.
constexpr int kBytesPerFrame = Mixer::kChannels * 2;
// The samples go to the file as they lie in memory; WAV is little-endian.
static_assert(std::endian::native == std::endian::little);
// The RIFF size field counts everything after its own 8 bytes and must fit 32 bits.
constexpr std::int64_t kMaxFrames =
    (0xFFFFFFFFLL - (WavFileSink::kHeaderBytes - 8)) / kBytesPerFrame;

// Low byte first: 0x1234 is stored as 34 12.
void Put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Put32(unsigned char* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

// One second of stereo at 48 kHz has 192000 data bytes and a RIFF size of 192036. The narrowing to
// 32 bits holds because Write keeps the count within kMaxFrames.
std::array<unsigned char, WavFileSink::kHeaderBytes> Header(std::int64_t frames) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * kBytesPerFrame);
    std::array<unsigned char, WavFileSink::kHeaderBytes> header{};
    unsigned char* h = header.data();
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, dataBytes + WavFileSink::kHeaderBytes - 8);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);  // the size of the format chunk that follows
    Put16(h + 20, 1);   // integer PCM
    Put16(h + 22, Mixer::kChannels);
    Put32(h + 24, Mixer::kSampleRate);
    Put32(h + 28, Mixer::kSampleRate * kBytesPerFrame);
    Put16(h + 32, kBytesPerFrame);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    return header;
}

}  // namespace

WavFileSink::~WavFileSink() {
    Close();
}

bool WavFileSink::Open(const std::string& path) {
    // Finishes a file that is still open while path_ and frames_ still describe it.
    Close();
    path_ = path;
    frames_ = 0;
    failed_ = false;
    full_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        Log::Warning("audio: cannot write " + path + ": " + std::strerror(errno));
        failed_ = true;
        return false;
    }
    const auto header = Header(0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        // Open still returns true here; the failure shows in the log and in Close's result.
        Fail("cannot write");
    }
    return true;
}

void WavFileSink::Fail(const char* what) {
    if (!failed_) {
        Log::Warning(std::string("audio: ") + what + " " + path_);
    }
    failed_ = true;
}

void WavFileSink::Write(const float* samples, int frames) {
    if (file_ == nullptr || frames <= 0) {
        return;
    }
    if (frames_ + frames > kMaxFrames) {
        if (!full_) {
            Log::Warning("audio: " + path_ + " is as long as a WAV file can be; the rest is cut");
        }
        full_ = true;
        // Keeps just what still fits; once the file is full this is 0 and the loop below does not
        // run.
        frames = static_cast<int>(kMaxFrames - frames_);
    }
    // Converted in small pieces so a long frame needs no allocation.
    std::array<std::int16_t, 1024> pcm;
    std::size_t left = static_cast<std::size_t>(frames) * Mixer::kChannels;
    while (left > 0) {
        const std::size_t count = std::min(left, pcm.size());
        ToPcm16(samples, count, pcm.data());
        if (std::fwrite(pcm.data(), sizeof(std::int16_t), count, file_) != count) {
            Fail("cannot write");
            break;
        }
        samples += count;
        left -= count;
    }
    frames_ += frames;
}

bool WavFileSink::Close() {
    // A second Close, such as the destructor's, touches nothing and repeats the result.
    if (file_ == nullptr) {
        return !failed_;
    }
    const auto header = Header(frames_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        Fail("cannot finish");
    }
    // fclose flushes buffered data, so a full disk may first show here. The stream is unusable
    // afterwards even on failure, hence file_ is cleared either way.
    if (std::fclose(file_) != 0) {
        Fail("cannot finish");
    }
    file_ = nullptr;
    return !failed_;
}

}  // namespace engine
