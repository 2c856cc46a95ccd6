// Sound: the cost of mixing and of making the game's sounds.
//
// BM_MixBusyFrame mixes one 60 Hz frame (800 frames at 48 kHz) of a busy moment: the music and a
// dozen effects at once, most of them pitched (resampled). Budget: mixing at most 2 % of one
// core; the counter core_pct is the share of one core that mixing in real time takes.
// BM_SynthesiseSoundSet makes every sound of the game, as the front end does once at start-up;
// it counts toward the start-up budget (50 ms of our own work before the first frame).
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "scene/GameSounds.h"

namespace {

constexpr int kFrame = engine::Mixer::kSampleRate / 60;

void BM_MixBusyFrame(benchmark::State& state) {
    const engine::SoundBank bank = GameSounds::Synthesise();
    const int effects = static_cast<int>(state.range(0));
    engine::Mixer mixer;
    engine::PlayOptions music;
    music.bus = engine::Bus::Music;
    music.loop = true;
    music.gain = 0.45f;
    mixer.Play(bank.Find(static_cast<int>(Sound::Music))->buffer, music);
    std::vector<float> out(static_cast<std::size_t>(kFrame) * engine::Mixer::kChannels);
    int next = 0;
    long long frames = 0;
    for (auto _ : state) {
        // Keep `effects` voices going, each new one a little higher, as a merge combo would be.
        while (mixer.ActiveVoices() < effects + 1) {
            const int id = next % static_cast<int>(Sound::Music);
            engine::PlayOptions options;
            options.pitch = GameSounds::ComboPitch(next % 5);
            options.maxVoices = 0;
            mixer.Play(bank.Find(id)->buffer, options);
            ++next;
        }
        mixer.Render(out.data(), kFrame);
        benchmark::DoNotOptimize(out.data());
        frames += kFrame;
    }
    // Seconds of sound made per iteration, turned into a share of a core in percent.
    state.counters["core_pct"] = benchmark::Counter(
        static_cast<double>(kFrame) / engine::Mixer::kSampleRate / 100.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["voices"] = effects + 1;
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_MixBusyFrame)->Arg(4)->Arg(12)->Arg(31);

void BM_SynthesiseSoundSet(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank = GameSounds::Synthesise();
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
