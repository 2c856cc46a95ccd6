// CommandLine: the program's flags, parsed strictly.
//
//   beltbistro [--size WxH] [--data-dir DIR] [--seed N]     play in a window
//   beltbistro --headless [--seconds S] [--autoplay] [--levels N] [--seed N] [--data-dir DIR]
//   beltbistro --screenshot FILE [--scenario NAME] [--greyscale] [--seconds S] [--size WxH]
//              [--seed N] [--data-dir DIR]
//   beltbistro --balance [--levels A-B] [--seeds N] [--jobs J] [--no-jokers] [--csv FILE]
//              [--plot FILE.svg]
//   any of them: --verbose (information messages, such as "win", on standard error)
//   --headless or --screenshot: --audio-out FILE.wav (what would be played, as a WAV file)
//
// The options are one table; parsing reads them in order, then checks how they combine. An
// option that needs a value and is followed by another option ("--screenshot --data-dir X")
// says what it needs ("--screenshot needs a FILE") instead of taking that option as its value.
// --autoplay lets the bot play (headless only); --levels is after how many level ends the run
// stops, and --seconds, when given, caps each of its levels (otherwise kAutoplayLevelSeconds does).
// --screenshot sets the scene up and plays it as the --scenario row says (Scenario.h; "play", the
// bot for --seconds of simulated time, when not given), draws that frame offscreen and writes it
// as a PNG, in grey with --greyscale; --seconds there caps the scenario's run; --size is the
// window's or the picture's size in pixels (each side 1 to 8192, default 540 x 960); it means
// nothing headless.
// --balance lets the bot play every level of a range for seeds 1 to --seeds (BalanceTool.h);
// there --levels is a range, "A-B" or one level "A" (default: every level a player reaches), and
// it plays on throwaway folders only, so --seed and --data-dir do not go with it. The hidden
// --balance-run is one of its runs (--levels L --seed S --data-dir DIR [--no-jokers]), the
// child process the balance tool starts; it is not in the usage.
//
// A bad flag or value gives ParseResult::error, a one-line reason; the caller prints it with the
// usage and exits with code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr double kAutoplayLevelSeconds = 600.0;

struct CommandLine {
    bool headless = false;
    // Simulated real time of a headless run.
    double seconds = 10.0;
    bool secondsGiven = false;
    bool autoplay = false;
    int levels = 1;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // the PNG to write
    std::optional<std::string> scenario;    // a name of the scenario table
    bool greyscale = false;
    int width = 540;
    int height = 960;
    bool help = false;
    bool verbose = false;
    std::optional<std::string> audioOut;  // the WAV to write

    bool balance = false;
    bool balanceRun = false;
    // The balance tool's levels, firstLevel to lastLevel; lastLevel 0 until given.
    int firstLevel = 1;
    int lastLevel = 0;
    int seeds = 20;
    int jobs = 0;  // 0: one per core
    bool noJokers = false;
    std::optional<std::string> csv;
    std::optional<std::string> plot;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
