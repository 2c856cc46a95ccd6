#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"

namespace {

using engine::Bus;
using engine::Clock;
using engine::Mixer;
using engine::PlayOptions;
using engine::SoundBuffer;

// A sound whose every sample is `value`: what the mixer makes of it is easy to predict.
SoundBuffer Constant(float value, int frames, int channels = 1, int rate = Mixer::kSampleRate) {
    SoundBuffer sound;
    sound.channels = channels;
    sound.sampleRate = rate;
    sound.samples.assign(static_cast<std::size_t>(frames * channels), value);
    return sound;
}

PlayOptions On(Bus bus, float gain = 1.0f) {
    PlayOptions options;
    options.bus = bus;
    options.gain = gain;
    return options;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * Mixer::kChannels, -9.0f);
    mixer.Render(out.data(), frames);
    return out;
}

// The left and right samples of the last frame rendered.
float Last(const std::vector<float>& out, int channel = 0) {
    return out[out.size() - 2 + static_cast<std::size_t>(channel)];
}

constexpr int kSettle = Mixer::kSampleRate / 10;  // well past every glide but the duck release

TEST(MixerTest, LevelsAddBelowTheKnee) {
    struct Case {
        const char* what;
        float first, firstGain;
        int firstChannels;
        float second, secondGain;
        Bus secondBus;
        float busGain;  // of the second voice's bus
        float expected;
    };
    const Case cases[] = {
        {"two effects", 0.2f, 1.0f, 1, 0.25f, 1.0f, Bus::Effects, 1.0f, 0.45f},
        {"voice gains scale", 0.4f, 0.5f, 1, 0.2f, 0.5f, Bus::Effects, 1.0f, 0.3f},
        {"a stereo buffer", 0.3f, 1.0f, 2, 0.1f, 1.0f, Bus::Effects, 1.0f, 0.4f},
        {"effects and music", 0.3f, 1.0f, 1, 0.2f, 1.0f, Bus::Music, 1.0f, 0.5f},
        {"a bus gain", 0.3f, 1.0f, 1, 0.4f, 1.0f, Bus::Music, 0.5f, 0.5f},
        {"a sample below zero", 0.3f, 1.0f, 1, -0.5f, 1.0f, Bus::Effects, 1.0f, -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundBuffer first = Constant(c.first, kSettle * 2, c.firstChannels);
        const SoundBuffer second = Constant(c.second, kSettle * 2);
        Mixer mixer;
        mixer.SetBusGain(c.secondBus, c.busGain);
        mixer.Play(first, On(Bus::Effects, c.firstGain));
        mixer.Play(second, On(c.secondBus, c.secondGain));
        const std::vector<float> out = Render(mixer, kSettle);
        EXPECT_FLOAT_EQ(Last(out, 0), c.expected);
        EXPECT_FLOAT_EQ(Last(out, 1), c.expected);
    }
}

TEST(MixerTest, ClippingIsSoft) {
    // The curve: the line up to the knee, then rising ever slower, never reaching 1.
    float previous = 0.0f;
    for (float x = 0.0f; x <= 50.0f; x += 0.01f) {
        const float y = Mixer::SoftClip(x);
        if (x <= Mixer::kKnee) {
            EXPECT_FLOAT_EQ(y, x);
        }
        EXPECT_GE(y, previous) << x;
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(Mixer::SoftClip(-x), -y);
        previous = y;
    }
    // No kink at the knee: the slope just above it is still 1.
    const float h = 1e-3f;
    EXPECT_NEAR((Mixer::SoftClip(Mixer::kKnee + h) - Mixer::kKnee) / h, 1.0f, 0.01f);

    // Four loud voices: the sum bends instead of clipping.
    const SoundBuffer loud = Constant(0.5f, kSettle * 2);
    Mixer mixer;
    for (int i = 0; i < 4; ++i) {
        PlayOptions options;
        options.maxVoices = 0;
        mixer.Play(loud, options);
    }
    const std::vector<float> out = Render(mixer, kSettle);
    EXPECT_FLOAT_EQ(Last(out), Mixer::SoftClip(2.0f));
    EXPECT_GT(Last(out), Mixer::kKnee);
    EXPECT_LT(Last(out), 1.0f);
}

TEST(MixerTest, AVoiceEndsWhenItsSoundEnds) {
    struct Case {
        const char* what;
        int rate;
        float pitch;
        int frames;  // of output until the sound has played through
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"as made", Mixer::kSampleRate, 1.0f, 480},
        {"an octave up", Mixer::kSampleRate, 2.0f, 240},
        {"a buffer at half the rate", Mixer::kSampleRate / 2, 1.0f, 960},
        {"a pitch that is not a number plays as made", Mixer::kSampleRate, nan, 480},
        {"a pitch of zero slows to the slowest", Mixer::kSampleRate, 0.0f, 480 * 16},
        {"a pitch below zero, too", Mixer::kSampleRate, -3.0f, 480 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundBuffer sound = Constant(0.25f, 480, 1, c.rate);
        Mixer mixer;
        PlayOptions options;
        options.pitch = c.pitch;
        const Mixer::VoiceId voice = mixer.Play(sound, options);
        ASSERT_NE(voice, 0u);
        const std::vector<float> during = Render(mixer, c.frames - 2);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        EXPECT_FLOAT_EQ(during[during.size() / 2], 0.25f);
        Render(mixer, 4);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_EQ(mixer.ActiveVoices(), 0);
        const std::vector<float> after = Render(mixer, 64);
        for (const float sample : after) {
            EXPECT_EQ(sample, 0.0f);
        }
    }
    // A looping voice goes on until stopped, then fades out in a few milliseconds.
    const SoundBuffer loop = Constant(0.25f, 100);
    Mixer mixer;
    PlayOptions options;
    options.loop = true;
    const Mixer::VoiceId voice = mixer.Play(loop, options);
    EXPECT_FLOAT_EQ(Last(Render(mixer, 1000)), 0.25f);
    mixer.Stop(voice);
    Render(mixer, static_cast<int>(Mixer::kStealSeconds * Mixer::kSampleRate) + 256);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // Nothing is played from an empty buffer.
    EXPECT_EQ(mixer.Play(SoundBuffer{}), 0u);
}

TEST(MixerTest, TheSwitchesSilenceTheirBus) {
    const SoundBuffer effect = Constant(0.2f, Mixer::kSampleRate * 4);
    const SoundBuffer music = Constant(0.1f, 1000);
    Mixer mixer;
    mixer.Play(effect, On(Bus::Effects));
    PlayOptions loop = On(Bus::Music);
    loop.loop = true;
    const Mixer::VoiceId tune = mixer.Play(music, loop);

    struct Step {
        bool effectsOn, musicOn;
        float expected;
    };
    const Step steps[] = {
        {true, true, 0.3f},  {false, true, 0.1f}, {false, false, 0.0f},
        {true, false, 0.2f}, {true, true, 0.3f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.effectsOn << step.musicOn);
        mixer.SetBusEnabled(Bus::Effects, step.effectsOn);
        mixer.SetBusEnabled(Bus::Music, step.musicOn);
        const std::vector<float> out = Render(mixer, kSettle);
        EXPECT_FLOAT_EQ(Last(out, 0), step.expected);
        EXPECT_FLOAT_EQ(Last(out, 1), step.expected);
    }
    // Switched off, the music went on looping silently: it is still there.
    EXPECT_TRUE(mixer.IsPlaying(tune));
    // The switch glides: the first frame after it is not yet silent, none jumps.
    mixer.SetBusEnabled(Bus::Effects, false);
    const std::vector<float> out = Render(mixer, 64);
    EXPECT_GT(out[0], 0.29f);
    for (std::size_t i = 2; i < out.size(); i += 2) {
        EXPECT_LT(std::fabs(out[i] - out[i - 2]), 0.01f) << i;
    }
}

TEST(MixerTest, AtMostAFewVoicesOfOneSoundTheOldestGiveWay) {
    const SoundBuffer pop = Constant(0.01f, Mixer::kSampleRate);
    const SoundBuffer other = Constant(0.01f, Mixer::kSampleRate);
    Mixer mixer;
    PlayOptions options;
    options.maxVoices = 3;
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < 5; ++i) {
        voices.push_back(mixer.Play(pop, options));
        Render(mixer, 10);
    }
    mixer.Play(other, options);
    EXPECT_EQ(mixer.SoundingVoices(pop), 3);
    EXPECT_EQ(mixer.SoundingVoices(other), 1);
    Render(mixer, kSettle);
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    EXPECT_FALSE(mixer.IsPlaying(voices[1]));
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(mixer.IsPlaying(voices[static_cast<std::size_t>(i)])) << i;
    }
    // The mixer's own limit: the newest plays, an old effect gives way, the music stays.
    Mixer full;
    PlayOptions loop = On(Bus::Music);
    loop.loop = true;
    const Mixer::VoiceId tune = full.Play(other, loop);
    PlayOptions unlimited;
    unlimited.maxVoices = 0;
    Mixer::VoiceId newest = 0;
    for (int i = 0; i < Mixer::kMaxVoices + 8; ++i) {
        newest = full.Play(pop, unlimited);
    }
    EXPECT_EQ(full.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_TRUE(full.IsPlaying(newest));
    EXPECT_TRUE(full.IsPlaying(tune));
}

