// Drawing one frame of play — the scene, then the interface (HUD and joker bar, no panel) —
// offscreen at 540 x 960. The scene is level 10 ten seconds in, the bot tapping at a person's pace,
// so the belt and the customer rows are full and the level is still being played; the game then
// stands still while the same frame is drawn again and again. Budget: 8 ms on Mesa's software GL
// (llvmpipe). Each iteration waits for the drawing to finish, so the figure is the whole frame's
// drawing and not only the handing over of commands, and it is wall-clock time: a software GL
// draws on threads of its own. The counters draw_calls and triangles are one frame's. Needs a
// display (under Xvfb: Mesa's software GL).
#include <string>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "app/GameView.h"
#include "platform/Random.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevel = 10;
constexpr int kPlayFrames = 600;

void BM_DrawPlayFrame(benchmark::State& state) {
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
    engine::Random::Seed(1);  // the same frame on every run
    BenchScene::Options options;
    options.screen = engine::Vec2(kWidth, kHeight);
    options.level = kLevel;
    BenchScene scene("beltbistro-render-bench", options);
    scene.Bot().SetTapPause(AutoplayBot::kHumanFramesBetweenTaps);
    scene.Play(kPlayFrames);
    if (scene.Bot().Result() != AutoplayBot::Outcome::Playing) {
        state.SkipWithError("the level ended before the frame of play");
        return;
    }
    context.Bind();
    render::Tally() = {};
    view.Draw(kWidth, kHeight);
    glFinish();
    const render::DrawTally frame = render::Tally();
    for (auto _ : state) {
        view.Draw(kWidth, kHeight);
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(frame.calls);
    state.counters["triangles"] = static_cast<double>(frame.triangles);
}
BENCHMARK(BM_DrawPlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
