// A logic frame of the full game scene with the autoplay bot playing (the bot's look and tap, then
// one engine step of 1/60 s), timed one frame at a time. Budget: p99 at most 50 µs a frame on one
// core, in the fast first second of a level (20 game seconds in one real second: about 17
// physics steps and 3 periodic saves a frame) as in the rest of it.
//
// BM_LevelFrames/L: every frame of level L from its scene's load until the bot wins or loses.
// BM_FirstSecond/L: the first 60 frames of level L, its fast first second.
// Both report the median and the 99th percentile of their frames (counters median_us, p99_us).
// BM_SteadyFrameAllocations: heap allocations per frame of level 10 past its first second, the
// bot playing (counter allocs_per_frame; a replaced global operator new counts them), and the
// share of frames that allocate at all (allocating_pct).
//
// The save files go to a memory folder where one exists, so the figure is the game's work and a
// stat per file, not the disk's writes (SaveBench measures those).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kFastFrames = 60;
constexpr int kLevelFrameCap = 60 * 600;

std::filesystem::path BenchBase() {
    const std::filesystem::path memory = "/dev/shm";
    return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

BenchScene::Options AtLevel(int level) {
    BenchScene::Options options;
    options.base = BenchBase();
    options.level = level;
    return options;
}

// Times each frame; reports the median and the 99th percentile of all of them.
class FrameTimes {
public:
    FrameTimes() { micros_.reserve(1 << 20); }

    template <class Frame>
    void Time(Frame frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    void Report(benchmark::State& state) {
        if (micros_.empty()) {
            return;
        }
        std::sort(micros_.begin(), micros_.end());
        const auto at = [this](double share) {
            return micros_[static_cast<std::size_t>(share *
                                                    static_cast<double>(micros_.size() - 1))];
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["frames"] = static_cast<double>(micros_.size());
    }

private:
    std::vector<double> micros_;
};

// Times every frame of level L (the benchmark's argument) from its scene's load, up to `frameCap`
// frames or the level's end, once per iteration.
void TimeLevelStarts(benchmark::State& state, int frameCap) {
    const int level = static_cast<int>(state.range(0));
    BenchScene scene("beltbistro-frame-bench", AtLevel(level));
    FrameTimes times;
    for (auto _ : state) {
        for (int frame = 0;
             frame < frameCap && scene.Bot().Result() == AutoplayBot::Outcome::Playing; ++frame) {
            times.Time([&scene] { scene.Frame(); });
        }
        state.PauseTiming();
        scene.Restart(level);
        state.ResumeTiming();
    }
    times.Report(state);
}

void BM_LevelFrames(benchmark::State& state) {
    TimeLevelStarts(state, kLevelFrameCap);
}
BENCHMARK(BM_LevelFrames)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_FirstSecond(benchmark::State& state) {
    TimeLevelStarts(state, kFastFrames);
}
BENCHMARK(BM_FirstSecond)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    constexpr int kLevel = 10;
    BenchScene scene("beltbistro-frame-bench", AtLevel(kLevel));
    scene.Play(180);  // past the fast first second, with the belt and the rows full
    long allocations = 0;
    long frames = 0;
    long allocatingFrames = 0;
    for (auto _ : state) {
        if (scene.Bot().Result() != AutoplayBot::Outcome::Playing) {
            state.PauseTiming();
            scene.Restart(kLevel);
            scene.Play(180);
            state.ResumeTiming();
        }
        const long before = AllocationCount();
        scene.Frame();
        const long made = AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocating_pct"] =
        frames > 0 ? 100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames)
                   : 0.0;
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
