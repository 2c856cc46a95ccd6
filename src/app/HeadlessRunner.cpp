#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/AutoplayBot.h"
#include "core/GameManager.h"
#include "data/GameAssets.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"

namespace {
constexpr float kFrameDt = 1.0f / 60.0f;
// Simulated real seconds allowed from a level's end to the next level's scene: the win delay of
// the panel, the bot's look at it, the coin show and its final wait take about six.
constexpr double kHandOverSeconds = 30.0;
}  // namespace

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

int RunAutoplay(GameAssets& assets, const AutoplayOptions& options, std::ostream& out) {
    int played = 0;
    int won = 0;
    {
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(assets));
        AutoplayBot bot;
        const auto capFrames = static_cast<long long>(std::llround(options.levelSeconds * 60.0));
        const auto handOverFrames = static_cast<long long>(kHandOverSeconds * 60.0);
        engine.LoadSceneNow(0);
        for (int level = 0; level < options.levels; ++level) {
            bot.Reset();
            // The scene of this level: once its objects are gone, the next level's scene is up.
            const engine::Ref<GameManager> scene = engine.FindObjectOfType<GameManager>();
            const int number = LevelManager::PlayedLevel(assets.gameData);
            long long frames = 0;
            while (bot.Result() == AutoplayBot::Outcome::Playing && frames < capFrames) {
                bot.Think();
                engine.Step(kFrameDt);
                ++frames;
            }
            const bool isWin = bot.Result() == AutoplayBot::Outcome::Won;
            ++played;
            won += isWin ? 1 : 0;
            char line[160];
            std::snprintf(line, sizeof line, "level %d: %s after %.2f s, %d taps, %d jokers",
                          number, isWin ? "won" : "lost", static_cast<double>(frames) / 60.0,
                          bot.Taps(), bot.Jokers());
            out << line << '\n';

            // The game's own flow starts the next level: the bot presses next or retry, and the
            // coin show or the reload brings up the next scene. A level stopped at the cap has no
            // panel to press: it starts again, as a player would reopen it.
            if (bot.Result() == AutoplayBot::Outcome::Playing) {
                engine.LoadSceneNow(engine.ActiveSceneIndex());
                continue;
            }
            for (long long wait = 0; scene && wait < handOverFrames; ++wait) {
                bot.Think();
                engine.Step(kFrameDt);
            }
            if (scene) {
                engine.LoadSceneNow(engine.ActiveSceneIndex());
            }
        }
    }
    char summary[96];
    std::snprintf(summary, sizeof summary, "autoplay: %d played, %d won, %d lost", played, won,
                  played - won);
    out << summary << '\n';
    return 0;
}
