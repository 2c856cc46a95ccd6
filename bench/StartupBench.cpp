// The program's own work from its start to its first frame on screen, the window aside: reading
// the authored content, filling the catalogues, preparing the renderers (shaders, models, the
// interface font and its atlas), loading the first scene, one frame of play and its drawing, until
// the GL has finished it (the driver's compiling of the shaders included). Budget: 50 ms. The
// window (here a hidden one with its context, fresh for every start) is the system's and is made
// outside the figure. BM_FontLoad (reading the atlas the build baked) and BM_FontUpload show the
// font's share; BM_FontBake is what a start costs when that file is missing and the atlas is
// baked from the font instead. Needs a display (under Xvfb: Mesa's software GL); wall-clock time,
// as the GL draws on threads of its own.
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "app/GameView.h"
#include "render/Font.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_StartToFirstFrame(benchmark::State& state) {
    BenchScene::Options options;
    options.screen = engine::Vec2(kWidth, kHeight);
    // Keeps the window system connected between the starts, whose contexts come and go.
    const render::OffscreenContext keeper(1, 1);
    if (!keeper.Ok()) {
        state.SkipWithError(keeper.Error().c_str());
        return;
    }
    std::optional<render::OffscreenContext> context;
    std::optional<GameView> view;
    std::optional<BenchScene> scene;
    for (auto _ : state) {
        // A fresh context, as a start has: nothing compiled or uploaded yet.
        state.PauseTiming();
        context.emplace(kWidth, kHeight);
        if (!context->Ok()) {
            state.SkipWithError(context->Error().c_str());
            return;
        }
        context->Bind();
        state.ResumeTiming();
        std::string why;
        if (!view.emplace().Init(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        scene.emplace("beltbistro-startup-bench", options);
        scene->Frame();
        view->Draw(kWidth, kHeight);
        glFinish();
        // The scene, the renderers and the context go away outside the figure.
        state.PauseTiming();
        scene.reset();
        view.reset();
        context.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FontLoad(benchmark::State& state) {
    for (auto _ : state) {
        render::Font font;
        if (!font.LoadAtlas(render::Font::kDefaultAtlasPath)) {
            state.SkipWithError("no font atlas");
            return;
        }
        benchmark::DoNotOptimize(font.Atlas().pixels.data());
    }
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

void BM_FontBake(benchmark::State& state) {
    for (auto _ : state) {
        render::Font font;
        benchmark::DoNotOptimize(font.Load(render::Font::kDefaultPath));
    }
}
BENCHMARK(BM_FontBake)->Unit(benchmark::kMillisecond);

void BM_FontUpload(benchmark::State& state) {
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.Ok()) {
        state.SkipWithError(context.Error().c_str());
        return;
    }
    render::Font font;
    if (!font.LoadAtlas(render::Font::kDefaultAtlasPath)) {
        state.SkipWithError("no font atlas");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.Upload());
        glFinish();
    }
}
BENCHMARK(BM_FontUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
