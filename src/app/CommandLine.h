// CommandLine: the program's flags, parsed strictly.
//
//   beltbistro [--data-dir DIR] [--seed N]        play (headless demo until the window exists)
//   beltbistro --headless [--seconds S] [--autoplay] [--levels N] [--seed N] [--data-dir DIR]
//
// --autoplay lets the bot play (headless only); --levels is after how many level ends the run
// stops, and --seconds, when given, caps each of its levels (otherwise kAutoplayLevelSeconds does).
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
    bool help = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
