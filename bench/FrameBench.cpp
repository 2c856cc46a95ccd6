// A frame of the full game scene, logic only, with the autoplay bot playing. Budget: at most 50 µs
// a frame on one core. The save files go to a memory folder where one exists, so the figure is the
// game's work and not the disk's (the periodic save is measured on its own in SaveBench).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "BenchScene.h"

namespace {

// A memory folder where there is one, so the figure is not the disk's.
std::filesystem::path BenchBase() {
    const std::filesystem::path memory = "/dev/shm";
    return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

void BM_GameFrame(benchmark::State& state) {
    BenchScene::Options options;
    options.base = BenchBase();
    options.level = static_cast<int>(state.range(0));
    BenchScene scene("beltbistro-frame-bench", options);
    // Past the fast first second, with the belt and the rows full.
    scene.Play(180);
    for (auto _ : state) {
        if (scene.Bot().Result() != AutoplayBot::Outcome::Playing) {
            state.PauseTiming();
            scene.Engine().LoadSceneNow(0);
            scene.Bot().Reset();
            state.ResumeTiming();
        }
        scene.Frame();
    }
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
