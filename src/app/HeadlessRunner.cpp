#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/AutoplayBot.h"
#include "data/GameAssets.h"
#include "level/LevelManager.h"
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

int RunAutoplay(GameAssets& assets, const AutoplayOptions& options, std::ostream& out) {
    int played = 0;
    int won = 0;
    {
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(assets));
        AutoplayBot bot;
        const auto capFrames = static_cast<long long>(std::llround(options.levelSeconds * 60.0));
        for (int level = 0; level < options.levels; ++level) {
            engine.LoadSceneNow(0);
            bot.Reset();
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
            // No next-level flow yet: the level's end is the run's end.
            break;
        }
    }
    char summary[96];
    std::snprintf(summary, sizeof summary, "autoplay: %d played, %d won, %d lost", played, won,
                  played - won);
    out << summary << '\n';
    return 0;
}
