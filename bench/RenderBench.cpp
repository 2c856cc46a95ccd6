// Drawing one frame of the full game scene — the scene, then the interface — offscreen at
// 540 x 960, the game standing still after three seconds of the bot's play (belt and rows full).
// Each iteration waits for the drawing to finish, so the figure is the whole frame's drawing and
// not only the handing over of commands, and it is wall-clock time: a software GL draws on threads
// of its own. Needs a display (under Xvfb: Mesa's software GL).
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/AutoplayBot.h"
#include "app/GameView.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "platform/input/Screen.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_DrawFrame(benchmark::State& state) {
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.Ok()) {
        state.SkipWithError(context.Error().c_str());
        return;
    }
    GameView view;
    std::string why;
    if (!view.Init(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("beltbistro-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Storage::SetPersistentDataPath(folder.string());
    auto assets = std::make_unique<GameAssets>();
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets);
    const ContentTemplates templates;
    templates.FillCatalogues(*assets);
    {
        engine::Engine engine;
        engine::Screen::SetSize(kWidth, kHeight);
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
        AutoplayBot bot;
        for (int frame = 0; frame < 180; ++frame) {
            bot.Think();
            engine.Step(kFrameDt);
        }
        context.Bind();
        for (auto _ : state) {
            view.Draw(kWidth, kHeight);
            glFinish();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
