/*
 * Plays the game without a window, in fixed time steps, and writes text results to a stream.
 * RunHeadless steps the engine for a set time; RunAutoplay hands it to an AutoplaySession, in
 * which the bot plays level after level. The session is a small state machine: Playing runs until
 * a result or the time cap, HandingOver lets the game bring up its next scene, and Done ends it
 * after the summary.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/AutoplayBot.h"
#include "app/GameAudio.h"
#include "core/GameManager.h"
#include "data/GameAssets.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"

namespace {
constexpr float kFrameDt = kHeadlessFrameDt;
// Simulated real seconds allowed from a level's end to the next level's scene: the win delay of
// the panel, the bot's look at it, the coin show and its final wait take about six.
constexpr double kHandOverSeconds = 30.0;
}  // namespace

int RunHeadless(GameAssets& assets, const HeadlessOptions& options, std::ostream& out) {
    // At 60 frames a second, 2.5 seconds make 150 frames. Counting whole frames avoids the drift
    // of adding up a float step.
    const auto frames = static_cast<long long>(std::llround(options.seconds * 60.0));
    {
        // The inner scope ends the engine before the summary below reads the game data.
        engine::Engine engine;
        if (options.audio != nullptr) {
            options.audio->Attach();
        }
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

// The first scene has to be loaded already, because BeginLevel looks up its GameManager at once.
AutoplaySession::AutoplaySession(engine::Engine& engine, GameAssets& assets,
                                 const AutoplayOptions& options, std::ostream& out)
    : engine_(engine),
      assets_(assets),
      options_(options),
      out_(out),
      bot_(std::make_unique<AutoplayBot>()) {
    bot_->SetJokersAllowed(options_.jokers);
    if (options_.levels <= 0) {
        // With levels at 0, the 0 levels ended already meet the target, so EndLevel prints the
        // summary and goes to Done.
        EndLevel();  // nothing to play: only the summary
        return;
    }
    BeginLevel();
}

AutoplaySession::~AutoplaySession() = default;

// Call it once the scene to be played is up: it takes the level number and the GameManager from
// the present state. HandingOver later watches that GameManager to see the scene go.
void AutoplaySession::BeginLevel() {
    bot_->Reset();
    scene_ = engine_.FindObjectOfType<GameManager>();
    number_ = LevelManager::PlayedLevel(assets_.gameData);
    seconds_ = 0.0;
    handOverSeconds_ = 0.0;
    phase_ = Phase::Playing;
}

// Expects levelsEnded_ to include the level just finished. With 3 levels asked for, the third call
// finds 3 >= 3 and sums up; the earlier ones start another level.
void AutoplaySession::EndLevel() {
    if (levelsEnded_ >= options_.levels) {
        char summary[96];
        std::snprintf(summary, sizeof summary, "autoplay: %d played, %d won, %d lost", levelsEnded_,
                      won_, levelsEnded_ - won_);
        out_ << summary << std::endl;
        phase_ = Phase::Done;
        return;
    }
    BeginLevel();
}

// Steps the engine at most once per call. A change of phase takes no simulated time: the loop goes
// round again until a phase steps the engine or the session is done, and false means done.
bool AutoplaySession::Step(float realDt) {
    for (;;) {
        switch (phase_) {
            case Phase::Done:
                return false;
            case Phase::Playing: {
                // The cap is tested before the step, so a level may run past it by less than one
                // step.
                if (bot_->Result() == AutoplayBot::Outcome::Playing &&
                    seconds_ < options_.levelSeconds) {
                    bot_->Think();
                    engine_.Step(realDt);
                    seconds_ += static_cast<double>(realDt);
                    return true;
                }
                // Anything but a win counts as lost, a level stopped at the cap included.
                const bool isWin = bot_->Result() == AutoplayBot::Outcome::Won;
                ++levelsEnded_;
                won_ += isWin ? 1 : 0;
                lastEnd_ = {number_, isWin, seconds_, bot_->Taps(), bot_->Jokers()};
                char line[160];
                std::snprintf(line, sizeof line, "level %d: %s after %.2f s, %d taps, %d jokers",
                              number_, isWin ? "won" : "lost", seconds_, lastEnd_.taps,
                              lastEnd_.jokers);
                // std::endl flushes, so each result shows while a long run is still going.
                out_ << line << std::endl;
                // The game's own flow starts the next level: the bot presses next or retry, and the
                // coin show or the reload brings up the next scene. A level stopped at the cap has
                // no panel to press: it starts again, as a player would reopen it.
                if (bot_->Result() == AutoplayBot::Outcome::Playing) {
                    engine_.LoadSceneNow(engine_.ActiveSceneIndex());
                    EndLevel();
                } else {
                    phase_ = Phase::HandingOver;
                }
                break;
            }
            case Phase::HandingOver:
                // The bot keeps thinking here, because its presses on the panel are what moves the
                // game on. The wait ends when the old GameManager is gone or the time is up.
                if (scene_ && handOverSeconds_ < kHandOverSeconds) {
                    bot_->Think();
                    engine_.Step(realDt);
                    handOverSeconds_ += static_cast<double>(realDt);
                    return true;
                }
                // The old scene is still there after the full wait, so it is reloaded by force and
                // the session cannot hang on it.
                if (scene_) {
                    engine_.LoadSceneNow(engine_.ActiveSceneIndex());
                }
                EndLevel();
                break;
        }
    }
}

int RunAutoplay(GameAssets& assets, const AutoplayOptions& options, std::ostream& out) {
    engine::Engine engine;
    if (options.audio != nullptr) {
        options.audio->Attach();
    }
    engine.SetBuildList(GameBuildList(assets));
    engine.LoadSceneNow(0);
    // Declared after the engine, so it is destroyed first; it holds a reference to it.
    AutoplaySession session(engine, assets, options, out);
    // The body is empty because Step does all the work. The return value is 0 whether levels were
    // won or lost; the results are in the text.
    while (session.Step(kFrameDt)) {
    }
    return 0;
}
