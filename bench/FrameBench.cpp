// A frame of the full game scene, logic only, with the autoplay bot playing. Budget: at most 50 µs
// a frame on one core. The save files go to a memory folder where one exists, so the figure is the
// game's work and not the disk's (the periodic save is measured on its own in SaveBench).
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/AutoplayBot.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;

std::filesystem::path BenchFolder() {
    const std::filesystem::path memory = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    return base / ("beltbistro-frame-bench-" + std::to_string(::getpid()));
}

void BM_GameFrame(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::create_directories(folder);
    engine::Storage::SetPersistentDataPath(folder.string());
    auto assets = std::make_unique<GameAssets>();
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets);
    assets->gameData.levelCount = static_cast<int>(state.range(0));
    const ContentTemplates templates;
    templates.FillCatalogues(*assets);
    {
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
        AutoplayBot bot;
        // Past the fast first second, with the belt and the rows full.
        for (int frame = 0; frame < 180; ++frame) {
            bot.Think();
            engine.Step(kFrameDt);
        }
        for (auto _ : state) {
            if (bot.Result() != AutoplayBot::Outcome::Playing) {
                state.PauseTiming();
                engine.LoadSceneNow(0);
                bot.Reset();
                state.ResumeTiming();
            }
            bot.Think();
            engine.Step(kFrameDt);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
