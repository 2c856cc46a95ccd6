/*
 * Checks the game's synthesised sounds by measuring their samples: length, loudness, how they
 * start and end, and how the music joins up with itself. These tests read one shared bank and need
 * no engine or sound output. Two more check that making the sounds is repeatable and that the
 * combo pitch stays in its range. The last one, disabled by default, is the only one that plays
 * anything: it steps an engine frame by frame with a file in place of the speaker.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/WavFileSink.h"
#include "scene/GameSounds.h"

namespace {

using engine::SoundBank;
using engine::SoundBuffer;

// Made once: every test reads the same set.
const SoundBank& Bank() {
    // Made on the first call, so listing the tests costs no synthesis. It lives until the program
    // ends, so the pointer handed to the audio in the last test stays good.
    static const SoundBank bank = GameSounds::Synthesise();
    return bank;
}

const SoundBuffer& Buffer(Sound sound) {
    // A sound's enum value is its id in the bank, and the sound must be there: the result of Find
    // is used unchecked.
    return Bank().Find(static_cast<int>(sound))->buffer;
}

// The largest distance from silence in either direction, over all channels; 0 for an empty buffer.
float Peak(const SoundBuffer& sound) {
    float peak = 0.0f;
    for (const float sample : sound.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// The average loudness of the opening `seconds`, or of the whole sound if it is shorter. Assumes
// 48000 samples a second and needs at least one sample, as it divides by their number.
float Rms(const SoundBuffer& sound, float seconds) {
    // Channels lie interleaved, so a span of time holds that many more samples: 0.1 s is 4800 in
    // mono and 9600 in stereo.
    const std::size_t count =
        std::min(sound.samples.size(), static_cast<std::size_t>(seconds * 48000.0f) *
                                           static_cast<std::size_t>(sound.channels));
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(GameSoundsTest, EveryEffectIsShortStartsAtOnceAndEndsWithoutAClick) {
    // The sounds of quick, repeated actions must be over before the next tap.
    const Sound quick[] = {Sound::Lift,      Sound::Commit,      Sound::CoinLand,
                           Sound::CountTick, Sound::ButtonClick, Sound::Refused};
    ASSERT_EQ(Bank().Count(), static_cast<int>(Sound::Count));
    // Music comes after all the effects in the enum, so stopping before it leaves just the
    // effects.
    for (int id = 0; id < static_cast<int>(Sound::Music); ++id) {
        const auto sound = static_cast<Sound>(id);
        SCOPED_TRACE(std::string(GameSounds::Name(sound)));
        const SoundBuffer& buffer = Buffer(sound);
        ASSERT_EQ(buffer.channels, 1);
        ASSERT_EQ(buffer.sampleRate, 48000);
        const float peak = Peak(buffer);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.7f);
        const bool isQuick =
            std::find(std::begin(quick), std::end(quick), sound) != std::end(quick);
        EXPECT_LE(buffer.Seconds(), isQuick ? 0.3 : 1.6);
        // Heard at once: loud within the first 5 ms.
        const auto first = std::find_if(buffer.samples.begin(), buffer.samples.end(),
                                        [peak](float s) { return std::fabs(s) > 0.05f * peak; });
        // 240 samples are 5 ms at 48000 a second. A sound that starts with a longer silence fails
        // here.
        EXPECT_LT(first - buffer.samples.begin(), 240);
        // Faded out, not cut off: the last half millisecond is almost silent.
        for (std::size_t i = buffer.samples.size() - 24; i < buffer.samples.size(); ++i) {
            EXPECT_LT(std::fabs(buffer.samples[i]), 0.05f * peak) << i;
        }
    }
}

TEST(GameSoundsTest, TheMusicLoopsWithoutASeamWellBelowTheEffects) {
    const SoundBuffer& music = Buffer(Sound::Music);
    ASSERT_EQ(music.channels, 2);
    EXPECT_NEAR(music.Seconds(), 8.0, 1e-6);
    // Across the loop point the wave moves no more than it does anywhere inside.
    float largestStep = 0.0f;
    // Left and right alternate, so the previous sample of the same channel lies two back.
    for (std::size_t i = 2; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(music.samples[i] - music.samples[i - 2]));
    }
    for (std::size_t channel = 0; channel < 2; ++channel) {
        // From the last frame to the first, which is the step heard each time the loop starts
        // over.
        const float seam =
            std::fabs(music.samples[channel] - music.samples[music.samples.size() - 2 + channel]);
        EXPECT_LE(seam, largestStep) << channel;
    }
    // The gain is part of how loud the music plays, so it is counted in. The effects are measured
    // over their first 0.1 s, and the music must stay below half of that.
    const float musicLevel =
        Rms(music, 8.0f) * Bank().Find(static_cast<int>(Sound::Music))->settings.gain;
    for (const Sound effect : {Sound::Lift, Sound::Commit, Sound::Merge, Sound::Serve}) {
        EXPECT_LT(musicLevel, 0.5f * Rms(Buffer(effect), 0.1f)) << GameSounds::Name(effect);
    }
    EXPECT_EQ(Bank().Find(static_cast<int>(Sound::Music))->settings.bus, engine::Bus::Music);
}

TEST(GameSoundsTest, SynthesisRepeatsAndLeavesTheGamesRandomDrawsAlone) {
    engine::Random::Seed(7);
    const int expected = engine::Random::Range(0, 1 << 30);
    // The same seed again: if the synthesis took even one number from the game's generator, the
    // next draw would differ from the expected one.
    engine::Random::Seed(7);
    const SoundBank again = GameSounds::Synthesise();
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
    for (int id = 0; id < Bank().Count(); ++id) {
        // Compared exactly, sample for sample, with no tolerance.
        EXPECT_EQ(again.Find(id)->buffer.samples, Bank().Find(id)->buffer.samples) << id;
    }
}

TEST(GameSoundsTest, ComboPitchClimbsTheScaleUpToAnOctave) {
    // Steps of 2, 4 and 5 semitones follow the major scale: combo 1 gives 2^(2/12), about 1.12.
    // Seven reaches the octave at twice the pitch, higher combos stay there, and negative ones
    // count as none.
    const std::pair<int, float> cases[] = {
        {-3, 1.0f},
        {0, 1.0f},
        {1, std::exp2(2.0f / 12.0f)},
        {2, std::exp2(4.0f / 12.0f)},
        {3, std::exp2(5.0f / 12.0f)},
        {7, 2.0f},
        {100, 2.0f},
    };
    for (const auto& [combo, pitch] : cases) {
        EXPECT_FLOAT_EQ(GameSounds::ComboPitch(combo), pitch) << combo;
    }
}

// For listening, not for CI: writes every sound, and a minute of them over the music, to WAV
// files in /tmp/beltbistro-sounds. Run with --gtest_also_run_disabled_tests.
TEST(GameSoundsTest, DISABLED_WritesEverySoundForListening) {
    const std::filesystem::path folder = "/tmp/beltbistro-sounds";
    std::filesystem::create_directories(folder);
    for (int id = 0; id < Bank().Count(); ++id) {
        const auto sound = static_cast<Sound>(id);
        // A new engine for each file, so nothing still sounding from the previous one gets into
        // it.
        engine::Engine engine;
        engine::WavFileSink file;
        ASSERT_TRUE(file.Open((folder / (std::string(GameSounds::Name(sound)) + ".wav")).string()));
        engine::Audio::SetBank(&Bank());
        engine::Audio::SetSink(&file);
        if (sound == Sound::Music) {
            GameSounds::StartMusic();
        } else {
            GameSounds::Play(sound);
        }
        // Twenty seconds play the eight-second music two and a half times, so its loop point is
        // heard twice. An effect gets a tenth of a second beyond its end.
        const double seconds = sound == Sound::Music ? 20.0 : Buffer(sound).Seconds() + 0.1;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            engine.Step(1.0f / 60.0f);
        }
        // The file is destroyed before the engine at the end of each round, so the audio has to
        // let go of it first.
        engine::Audio::SetSink(nullptr);
        EXPECT_TRUE(file.Close());
    }
    // A busy minute: the music, and every effect in turn over it, a merge combo, a win, a loss.
    engine::Engine engine;
    engine::WavFileSink file;
    ASSERT_TRUE(file.Open((folder / "together.wav").string()));
    engine::Audio::SetBank(&Bank());
    engine::Audio::SetSink(&file);
    GameSounds::StartMusic();
    int next = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // One effect every 0.75 s, the first at frame 135, the first multiple of 45 after the two
        // seconds of music alone.
        if (frame >= 120 && frame % 45 == 0 && next < static_cast<int>(Sound::Music)) {
            GameSounds::Play(static_cast<Sound>(next++));
        }
        // Five merges a third of a second apart, at frames 1800 to 1880, with combos 0 to 4, so
        // the pitch is heard climbing.
        if (frame >= 1800 && frame < 1800 + 5 * 20 && frame % 20 == 0) {
            GameSounds::Play(Sound::Merge, 1.0f, GameSounds::ComboPitch((frame - 1800) / 20));
        }
        // The win comes at 40 s and the loss at 50 s, which leaves each of them ten seconds to
        // ring out before the next event or the end.
        if (frame == 2400) {
            GameSounds::Play(Sound::WinJingle);
        }
        if (frame == 3000) {
            GameSounds::Play(Sound::LoseSting);
        }
        engine.Step(1.0f / 60.0f);
    }
    engine::Audio::SetSink(nullptr);
    EXPECT_TRUE(file.Close());
}

}  // namespace
