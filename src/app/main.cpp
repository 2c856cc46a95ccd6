// beltbistro: the program. Parses the command line, prepares the data folder and the authored
// content, then plays headless or lets the autoplay bot play (the window front end comes later;
// without it the play command runs the headless demo).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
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

    if (!options.headless) {
        std::printf("beltbistro: no window front end yet; running the headless demo\n");
    }
    if (options.autoplay) {
        const double cap = options.secondsGiven ? options.seconds : kAutoplayLevelSeconds;
        return RunAutoplay(assets, AutoplayOptions{options.levels, cap}, std::cout);
    }
    return RunHeadless(assets, HeadlessOptions{options.seconds}, std::cout);
}
