#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/SoundBank.h"

namespace {

using engine::Audio;
using engine::Bus;
using engine::Clock;
using engine::Mixer;
using engine::SoundBank;
using engine::SoundBuffer;
using engine::SoundSettings;

class CaptureSink : public engine::AudioSink {
public:
    explicit CaptureSink(bool listens = true) : listens_(listens) {}
    void Write(const float* mixed, int frames) override {
        samples.insert(samples.end(), mixed, mixed + frames * Mixer::kChannels);
    }
    bool Listens() const override { return listens_; }
    std::size_t Frames() const { return samples.size() / Mixer::kChannels; }

    std::vector<float> samples;

private:
    bool listens_;
};

SoundBuffer Constant(float value, float seconds) {
    SoundBuffer sound;
    sound.samples.assign(static_cast<std::size_t>(seconds * Mixer::kSampleRate), value);
    return sound;
}

SoundSettings Settings(Bus bus, Clock clock, float gain = 1.0f) {
    SoundSettings settings;
    settings.bus = bus;
    settings.clock = clock;
    settings.gain = gain;
    return settings;
}

// 0: a game sound at half its level; 1: an interface sound; 2: a music loop.
SoundBank SmallBank() {
    SoundBank bank;
    bank.Add(Constant(0.4f, 0.1f), Settings(Bus::Effects, Clock::Game, 0.5f));
    bank.Add(Constant(0.3f, 0.5f), Settings(Bus::Effects, Clock::Real));
    bank.Add(Constant(0.1f, 0.25f), Settings(Bus::Music, Clock::Real));
    return bank;
}

constexpr float kFrameDt = 1.0f / 60.0f;

TEST(AudioTest, TheMixAdvancesByRealTimeInWholeFrames) {
    struct Case {
        float dt;
        int steps;
        std::size_t frames;
    };
    const Case cases[] = {
        {kFrameDt, 60, 48000}, {1.0f / 144.0f, 144, 48000},
        {0.25f, 4, 48000},  // a stalled frame, as the front end caps it
        {0.0f, 10, 0},         {-1.0f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        engine::Engine engine;
        CaptureSink sink;
        Audio::SetSink(&sink);
        for (int i = 0; i < c.steps; ++i) {
            engine.Step(c.dt);
        }
        // Rounding of the frame times may leave the last frame's worth in the carry.
        EXPECT_NEAR(static_cast<double>(sink.Frames()), static_cast<double>(c.frames), 1.0);
        EXPECT_EQ(static_cast<std::size_t>(Audio::FramesRendered()), sink.Frames());
    }
}

// Three frames of quiet, then the game sound, then later the interface sound; what comes out.
std::vector<float> PlayScript(const SoundBank& bank) {
    engine::Engine engine;
    CaptureSink sink;
    Audio::SetBank(&bank);
    Audio::SetSink(&sink);
    for (int frame = 0; frame < 12; ++frame) {
        if (frame == 3) {
            Audio::Play(0);
        }
        if (frame == 5) {
            Audio::Play(1, 0.5f, 1.5f);
        }
        engine.Step(kFrameDt);
    }
    return sink.samples;
}

TEST(AudioTest, ASoundStartsWithTheFrameItIsPlayedInAndRepeatsExactly) {
    const SoundBank bank = SmallBank();
    const std::vector<float> out = PlayScript(bank);
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) {
        ++first;
    }
    EXPECT_EQ(first / Mixer::kChannels, 3u * 800u);
    // The bank's gain and the play's gain both apply.
    EXPECT_FLOAT_EQ(out[first], 0.2f);
    EXPECT_FLOAT_EQ(out[(5u * 800u + 10u) * Mixer::kChannels], 0.2f + 0.15f);
    EXPECT_EQ(PlayScript(bank), out);
}

// An engine whose audio plays the small bank into a capture.
class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        Audio::SetBank(&bank);
        Audio::SetSink(&sink);
    }

    const SoundBank bank = SmallBank();
    engine::Engine engine;
    CaptureSink sink;
};

