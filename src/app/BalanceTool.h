// BalanceTool: how hard each level is and what it pays, measured by letting the autoplay bot play
// it many times.
//
//   beltbistro --balance [--levels A-B] [--seeds N] [--jobs J] [--no-jokers] [--csv FILE]
//              [--plot FILE.svg]
//
// Every level of the range is played once for each seed 1 to N, each run from a fresh progress:
// that level current, the starting coins and joker stocks of assets/. A run is a child process of
// the program itself, `beltbistro --balance-run --levels L --seed S --data-dir DIR [--no-jokers]`,
// J of them at a time: the engine is single-threaded and keeps static state, so no two runs ever
// share a process. A run depends on nothing but its level, seed and mode, so the same seeds give
// the same table whatever J. Each run plays on a folder of its own inside one throwaway folder
// under the temporary folder ($TMPDIR, else /tmp); each is removed when its run ends, and the
// throwaway folder at the end, also when a run fails or the tool is interrupted (SIGINT,
// SIGTERM: the runs are stopped first). The player's data folder is never touched.
//
// The mode: the bot with jokers (default), or without (--no-jokers), which measures a level's own
// difficulty. --plot draws both curves, so it plays the range in both modes.
//
// Standard output: one table per mode played, one row per level —
//   level, customers, reward (winMoney), wins of runs, win rate with its 95 % Wilson score
//   interval, median time (simulated real seconds from the level's start to its end, won or lost),
//   median taps, median jokers used, coins per minute (the reward times the wins, over the minutes
//   of all runs: what the bot earns per minute of play at that level);
// under each table the lowest level, the two hardest of each ten and how many runs were stopped at
// the time cap of a level (AutoplayOptions; a sound level never needs it);
// then the economy of a player who wins every level of the range in order (PlanPurchases). --csv
// writes the rows of every mode played, --plot the curves (BalancePlot). Standard error carries a
// progress line: levels and runs done, and the time left, estimated from the runs so far.
//
// The default range is every level a player reaches: advancing from the second-to-last row draws
// a random earlier level, so the last row is played only when a save file names it.
//
// Exit codes: 0 done; 2 a range beyond the level table (a usage error, like the command line's);
// 1 a run failed or a file could not be written; 130 interrupted.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct GameAssets;
struct Level;

struct BalanceOptions {
    int firstLevel = 1;
    int lastLevel = 0;  // 0: the last level a player reaches
    int seeds = 20;
    int jobs = 0;        // 0: one per core
    bool jokers = true;  // the mode of the table; --plot adds the other one
    std::optional<std::string> csv;
    std::optional<std::string> plot;
    // The program each run starts; the running program itself.
    std::string program = "/proc/self/exe";
    // Progress as one line rewritten in place (a terminal), or a line per level done.
    bool liveProgress = false;
};

// One run's outcome.
struct BalanceRun {
    bool won = false;
    double seconds = 0.0;
    int taps = 0;
    int jokers = 0;
};

// One row of the table.
struct BalanceRow {
    bool jokers = true;  // the mode
    int level = 0;
    int customers = 0;
    int reward = 0;
    int runs = 0;
    int wins = 0;
    int capped = 0;        // runs stopped at the level's time cap (counted as lost)
    double winRate = 0.0;  // 0 to 1
    double winLow = 0.0;   // the 95 % Wilson score interval
    double winHigh = 0.0;
    double medianSeconds = 0.0;
    double medianTaps = 0.0;
    double medianJokers = 0.0;
    double coinsPerMinute = 0.0;
};

// The 95 % Wilson score interval of `wins` in `runs` (z = 1.96); 0 to 1 when there are no runs.
void WilsonInterval(int wins, int runs, double& low, double& high);

// The row of one level from its runs.
BalanceRow SummariseLevel(bool jokers, int level, const Level& row,
                          const std::vector<BalanceRun>& runs);

// A player who wins every level of the table from `firstLevel` to `lastLevel` in order, starting
// with the authored progress's coins and the authored price levels, and who buys one joker at the
// start of a level whenever the balance covers the cheapest current price of the four (that joker
// then moves to its next price). It shows what the rewards and the prices make of each other; it
// does not follow the stocks, since how soon a player spends them is the player's own.
struct PurchasePlan {
    std::vector<int> purchaseLevels;  // the levels at whose start a purchase is made
    std::vector<int> prices;          // what each of those purchases cost
    std::vector<double> balance;      // the balance after winning each level, in order
};
PurchasePlan PlanPurchases(const GameAssets& assets, int firstLevel, int lastLevel);

// The table and the economy as printed, and the CSV text (header and one line per row).
std::string FormatBalanceTable(const std::vector<BalanceRow>& rows, int seeds);
std::string FormatPurchasePlan(const PurchasePlan& plan, int firstLevel);
std::string FormatBalanceCsv(const std::vector<BalanceRow>& rows);

// Resolves a lastLevel of 0 and checks the range against the level table: empty when it is good,
// the reason otherwise.
std::string ResolveBalanceRange(const GameAssets& assets, BalanceOptions& options);

// The tool (the range already resolved). Returns the exit code.
int RunBalance(const GameAssets& assets, const BalanceOptions& options, std::ostream& out,
               std::ostream& err);

// One run in this process (the engine's random draws already seeded, the data folder already
// the run's own): `level` current from the authored progress, the bot with or without jokers,
// until the level ends. Prints one line,
//   run: won|lost <seconds> s, <taps> taps, <jokers> jokers
// and returns 0.
int RunBalanceRun(GameAssets& assets, int level, bool jokers, std::ostream& out);
