/*
 * Plays one scenario offscreen and turns its last frame into a PNG. The GL context and the
 * renderers come first, so a failure there ends the run before any scene is loaded. PlayScenario
 * then steps the engine and reports whether the state came; the pixels are read back while the
 * engine still lives, and greyscale and writing work on that copy alone.
 */
#include "app/ScreenshotRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameAudio.h"
#include "app/GameView.h"
#include "app/PngFile.h"
#include "app/Scenario.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "render/OffscreenContext.h"
#include "scene/GameScene.h"

void ToGreyscale(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // The weights add up to 1, so greys keep their value; pure red (255, 0, 0) gives 54.2,
        // stored as 54. The cap at 255 guards the narrowing to a byte against rounding error.
        const double luma = 0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2];
        const auto grey = static_cast<std::uint8_t>(std::lround(std::fmin(luma, 255.0)));
        rgba[i] = grey;
        rgba[i + 1] = grey;
        rgba[i + 2] = grey;
    }
}

int RunScreenshot(GameAssets& assets, const ScreenshotOptions& options, std::ostream& out,
                  std::ostream& err) {
    const Scenario& scenario =
        options.scenario != nullptr ? *options.scenario : *FindScenario("play");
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

    // Rounded to the nearest frame, so a product just under a whole number does not lose one; 10 s
    // gives 600 frames.
    const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
    long long frame = 0;
    bool ready = scenario.ready == nullptr;
    std::vector<std::uint8_t> pixels;
    {
        engine::Engine engine;
        if (options.audio != nullptr) {
            options.audio->Attach();
        }
        // Set before the scene loads, so that its layout starts from the picture's size.
        engine::Screen::SetSize(options.width, options.height);
        engine.SetBuildList(GameBuildList(assets));
        engine.LoadSceneNow(0);
        AutoplayBot bot;
        bot.SetTapPause(AutoplayBot::kHumanFramesBetweenTaps);
        frame = PlayScenario(engine, bot, scenario, frames, ready);
        if (ready) {
            context.Bind();
            view.Draw(options.width, options.height);
            pixels = context.ReadPixels();
        }
    }
    const double shown = static_cast<double>(frame) / 60.0;
    if (!ready) {
        char line[256];
        // The name is a string_view, which need not end in a null, so its length is passed along.
        std::snprintf(line, sizeof line,
                      "beltbistro: the scenario '%.*s' did not come within %.2f s",
                      static_cast<int>(scenario.name.size()), scenario.name.data(), shown);
        err << line << '\n';
        return 1;
    }
    if (options.greyscale) {
        ToGreyscale(pixels);
    }

    if (!WritePng(options.file, options.width, options.height, pixels)) {
        err << "beltbistro: cannot write '" << options.file << "'\n";
        return 1;
    }
    char line[512];
    std::snprintf(line, sizeof line, "screenshot: %s (%d x %d) after %.2f s", options.file.c_str(),
                  options.width, options.height, shown);
    out << line << '\n';
    return 0;
}
