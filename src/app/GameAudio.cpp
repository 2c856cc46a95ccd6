/*
 * Opens the places the mix can go to and connects one of them, with the sounds, to engine::Audio.
 * OpenDevice and OpenFile only prepare a sink; nothing is heard or written until Attach passes it
 * on, so they come before it.
 */
#include "app/GameAudio.h"

#include <cstdio>

#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "scene/GameSounds.h"

GameAudio::GameAudio() = default;
GameAudio::~GameAudio() = default;

bool GameAudio::OpenDevice() {
    device_ = engine::OpenAlSink::Open();
    if (!device_) {
        return false;
    }
    constexpr engine::OpenAlSink::Tuning kTuning = engine::OpenAlSink::kTuning;
    const auto ms = [](int frames) { return 1000.0 * frames / engine::Mixer::kSampleRate; };
    char line[200];
    std::snprintf(line, sizeof line,
                  "audio: OpenAL streaming source, %d buffers of %d frames at %d Hz; playback "
                  "starts with %.0f ms buffered, at most %.0f ms",
                  kTuning.bufferCount, kTuning.bufferFrames, engine::Mixer::kSampleRate,
                  ms(kTuning.startFrames), ms(kTuning.maxFrames));
    engine::Log::Info(line);
    return true;
}

bool GameAudio::OpenFile(const std::string& path) {
    auto file = std::make_unique<engine::WavFileSink>();
    // The file is stored only once it is open, so after a failure Sink() does not pick it.
    if (!file->Open(path)) {
        return false;
    }
    file_ = std::move(file);
    return true;
}

engine::AudioSink* GameAudio::Sink() {
    // A file takes precedence when both are open.
    if (file_) {
        return file_.get();
    }
    return device_.get();
}

void GameAudio::Attach() {
    engine::AudioSink* sink = Sink();
    if (sink == nullptr) {
        return;
    }
    if (!bank_) {
        bank_ = std::make_unique<engine::SoundBank>(GameSounds::Synthesise());
    }
    // Both are handed over as raw pointers and stay owned here.
    engine::Audio::SetBank(bank_.get());
    engine::Audio::SetSink(sink);
}

bool GameAudio::Finish() {
    // With no file there is nothing to complete, which counts as success.
    return !file_ || file_->Close();
}
