// HeadlessRunner: plays the game without a window, stepping the engine with a fixed real dt of
// 1/60 s, so a run with the same seed and flags repeats exactly.
#pragma once

#include <iosfwd>

struct GameAssets;

struct HeadlessOptions {
    double seconds = 10.0;  // simulated real time
};

// Loads the game scene, runs it, and prints one summary line to `out`. Returns the exit code.
int RunHeadless(GameAssets& assets, const HeadlessOptions& options, std::ostream& out);