TEST(MixerTest, JinglesDuckTheMusic) {
    const SoundBuffer music = Constant(0.2f, 1000);
    const SoundBuffer jingle = Constant(0.0f, Mixer::kSampleRate / 2);
    Mixer mixer;
    mixer.SetDuckLevel(0.25f);
    PlayOptions loop = On(Bus::Music);
    loop.loop = true;
    mixer.Play(music, loop);
    EXPECT_FLOAT_EQ(Last(Render(mixer, kSettle)), 0.2f);
    PlayOptions ducking;
    ducking.ducksMusic = true;
    mixer.Play(jingle, ducking);
    EXPECT_FLOAT_EQ(Last(Render(mixer, kSettle)), 0.05f);
    // Back up once the jingle is over and the release has passed.
    Render(mixer, Mixer::kSampleRate / 2 +
                      static_cast<int>(Mixer::kDuckReleaseSeconds * Mixer::kSampleRate));
    EXPECT_FLOAT_EQ(Last(Render(mixer, 256)), 0.2f);
}

TEST(MixerTest, GameSoundsHoldWhileTheGameClockIsPaused) {
    const SoundBuffer game = Constant(0.1f, Mixer::kSampleRate / 5);
    const SoundBuffer click = Constant(0.3f, Mixer::kSampleRate);
    Mixer mixer;
    PlayOptions onGame;
    onGame.clock = Clock::Game;
    const Mixer::VoiceId held = mixer.Play(game, onGame);
    Render(mixer, Mixer::kSampleRate / 10);
    mixer.SetGameClockPaused(true);
    const Mixer::VoiceId interface = mixer.Play(click, On(Bus::Effects));
    // Paused far longer than the game sound lasts: it waits, silent, while the click plays.
    EXPECT_FLOAT_EQ(Last(Render(mixer, Mixer::kSampleRate / 2)), 0.3f);
    EXPECT_TRUE(mixer.IsPlaying(held));
    EXPECT_TRUE(mixer.IsPlaying(interface));
    // On resume it plays out what was left: about a tenth of a second.
    mixer.Stop(interface, 0.0f);
    mixer.SetGameClockPaused(false);
    EXPECT_FLOAT_EQ(Last(Render(mixer, Mixer::kSampleRate / 20)), 0.1f);
    Render(mixer, Mixer::kSampleRate / 10);
    EXPECT_FALSE(mixer.IsPlaying(held));
}

