// beltbistro: the program. Parses the command line, prepares the data folder and the authored
// content, then plays in a window, headless, or draws a screenshot. Without a display the play
// command says so and runs the headless autoplay demo instead.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "app/WindowFrontEnd.h"
#include "data/GameAssets.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "beltbistro: %s\n%s\n", parsed.error.c_str(), Usage());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::printf("%s\n", Usage());
        return 0;
    }

    const std::string dataDir = options.dataDir.value_or(engine::Storage::DefaultDataFolder());
    if (!engine::Storage::CreateFolder(dataDir)) {
        std::fprintf(stderr, "beltbistro: cannot create the data folder '%s'\n", dataDir.c_str());
        return 1;
    }
    engine::Storage::SetPersistentDataPath(dataDir);
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }

    static GameAssets assets;
    if (!LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets)) {
        std::fprintf(stderr, "beltbistro: the game's content in '%s' is broken\n",
                     BELTBISTRO_ASSETS_DIR);
        return 1;
    }
    ContentTemplates::Shared().FillCatalogues(assets);

    if (options.screenshot) {
        const ScreenshotOptions shot{*options.screenshot, options.seconds, options.width,
                                     options.height};
        return RunScreenshot(assets, shot, std::cout, std::cerr);
    }
    if (!options.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::string why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
            WindowFrontEnd window;
            if (window.Open(options.width, options.height, why)) {
                return window.Run(assets);
            }
        }
        std::printf("beltbistro: %s; running the headless autoplay demo\n", why.c_str());
        std::fflush(stdout);
        return RunAutoplay(assets, AutoplayOptions{1, kAutoplayLevelSeconds}, std::cout);
    }
    if (options.autoplay) {
        const double cap = options.secondsGiven ? options.seconds : kAutoplayLevelSeconds;
        return RunAutoplay(assets, AutoplayOptions{options.levels, cap}, std::cout);
    }
    return RunHeadless(assets, HeadlessOptions{options.seconds}, std::cout);
}
