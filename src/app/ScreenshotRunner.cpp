#include "app/ScreenshotRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameView.h"
#include "app/PngFile.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "render/OffscreenContext.h"
#include "scene/GameScene.h"

namespace {
constexpr float kFrameDt = 1.0f / 60.0f;
}  // namespace

int RunScreenshot(GameAssets& assets, const ScreenshotOptions& options, std::ostream& out,
                  std::ostream& err) {
    render::OffscreenContext context(options.width, options.height);
    if (!context.Ok()) {
        err << "beltbistro: cannot draw offscreen: " << context.Error() << '\n';
        return 1;
    }
    GameView view;
    std::string why;
    if (!view.Init(why)) {
        err << "beltbistro: cannot prepare the renderers: " << why << '\n';
        return 1;
    }

    const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
    std::vector<std::uint8_t> pixels;
    {
        engine::Engine engine;
        engine::Screen::SetSize(options.width, options.height);
        engine.SetBuildList(GameBuildList(assets));
        engine.LoadSceneNow(0);
        AutoplayBot bot;
        bot.SetTapPause(AutoplayBot::kHumanFramesBetweenTaps);
        engine::Ref<GameManager> scene = engine.FindObjectOfType<GameManager>();
        for (long long frame = 0; frame < frames; ++frame) {
            // The game's own flow brought up the next scene after the bot's next or retry press.
            if (!scene) {
                scene = engine.FindObjectOfType<GameManager>();
                bot.Reset();
            }
            bot.Think();
            engine.Step(kFrameDt);
        }
        context.Bind();
        view.Draw(options.width, options.height);
        pixels = context.ReadPixels();
    }

    if (!WritePng(options.file, options.width, options.height, pixels)) {
        err << "beltbistro: cannot write '" << options.file << "'\n";
        return 1;
    }
    char line[512];
    std::snprintf(line, sizeof line, "screenshot: %s (%d x %d) after %.2f s", options.file.c_str(),
                  options.width, options.height, static_cast<double>(frames) / 60.0);
    out << line << '\n';
    return 0;
}
