// Scenario: the pictures the screenshot can take, one row each — a name and how the scene is set
// up and played until what the picture shows is on screen.
//
// What it promises:
// - The runner loads the game scene, runs its first frame (every start step has run, the level is
//   composed and no item has been spawned yet), calls setUp once, then runs frames at 60 a second:
//   the bot taps only where botPlays is set. The picture is taken at the first frame after which
//   ready answers true, or after the run's seconds when the row has no ready test; a row whose
//   ready never answers within the seconds gives no picture (the runner says so and fails), so a
//   picture that claims to show a state always shows it.
// - seconds is how long a row plays at most when the command line does not say (--seconds).
// - Names are unique; FindScenario gives nullptr for a name not in the table, and ScenarioNames
//   lists them all for the command line's messages.
// - "play" is the picture without --scenario: the bot plays for the seconds.
// - Where tuneBot is set it is called once before the first frame (a careless bot, no jokers);
//   where act is set it runs before every frame, before the bot, and may tap the interface through
//   the bot's finger; a frame it tapped in, the bot does not think.
// - The moments a new player meets, each shot the first frame it is on screen: "win" (the win
//   panel with its burst in flight), "lose" (the lose panel beside the full bar, a back-to-belt
//   joker in stock for Continue), "buy" (the hint joker's buy panel with a balance below its
//   price), "hint" (the first level's hand pointing; nobody taps) and "timestop" (the frosted belt
//   with two seconds left). All but "hint" mark the first level's hand and bar tips as seen, so
//   they show only their own moment; they set stocks and the balance in the progress in play.
// - "kinds": every food kind once, in the table's order, side by side on the moving belt: the
//   level's lists are replaced by the kinds before the first spawn, and the picture is taken once
//   every one of them has landed and the ramp is empty. Nobody taps.
// - "pause" and "settings": the bot plays three seconds, then the pause panel (or the settings
//   panel) opens as its HUD button opens it, and the picture shows it over the paused game.
#pragma once

#include <string>
#include <string_view>

class AutoplayBot;
namespace engine {
class Engine;
}

struct Scenario {
    std::string_view name;
    double seconds;
    bool botPlays;
    void (*setUp)(engine::Engine& engine);  // may be nullptr
    bool (*ready)(engine::Engine& engine);  // nullptr: the picture after the seconds
    void (*tuneBot)(AutoplayBot& bot);      // may be nullptr
    // May be nullptr; true when it tapped this frame.
    bool (*act)(engine::Engine& engine, AutoplayBot& bot);
};

const Scenario* FindScenario(std::string_view name);
// "play, kinds, ...", in table order.
std::string ScenarioNames();

// Plays a loaded game scene as the scenario says, at 60 frames a second, for at most `frames`
// frames: returns the frames played, with `ready` telling whether its state came (always true for
// a row without a ready test, after all the frames).
long long PlayScenario(engine::Engine& engine, AutoplayBot& bot, const Scenario& scenario,
                       long long frames, bool& ready);