TEST_F(AudioServiceTest, WithoutAListenerNothingIsMixedButSoundsStillEnd) {
    CaptureSink deaf(false);
    Audio::SetSink(&deaf);
    Audio::Play(0);
    Audio::Play(1);
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 2);
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step(kFrameDt);
    }
    EXPECT_TRUE(deaf.samples.empty());
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 0);
    EXPECT_EQ(Audio::FramesRendered(), 40 * 800);
}

TEST_F(AudioServiceTest, UnknownSoundsAndAMissingBankPlayNothing) {
    Audio::SetBank(nullptr);
    EXPECT_EQ(Audio::Play(0), 0u);
    Audio::PlayMusic(2, 1.0f);
    Audio::SetBank(&bank);
    for (const int id : {-1, 3, 1 << 30}) {
        EXPECT_EQ(Audio::Play(id), 0u) << id;
        Audio::PlayMusic(id, 1.0f);
    }
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 0);
}

// Both ways of pausing: the game's sounds alone (SetGamePaused), and the whole engine, whose paused
// frames still mix by their real time.
TEST(AudioPauseTest, WhileTheGameIsPausedOnlyItsOwnSoundsHold) {
    for (const bool wholeEngine : {false, true}) {
        SCOPED_TRACE(wholeEngine ? "engine paused" : "game sounds paused");
        const SoundBank bank = SmallBank();
        engine::Engine engine;
        CaptureSink sink;
        Audio::SetBank(&bank);
        Audio::SetSink(&sink);
        const auto pause = [&](bool paused) {
            if (wholeEngine) {
                engine.SetPaused(paused);
            } else {
                Audio::SetGamePaused(paused);
            }
        };
        pause(true);
        const Mixer::VoiceId game = Audio::Play(0);
        const Mixer::VoiceId interface = Audio::Play(1);
        Audio::PlayMusic(2, 0.0f);
        engine.Step(kFrameDt);
        // Not a sample of the game sound, not even while the pause settles: interface and music.
        ASSERT_EQ(sink.Frames(), 800u);
        for (const float sample : sink.samples) {
            ASSERT_FLOAT_EQ(sample, 0.4f);
        }
        for (int frame = 1; frame < 60; ++frame) {
            engine.Step(kFrameDt);
        }
        // A second: far past the end of the interface sound; the game sound has not begun.
        EXPECT_EQ(sink.Frames(), 60u * 800u);
        EXPECT_TRUE(Audio::GetMixer().IsPlaying(game));
        EXPECT_FALSE(Audio::GetMixer().IsPlaying(interface));
        EXPECT_FLOAT_EQ(sink.samples.back(), 0.1f);
        pause(false);
        for (int frame = 0; frame < 10; ++frame) {
            engine.Step(kFrameDt);
        }
        EXPECT_FALSE(Audio::GetMixer().IsPlaying(game));
        Audio::SetSink(nullptr);
        Audio::SetBank(nullptr);
    }
}

TEST_F(AudioServiceTest, MusicFadesInAndGoesOnWhenStartedAgain) {
    Audio::PlayMusic(2, 1.0f);
    // A frame counts at most a quarter of a second, so longer spans are stepped in parts.
    engine.Step(0.25f);
    engine.Step(0.25f);
    const float halfway = sink.samples.back();
    EXPECT_NEAR(halfway, 0.05f, 0.005f);
    EXPECT_LT(sink.samples[0], 0.001f);
    Audio::PlayMusic(2, 1.0f);  // a scene load asks again: no restart, no second voice
    engine.Step(0.25f);
    engine.Step(0.25f);
    engine.Step(0.1f);
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 1);
    EXPECT_FLOAT_EQ(sink.samples.back(), 0.1f);
    Audio::StopMusic(0.1f);
    engine.Step(0.2f);
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 0);
    EXPECT_EQ(sink.samples.back(), 0.0f);
}

}  // namespace
