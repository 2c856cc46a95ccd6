// GameAudio: the sound a front end gives the game — the synthesised sound set and where its mix
// goes: the machine's sound device (OpenAL), a WAV file (--audio-out), or nowhere.
//
//     GameAudio audio;                 // made before the Engine, so it outlives it
//     audio.OpenDevice();              // or audio.OpenFile("run.wav"), or nothing at all
//     engine::Engine engine;
//     audio.Attach();                  // into the engine now current
//
// Promises:
// - The device: one OpenAL streaming source fed from the main thread, in buffers of
//   OpenAlSink::kTuning.bufferFrames frames; on the desktop 18 buffers of 128 frames at 48 kHz:
//   playback starts with 1664 frames (35 ms) waiting and never more than 2400 frames (50 ms)
//   wait to be heard, the bound from a tap to its sound. --verbose prints those figures once the
//   device is open. No device (a server, CI) is not an error: the game plays silently and, with
//   --verbose, says so once.
// - The file holds exactly what the device would have been given: the mix of every frame at
//   48 kHz stereo, 16-bit. Headless runs step a fixed real time, so the same seed and flags
//   write the same file, byte for byte. Finish() completes it; false (with a warning) when it
//   could not be written whole.
// - Nothing opened: Attach() still hands over the sounds only when something listens; with no
//   sink the game synthesises nothing and mixes nothing (headless speed is untouched).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/OpenAlSink.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFileSink.h"

class GameAudio {
public:
    GameAudio();
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // False when there is no device; the game then stays silent.
    bool OpenDevice();
    // False (with a warning) when the file cannot be made.
    bool OpenFile(const std::string& path);
    // Gives the current engine the sounds and the sink.
    void Attach();
    bool Finish();

private:
    engine::AudioSink* Sink();

    std::unique_ptr<engine::SoundBank> bank_;
    std::unique_ptr<engine::OpenAlSink> device_;
    std::unique_ptr<engine::WavFileSink> file_;
};
