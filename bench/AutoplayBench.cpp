// Headless autoplay: the bot plays the first 20 levels of seed 1 from a fresh save, as
// `beltbistro --headless --autoplay --levels 20 --seed 1` does, with the save files on the disk's
// temporary folder. Budget: at least 1500 simulated seconds per wall second; the counter
// `speedup` is simulated time over wall time.
#include <filesystem>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/HeadlessRunner.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"

namespace {

constexpr int kLevels = 20;

void BM_Autoplay20Levels(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("beltbistro-autoplay-bench-" + std::to_string(::getpid()));
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Storage::SetPersistentDataPath(folder.string());
        engine::Random::Seed(1);
        GameAssets assets;
        LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets);
        ContentTemplates::Current().FillCatalogues(assets);
        std::ostringstream lines;
        state.ResumeTiming();

        engine::Engine engine;
        engine.SetBuildList(GameBuildList(assets));
        engine.LoadSceneNow(0);
        AutoplaySession session(engine, assets, AutoplayOptions{kLevels, 600.0}, lines);
        long long frames = 0;
        while (session.Step(kHeadlessFrameDt)) {
            ++frames;
        }
        simulated += static_cast<double>(frames) * static_cast<double>(kHeadlessFrameDt);
    }
    std::filesystem::remove_all(folder);
    // Simulated seconds per wall second: the rate of the summed simulated time over real time.
    state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Autoplay20Levels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
