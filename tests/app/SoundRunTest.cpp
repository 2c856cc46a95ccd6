// The game heard as it plays: the bot plays a level with the real sound set into a recording sink;
// every tap and every merge is followed at once by sound, the player's switches silence it, and
// --audio-out writes the same file for the same seed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "app/AutoplayBot.h"
#include "core/EventManager.h"
#include "core/SoundCue.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSink.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "scene/GameSounds.h"
#include "support/TestSupport.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr std::int64_t kHearingFrames = engine::Mixer::kSampleRate / 5;  // 0.2 s

struct RecordingSink : engine::AudioSink {
    void Write(const float* samples, int frames) override {
        mix.insert(mix.end(), samples, samples + 2 * frames);
    }
    std::vector<float> mix;  // interleaved stereo
};

// Where in the mix (in frames) each merge cue was given.
struct MergeEars {
    MergeEars() { EventManager::AddHandler(GameEvent::OnPlaySound, this, &MergeEars::Heard); }
    ~MergeEars() { EventManager::RemoveHandler(GameEvent::OnPlaySound, this, &MergeEars::Heard); }
    MergeEars(const MergeEars&) = delete;
    MergeEars& operator=(const MergeEars&) = delete;
    void Heard(void* sound) {
        if (*static_cast<const Sound*>(sound) == Sound::Merge) {
            at.push_back(engine::Audio::FramesRendered());
        }
    }
    std::vector<std::int64_t> at;
};

struct Heard {
    std::vector<float> mix;
    std::vector<std::int64_t> taps;    // the frame of the mix at each tap of the bot
    std::vector<std::int64_t> merges;  // and at each merge
};

const engine::SoundBank& Bank() {
    static const engine::SoundBank bank = GameSounds::Synthesise();
    return bank;
}

// Plays level 1 on a fresh folder (holding `settings` as Settings.txt, when given) to its end.
Heard PlayLevel(std::uint64_t seed, const std::string& settings = "") {
    ScratchFolder folder;
    if (!settings.empty()) {
        EXPECT_TRUE(engine::Storage::WriteAllText(folder.File("Settings.txt"), settings));
    }
    auto assets = std::make_unique<GameAssets>();
    EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
    ContentTemplates::Current().FillCatalogues(*assets);
    engine::Random::Seed(seed);
    RecordingSink sink;
    Heard heard;
    {
        engine::Engine engine;
        engine::Audio::SetBank(&Bank());
        engine::Audio::SetSink(&sink);
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
        MergeEars merges;
        AutoplayBot bot;
        for (int frame = 0; frame < 60 * 60 && bot.Result() == AutoplayBot::Outcome::Playing;
             ++frame) {
            const int taps = bot.Taps();
            bot.Think();
            if (bot.Taps() > taps) {
                heard.taps.push_back(engine::Audio::FramesRendered());
            }
            engine.Step(kDt);
        }
        EXPECT_EQ(bot.Result(), AutoplayBot::Outcome::Won);
        heard.merges = merges.at;
        engine::Audio::SetSink(nullptr);
        engine::Audio::SetBank(nullptr);
    }
    heard.mix = std::move(sink.mix);
    return heard;
}

// The loudest sample from `frame` on, over the time a player takes to hear a sound follow a tap.
float LoudestAfter(const std::vector<float>& mix, std::int64_t frame) {
    const auto begin = static_cast<std::size_t>(2 * frame);
    const std::size_t end = std::min(mix.size(), begin + 2 * kHearingFrames);
    float loudest = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        loudest = std::max(loudest, std::fabs(mix[i]));
    }
    return loudest;
}

TEST(SoundRunTest, EveryTapAndEveryMergeIsHeardAtOnce) {
    const Heard heard = PlayLevel(7, R"({"effectsOn":true,"musicOn":false,"vibrationOn":true})");
    ASSERT_GT(heard.taps.size(), 3u);
    ASSERT_GT(heard.merges.size(), 1u);
    // The music is off: what sounds here is the game's own answer to the tap or the merge.
    for (const std::int64_t tap : heard.taps) {
        EXPECT_GT(LoudestAfter(heard.mix, tap), 0.05f) << "silent after the tap at frame " << tap;
    }
    for (const std::int64_t merge : heard.merges) {
        EXPECT_GT(LoudestAfter(heard.mix, merge), 0.05f) << "silent after the merge at " << merge;
    }
}

TEST(SoundRunTest, WithEffectsAndMusicSwitchedOffTheLevelIsSilent) {
    const Heard heard = PlayLevel(7, R"({"effectsOn":false,"musicOn":false,"vibrationOn":true})");
    ASSERT_FALSE(heard.mix.empty());
    const float loudest =
        std::fabs(*std::max_element(heard.mix.begin(), heard.mix.end(),
                                    [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_EQ(loudest, 0.0f);
}

class AudioOutTest : public ProgramFixture {};

TEST_F(AudioOutTest, AHeadlessRunWritesTheSameWavForTheSameSeed) {
    const std::string run = "--headless --autoplay --levels 1 --seed 5 --audio-out ";
    const std::string a = folder.File("a.wav");
    const std::string b = folder.File("b.wav");
    ASSERT_EQ(Run(run + "'" + a + "' " + DataDir("one")).code, 0);
    ASSERT_EQ(Run(run + "'" + b + "' " + DataDir("two")).code, 0);
    const std::string first = ReadText(a);
    EXPECT_GT(first.size(), 44u + 4u * 48000u) << "a second of sound at least";
    EXPECT_EQ(first.compare(0, 4, "RIFF"), 0);
    EXPECT_TRUE(first == ReadText(b));
}

}  // namespace
