#include "platform/audio/OpenAlSink.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm16.h"

namespace engine {
namespace {

constexpr int kChannels = Mixer::kChannels;

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}

ALCcontext* Context(void* context) {
    return static_cast<ALCcontext*>(context);
}

// One line for the whole run: a game without a device keeps opening none.
void ReportSilence(const std::string& why) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Info("audio: " + why + "; the game plays silently");
    }
}

// While it lives, what the sound libraries print to standard error goes nowhere, unless the
// player asked for information messages: a machine without a sound card makes ALSA and OpenAL
// print a screenful of their own complaints, and for the game that is one quiet fact.
class QuietStandardError {
public:
    QuietStandardError() {
#ifndef __EMSCRIPTEN__
        if (Log::IsVerbose()) {
            return;
        }
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) {
            return;
        }
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::close(nowhere);
#endif
    }
    ~QuietStandardError() {
#ifndef __EMSCRIPTEN__
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

#ifndef __EMSCRIPTEN__
private:
    int saved_ = -1;
#endif
};

}  // namespace

std::unique_ptr<OpenAlSink> OpenAlSink::Open(const char* device) {
    ALCdevice* opened = nullptr;
    {
        const QuietStandardError quiet;
        opened = alcOpenDevice(device);
    }
    if (opened == nullptr) {
        ReportSilence("no sound device");
        return nullptr;
    }
    std::unique_ptr<OpenAlSink> sink(new OpenAlSink());
    sink->device_ = opened;
#ifdef __EMSCRIPTEN__
    const ALCint* attributes = nullptr;  // the page's audio context keeps its own rate
#else
    // The device mixes at our rate, so OpenAL has nothing to resample.
    const ALCint attributes[] = {ALC_FREQUENCY, Mixer::kSampleRate, 0};
#endif
    ALCcontext* context = alcCreateContext(opened, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        ReportSilence("the sound device cannot be set up");
        return nullptr;  // the destructor closes the device
    }
    sink->context_ = context;
    alGetError();
    alGenSources(1, &sink->source_);
    alGenBuffers(kTuning.bufferCount, sink->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        ReportSilence("the sound device has no room for a stream");
        return nullptr;
    }
    alSourcei(sink->source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(sink->source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(sink->source_, AL_GAIN, 1.0f);
    sink->free_.assign(sink->buffers_.begin(), sink->buffers_.begin() + kTuning.bufferCount);
    // Enough for what may wait plus one frame's worth, so a steady Write never allocates.
    sink->pending_.reserve(static_cast<std::size_t>(kTuning.maxFrames) * 2 * kChannels);
    return sink;
}

OpenAlSink::~OpenAlSink() {
    if (context_ != nullptr) {
        if (source_ != 0) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
        }
        alDeleteBuffers(kTuning.bufferCount, buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context(context_));
    }
    if (device_ != nullptr) {
        alcCloseDevice(Device(device_));
    }
}

void OpenAlSink::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
    }
}

int OpenAlSink::QueuedFrames() const {
    ALint queued = 0;
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &played);  // into the queue's first buffer
    return std::max(0, queued * kTuning.bufferFrames - played);
}

int OpenAlSink::BufferedFrames() const {
    return QueuedFrames() + static_cast<int>(pending_.size() / kChannels);
}

bool OpenAlSink::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlSink::Write(const float* samples, int frames) {
    if (frames <= 0) {
        return;
    }
    Reclaim();
    // Only the newest frames can still be heard in time.
    if (frames > kTuning.maxFrames) {
        dropped_ += frames - kTuning.maxFrames;
        samples += static_cast<std::size_t>(frames - kTuning.maxFrames) * kChannels;
        frames = kTuning.maxFrames;
    }
    const std::size_t waiting = pending_.size();
    pending_.resize(waiting + static_cast<std::size_t>(frames) * kChannels);
    ToPcm16(samples, static_cast<std::size_t>(frames) * kChannels, pending_.data() + waiting);

    const int over =
        QueuedFrames() + static_cast<int>(pending_.size() / kChannels) - kTuning.maxFrames;
    if (over > 0) {
        // The queue alone never exceeds the bound, so the excess always lies in pending_.
        dropped_ += over;
        pending_.erase(pending_.begin(), pending_.begin() + over * kChannels);
    }

    const std::size_t bufferSamples = static_cast<std::size_t>(kTuning.bufferFrames) * kChannels;
    std::size_t used = 0;
    while (!free_.empty() && pending_.size() - used >= bufferSamples) {
        const ALuint buffer = free_.back();
        free_.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO16, pending_.data() + used,
                     static_cast<ALsizei>(bufferSamples * sizeof(std::int16_t)),
                     Mixer::kSampleRate);
        alSourceQueueBuffers(source_, 1, &buffer);
        used += bufferSamples;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));

    if (!IsPlaying() && QueuedFrames() >= kTuning.startFrames) {
        alSourcePlay(source_);
    }
}

}  // namespace engine
