// WebOptions: the browser page's URL parameters, which mirror the command line for tests and demos.
//
//   ?seed=N        seeds the random draws (as --seed N), a whole number 0 .. 2^64 - 1
//   ?autoplay=1    the bot plays (as --autoplay); ?levels=N how many level ends (1 .. 100000, 1
//                  unless given), its lines going to the browser console as the CLI prints them
//   ?fresh=1       progress under a separate storage key that starts empty: a demo or a test never
//                  touches the player's own progress
//   ?verbose=1     information messages to the console too (as --verbose)
// Flags take 1 or 0 ("true"/"false" too). Parameters are read in order, a later one winning; names
// the page does not know (a tracking tag added by a link) are left alone. A known parameter with a
// bad value is ignored with one warning each, naming it, so a mistyped demo link still starts the
// game. Values are URL-decoded first ('+' is a space).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WebOptions {
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    int levels = 1;
    bool fresh = false;
    bool verbose = false;
};

struct WebOptionsResult {
    WebOptions options;
    std::vector<std::string> warnings;
};

// `query` is the page's location.search, with or without its leading '?'.
WebOptionsResult ParseWebOptions(std::string_view query);