TEST(MixerTest, SkipEndsVoicesAsRenderDoes) {
    const SoundBuffer sound = Constant(0.1f, 1000);
    Mixer rendered;
    Mixer skipped;
    const Mixer::VoiceId a = rendered.Play(sound);
    const Mixer::VoiceId b = skipped.Play(sound);
    Render(rendered, 990);
    skipped.Skip(990);
    EXPECT_TRUE(rendered.IsPlaying(a));
    EXPECT_TRUE(skipped.IsPlaying(b));
    Render(rendered, 20);
    skipped.Skip(20);
    EXPECT_FALSE(rendered.IsPlaying(a));
    EXPECT_FALSE(skipped.IsPlaying(b));
}

// Quiet time skipped or rendered leaves the same levels behind: what plays next sounds the same,
// to the bit, also when a level was still gliding as the last voice ended.
TEST(MixerTest, QuietTimeSkippedSoundsAsQuietTimeRendered) {
    const SoundBuffer shortSound = Constant(0.2f, 200);
    const SoundBuffer music = Constant(0.3f, 40000);
    struct Case {
        const char* what;
        void (*before)(Mixer&, const SoundBuffer&);
    };
    const Case cases[] = {
        {"at rest", [](Mixer&, const SoundBuffer&) {}},
        {"the duck coming back",
         [](Mixer& mixer, const SoundBuffer& sound) {
             PlayOptions options = On(Bus::Effects);
             options.ducksMusic = true;
             mixer.Play(sound, options);
         }},
        {"a bus gain gliding",
         [](Mixer& mixer, const SoundBuffer&) { mixer.SetBusGain(Bus::Music, 0.4f); }},
        {"a resume gliding",
         [](Mixer& mixer, const SoundBuffer&) {
             mixer.SetGameClockPaused(true);
             mixer.Skip(300);
             mixer.SetGameClockPaused(false);
         }},
        {"a switch thrown while a voice played",
         [](Mixer& mixer, const SoundBuffer& sound) {
             mixer.Play(sound, On(Bus::Effects));
             mixer.SetBusEnabled(Bus::Effects, false);
         }},
    };
    const int quiet[] = {100, 256, 7, 600, 2000, 30000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer skipped;
        Mixer rendered;
        c.before(skipped, shortSound);
        c.before(rendered, shortSound);
        for (int frames : quiet) {
            skipped.Skip(frames);
            Render(rendered, frames);
            PlayOptions options = On(Bus::Music);
            options.clock = Clock::Game;
            skipped.Play(music, options);
            rendered.Play(music, options);
            skipped.Play(shortSound, On(Bus::Effects, 0.7f));
            rendered.Play(shortSound, On(Bus::Effects, 0.7f));
            EXPECT_TRUE(Render(skipped, 500) == Render(rendered, 500)) << "after " << frames;
            // Every voice gone at once: the next quiet time has none, its levels maybe gliding.
            for (Mixer::VoiceId id = 1; id < 100; ++id) {
                skipped.Stop(id, 0.0f);
                rendered.Stop(id, 0.0f);
            }
            ASSERT_EQ(skipped.ActiveVoices(), 0);
        }
    }
}

}  // namespace
