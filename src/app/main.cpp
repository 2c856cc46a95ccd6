// beltbistro: the program. Parses the command line, loads the authored content, then plays in a
// window, headless, or draws a screenshot, each on the data folder --data-dir names (the player's
// own folder by default), or measures the levels (--balance, on throwaway folders only). Without a
// display the play command says so and runs the headless autoplay demo instead, on a throwaway data
// folder unless --data-dir names one: a demo never plays on the player's progress.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/BalanceTool.h"
#include "app/CommandLine.h"
#include "app/GameAudio.h"
#include "app/HeadlessRunner.h"
#include "app/Scenario.h"
#include "app/ScreenshotRunner.h"
#include "app/WindowFrontEnd.h"
#include "data/GameAssets.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"

namespace {

// Makes the folder the game's data folder, locked for this process; false (with the reason
// printed) when it cannot be made or another copy of the game is using it.
bool UseDataFolder(const std::string& folder) {
    if (!engine::Storage::CreateFolder(folder)) {
        std::fprintf(stderr, "beltbistro: cannot create the data folder '%s'\n", folder.c_str());
        return false;
    }
    engine::Storage::SetPersistentDataPath(folder);
    // Two copies on one folder would each write back their own progress over the other's.
    switch (engine::Storage::LockDataFolder()) {
        case engine::Storage::LockResult::Acquired:
            engine::Storage::RemoveStaleTemporaries();
            return true;
        case engine::Storage::LockResult::HeldElsewhere:
            std::fprintf(stderr, "beltbistro: another Belt Bistro is using %s\n", folder.c_str());
            return false;
        case engine::Storage::LockResult::Unavailable:
            // A folder we cannot make the lock file in takes no saves either; the game says so
            // then, and plays on.
            return true;
    }
    return true;
}

// A new, empty folder of our own under the system's temporary folder, or nothing.
std::optional<std::string> MakeThrowawayFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    std::string pattern = (base / "beltbistro-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return pattern;
}

// Whether a display is there to open a window on; if not, why not.
bool HasDisplay(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
        return true;
    }
    why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
}

// The demo that stands in for the window: one level of autoplay, on the folder --data-dir names
// or else on a throwaway one, removed afterwards.
int RunDemo(GameAssets& assets, const CommandLine& options, const std::string& why) {
    std::optional<std::string> throwaway;
    std::string folder;
    if (options.dataDir) {
        folder = *options.dataDir;
    } else {
        throwaway = MakeThrowawayFolder();
        if (!throwaway) {
            std::fprintf(stderr, "beltbistro: %s, and no throwaway data folder for the demo\n",
                         why.c_str());
            return 1;
        }
        folder = *throwaway;
    }
    if (throwaway) {
        std::printf(
            "beltbistro: %s; running the headless autoplay demo on a throwaway data folder "
            "(%s), your own progress is left alone\n",
            why.c_str(), folder.c_str());
    } else {
        std::printf("beltbistro: %s; running the headless autoplay demo on '%s'\n", why.c_str(),
                    folder.c_str());
    }
    std::fflush(stdout);
    int code = 1;
    if (UseDataFolder(folder)) {
        code = RunAutoplay(assets, AutoplayOptions{1, kAutoplayLevelSeconds}, std::cout);
    }
    if (throwaway) {
        std::error_code ignored;
        std::filesystem::remove_all(*throwaway, ignored);
    }
    return code;
}

// Plays in a window on the player's data folder, or runs the demo when no window can be opened.
int Play(GameAssets& assets, const CommandLine& options) {
    std::string why;
    if (HasDisplay(why)) {
        WindowFrontEnd window;
        if (window.Open(options.width, options.height, why)) {
            if (!UseDataFolder(options.dataDir.value_or(engine::Storage::DefaultDataFolder()))) {
                return 1;
            }
            return window.Run(assets);
        }
    }
    return RunDemo(assets, options, why);
}

// The runs without a window; their sound, if any, goes to `audio`.
int RunHeadlessOrScreenshot(GameAssets& assets, const CommandLine& options, GameAudio* audio) {
    if (options.screenshot) {
        const Scenario* scenario = FindScenario(options.scenario.value_or("play"));
        ScreenshotOptions shot{*options.screenshot,
                               scenario,
                               options.secondsGiven ? options.seconds : scenario->seconds,
                               options.width,
                               options.height,
                               options.greyscale};
        shot.audio = audio;
        return RunScreenshot(assets, shot, std::cout, std::cerr);
    }
    if (options.autoplay) {
        const double cap = options.secondsGiven ? options.seconds : kAutoplayLevelSeconds;
        AutoplayOptions autoplay{options.levels, cap};
        autoplay.audio = audio;
        return RunAutoplay(assets, autoplay, std::cout);
    }
    HeadlessOptions headless{options.seconds};
    headless.audio = audio;
    return RunHeadless(assets, headless, std::cout);
}

}  // namespace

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
    engine::Log::SetVerbose(options.verbose);
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }

    // Every scene of the run refers to these; they live until main returns, after the last scene.
    GameAssets assets;
    if (!LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets)) {
        std::fprintf(stderr, "beltbistro: the game's content in '%s' is broken\n",
                     BELTBISTRO_ASSETS_DIR);
        return 1;
    }
    ContentTemplates::Current().FillCatalogues(assets);

    if (options.balance) {
        BalanceOptions balance;
        balance.firstLevel = options.firstLevel;
        balance.lastLevel = options.lastLevel;
        balance.seeds = options.seeds;
        balance.jobs = options.jobs;
        balance.jokers = !options.noJokers;
        balance.csv = options.csv;
        balance.plot = options.plot;
        balance.liveProgress = ::isatty(STDERR_FILENO) == 1;
        if (const std::string error = ResolveBalanceRange(assets, balance); !error.empty()) {
            std::fprintf(stderr, "beltbistro: %s\n%s\n", error.c_str(), Usage());
            return 2;
        }
        return RunBalance(assets, balance, std::cout, std::cerr);
    }
    if (!options.headless && !options.screenshot && !options.balanceRun) {
        return Play(assets, options);
    }
    if (!UseDataFolder(options.dataDir.value_or(engine::Storage::DefaultDataFolder()))) {
        return 1;
    }
    if (options.balanceRun) {
        return RunBalanceRun(assets, options.firstLevel, !options.noJokers, std::cout);
    }
    GameAudio audio;
    if (options.audioOut && !audio.OpenFile(*options.audioOut)) {
        return 1;
    }
    const int code = RunHeadlessOrScreenshot(assets, options, &audio);
    if (!audio.Finish()) {
        return 1;
    }
    return code;
}
