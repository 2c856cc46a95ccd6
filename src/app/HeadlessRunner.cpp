#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"

namespace {
constexpr float kFrameDt = 1.0f / 60.0f;
}

int RunHeadless(GameAssets& assets, const HeadlessOptions& options, std::ostream& out) {
    const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
    {
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(assets));
        engine.LoadSceneNow(0);
        for (long long frame = 0; frame < frames; ++frame) {
            engine.Step(kFrameDt);
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "headless: %.2f s in %lld frames; level %d, %g coins",
                  static_cast<double>(frames) / 60.0, frames, assets.gameData.levelCount,
                  static_cast<double>(assets.gameData.totalMoney));
    out << line << '\n';
    return 0;
}
