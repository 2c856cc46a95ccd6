// HeadlessRunner: plays the game without a window, stepping the engine with a fixed real dt of
// 1/60 s, so a run with the same seed and flags repeats exactly.
//
// RunHeadless runs the scene for a fixed time and prints one summary line. RunAutoplay lets the
// AutoplayBot play: one line per level end,
//   level <n>: won|lost after <t> s, <taps> taps, <jokers> jokers
// (<n> the level played, <t> simulated real seconds since the level's scene was loaded), and at
// the end
//   autoplay: <p> played, <w> won, <l> lost
// A level that neither wins nor loses within the cap counts as lost at the cap.
//
// Levels follow each other through the game's own flow: after a win the bot presses the next-level
// button and the coin show loads the next level; after a loss it presses retry. The run ends after
// `levels` level ends, once the last one has been handed over (the next scene is up), so the save
// files then hold every reward and the level to continue from; a second run with the same data
// folder continues there. A level stopped at the cap, or a flow that brings no new scene within
// 30 s of simulated real time, is started again by the runner.
//
// AutoplaySession is the same run one frame at a time, for a front end that owns its frame loop
// (the browser): each Step(realDt) lets the bot think and steps the engine once, with the frame's
// own real time; level times are then the sum of those real times. RunAutoplay is a session
// stepped at the fixed 1/60 s until it ends.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "platform/Ref.h"

class AutoplayBot;
class GameAudio;
class GameManager;
struct GameAssets;
namespace engine {
class Engine;
}

// The fixed real time of one headless frame.
constexpr float kHeadlessFrameDt = 1.0f / 60.0f;

struct HeadlessOptions {
    double seconds = 10.0;       // simulated real time
    GameAudio* audio = nullptr;  // where the run's sound goes (--audio-out), if anywhere
};

struct AutoplayOptions {
    int levels = 1;
    double levelSeconds = 600.0;  // simulated real time allowed for one level
    bool jokers = true;           // whether the bot uses and buys jokers
    GameAudio* audio = nullptr;   // where the run's sound goes (--audio-out), if anywhere
};

// One level end, as its line prints it.
struct LevelEnd {
    int level = 0;
    bool won = false;
    double seconds = 0.0;
    int taps = 0;
    int jokers = 0;
};

// Loads the game scene, runs it, and prints one summary line to `out`. Returns the exit code.
int RunHeadless(GameAssets& assets, const HeadlessOptions& options, std::ostream& out);

class AutoplaySession {
public:
    // The engine must have the game's build list and its scene loaded; lines go to `out`.
    AutoplaySession(engine::Engine& engine, GameAssets& assets, const AutoplayOptions& options,
                    std::ostream& out);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // One frame: true while the run goes on, false once the summary is printed (the engine was
    // then not stepped).
    bool Step(float realDt);
    bool Done() const { return phase_ == Phase::Done; }
    // Level ends so far, and the last of them (meaningful once LevelsEnded() > 0).
    int LevelsEnded() const { return levelsEnded_; }
    const LevelEnd& LastEnd() const { return lastEnd_; }

private:
    enum class Phase { Playing, HandingOver, Done };

    void BeginLevel();
    void EndLevel();

    engine::Engine& engine_;
    GameAssets& assets_;
    AutoplayOptions options_;
    std::ostream& out_;
    std::unique_ptr<AutoplayBot> bot_;
    Phase phase_ = Phase::Playing;
    int levelsEnded_ = 0;
    int won_ = 0;
    LevelEnd lastEnd_;
    // The level being played: its scene (once its objects are gone, the next level's scene is
    // up), its number and the real time since it started; and the time spent handing over.
    engine::Ref<GameManager> scene_;
    int number_ = 0;
    double seconds_ = 0.0;
    double handOverSeconds_ = 0.0;
};

// Loads the game scene and lets the bot play; prints the level lines and the summary to `out`.
// Returns the exit code (0).
int RunAutoplay(GameAssets& assets, const AutoplayOptions& options, std::ostream& out);
