// Drawing one frame of the full game scene — the scene, then the interface — offscreen at
// 540 x 960, the game standing still after three seconds of the bot's play (belt and rows full).
// Each iteration waits for the drawing to finish, so the figure is the whole frame's drawing and
// not only the handing over of commands, and it is wall-clock time: a software GL draws on threads
// of its own. Needs a display (under Xvfb: Mesa's software GL).
#include <string>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "app/GameView.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"

namespace {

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
    BenchScene::Options options;
    options.screen = engine::Vec2(kWidth, kHeight);
    BenchScene scene("beltbistro-render-bench", options);
    scene.Play(180);
    context.Bind();
    for (auto _ : state) {
        view.Draw(kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
