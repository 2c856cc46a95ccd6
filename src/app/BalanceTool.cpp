/*
 * Measures how hard each level is by having a bot play it once per seed, and turns the outcomes
 * into a table, an economy forecast and optional CSV and SVG files. RunBalance lays out the jobs
 * by mode, level and seed; PlayAll gives each its own child process and collects the one line that
 * RunBalanceRun prints there. The results are then cut into slices of one level each, summarised
 * into rows and passed to the formatters. That cut and the progress count both rely on the job
 * order, so the three loops that build the jobs must not be reordered. ResolveBalanceRange has to
 * come before RunBalance, because the rows are looked up without a bounds check.
 */
#include "app/BalanceTool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "app/HeadlessRunner.h"
#include "app/SvgChart.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "scene/GameScene.h"

// POSIX leaves this declaration to the program. Spawn hands it on, so the runs see the same
// environment as the tool.
extern char** environ;

namespace {

constexpr double kZ95 = 1.959963984540054;  // the two-sided 95 % normal quantile

// Takes its own copy, so sorting leaves the caller's list in order. An even count averages the two
// middle values: 3, 9, 5, 20 sorts to 3, 5, 9, 20 and gives 7.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Negative group sizes count as zero, so groups of 3, -1 and 4 make 7 customers.
int CustomersOf(const Level& level) {
    int customers = 0;
    for (const LevelStickmanProperty& group : level.LevelStickmanProperty) {
        customers += std::max(0, group.StickManCount);
    }
    return customers;
}

// Levels count from 1 while the table counts from 0. Nothing is checked here: the level must lie
// between 1 and the table's size, which callers ensure by resolving or clamping their range first.
const Level& Row(const GameAssets& assets, int level) {
    return assets.levelDataSO.Levels[static_cast<std::size_t>(level - 1)];
}

std::string ModeName(bool jokers) {
    return jokers ? "the bot with jokers" : "the bot without jokers";
}

// --- Child processes -------------------------------------------------------------------------

volatile std::sig_atomic_t gInterrupted = 0;

// A signal handler may do very little, and setting a volatile sig_atomic_t is within that. PlayAll
// does the real work of stopping when it next reads the flag.
void OnInterrupt(int) {
    gInterrupted = 1;
}

// SIGINT and SIGTERM only set a flag while it exists, so the tool can stop its runs and clean up.
class InterruptGuard {
public:
    InterruptGuard() {
        // Cleared before the handlers go in, so an interrupt from an earlier guard does not stop
        // this one's runs at once.
        gInterrupted = 0;
        struct sigaction action {};
        // No SA_RESTART is set, so a signal can end a wait early with EINTR. PlayAll's poll and
        // read treat that as a reason to go round again, not as a failure.
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    // Puts back whatever handling was in force before, so signals regain their former effect once
    // PlayAll returns.
    ~InterruptGuard() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    // A copy would restore the old handlers a second time, possibly while another guard is still
    // meant to be active.
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// The one throwaway folder of a balance run; removed with everything in it.
class ThrowawayFolder {
public:
    bool Make() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) {
            return false;
        }
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (base / "beltbistro-balance-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        // Set only once the folder exists. After a failed Make the path stays empty and the
        // destructor removes nothing.
        path_ = pattern;
        return true;
    }
    ~ThrowawayFolder() {
        if (!path_.empty()) {
            // The error code overload keeps a failed removal from throwing out of the destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One play of one level. Its position in the job list is also the position of its outcome in the
// results.
struct Job {
    bool jokers = true;
    int level = 0;
    int seed = 0;
};

// A started run. There is no destructor, so whoever takes an entry out of the running list must
// wait for the process and close its output exactly once; PlayAll does so for a finished run and
// StopAll for the rest.
struct Child {
    pid_t pid = -1;
    int output = -1;  // the read end of its standard output
    // The index into the jobs and the results. Spawn leaves it at 0 and PlayAll fills it in.
    std::size_t job = 0;
    // Gathers the output across reads, since a pipe may deliver one line in several pieces. It is
    // parsed only after the end of output.
    std::string text;
    std::filesystem::path folder;
};

// Starts one run; false with the reason when it cannot be started.
bool Spawn(const std::string& program, const Job& job, const std::filesystem::path& folder,
           Child& child, std::string& why) {
    int pipe[2];
    // Close-on-exec keeps these ends out of runs started later. If another run held a copy of the
    // write end, this run's end of output would not show until that one had ended too.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        why = "no pipe for a run";
        return false;
    }
    std::vector<std::string> args = {
        "beltbistro", "--balance-run",          "--levels",   std::to_string(job.level),
        "--seed",     std::to_string(job.seed), "--data-dir", folder.string()};
    if (!job.jokers) {
        args.emplace_back("--no-jokers");
    }
    // The pointers refer to the strings in args, so every argument must be added before this point
    // and args must outlive the posix_spawn call. Adding one later could move the strings and
    // leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit close-on-exec, so it is the one write end
    // that survives in the run.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    // Standard input comes from the null device, so a run cannot take input meant for the tool's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, whether or not the start succeeded. While it stayed
    // open, reading the pipe would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // posix_spawn returns its error number instead of setting errno, so the message is made from
    // the returned value.
    if (failed != 0) {
        ::close(pipe[0]);
        why = "cannot start '" + program + "': " + std::generic_category().message(failed);
        return false;
    }
    child = Child{pid, pipe[0], 0, {}, folder};
    return true;
}

// Signals all the runs first and waits afterwards, so they shut down side by side rather than one
// after another. Once it returns they have been waited for, and the throwaway folder can be
// removed without a run still writing into it.
void StopAll(std::vector<Child>& children) {
    for (Child& child : children) {
        ::kill(child.pid, SIGTERM);
    }
    for (Child& child : children) {
        ::waitpid(child.pid, nullptr, 0);
        ::close(child.output);
    }
    children.clear();
}

// Reads a run's line; false when it is not one.
bool ParseRun(const std::string& text, BalanceRun& run) {
    // Room for seven characters and the terminator, matching the width in %7s. The line "run: won
    // 83.2500 s, 41 taps, 2 jokers" fills all four values; the format must stay in step with the
    // one RunBalanceRun prints.
    char outcome[8] = {};
    if (std::sscanf(text.c_str(), "run: %7s %lf s, %d taps, %d jokers", outcome, &run.seconds,
                    &run.taps, &run.jokers) != 4) {
        return false;
    }
    // The scan accepts any word here, so the two valid outcomes are checked separately. The
    // numbers may already be stored in the run when this fails.
    const std::string word = outcome;
    if (word != "won" && word != "lost") {
        return false;
    }
    run.won = word == "won";
    return true;
}

std::string Duration(double seconds) {
    // Rounds before choosing the form, so 59.6 becomes 60 and reads "1 min 00 s" rather than "60
    // s". Likewise 125.4 reads "2 min 05 s", and negative input counts as 0.
    const auto total = static_cast<long long>(std::llround(std::max(0.0, seconds)));
    char text[48];
    if (total >= 60) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", total / 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld s", total);
    }
    return text;
}

// Plays every job, `jobs` at a time; fills `results` (one per job). Returns 0, or the exit code.
int PlayAll(const BalanceOptions& options, const std::vector<Job>& jobs, int levelsToPlay,
            std::vector<BalanceRun>& results, std::ostream& err) {
    // Declared before the list of running children, so every path out of this function can stop
    // them first and let this destructor clear their folders last.
    ThrowawayFolder root;
    if (!root.Make()) {
        err << "balance: no throwaway folder under the temporary folder" << std::endl;
        return 1;
    }
    InterruptGuard interrupts;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    // Sized in advance so each run writes to its own job's slot. The order in which runs finish
    // then has no effect on the table.
    results.assign(jobs.size(), BalanceRun{});
    // Runs still to finish per level and mode, in the order of the jobs.
    std::vector<int> left;
    std::vector<std::size_t> group(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A new group begins wherever the level or mode differs from the job before, so equal ones
        // must be adjacent. Jobs for levels 1, 1, 2, 2 in one mode give left = 2, 2 and group = 0,
        // 0, 1, 1.
        if (i == 0 || jobs[i].level != jobs[i - 1].level || jobs[i].jokers != jobs[i - 1].jokers) {
            left.push_back(0);
        }
        group[i] = left.size() - 1;
        ++left.back();
    }
    // At least one at a time, and no more than there are jobs.
    const std::size_t parallel =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(1, options.jobs)), jobs.size());
    std::vector<Child> running;
    std::size_t next = 0;
    std::size_t done = 0;
    int levelsDone = 0;
    const bool live = options.liveProgress;

    auto progress = [&](bool final) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Scales the average time per finished run by the runs still open: 10 of 40 done after 60
        // s gives 60 / 10 * 30 = 180 s, shown as "about 3 min 00 s left". Before the first run
        // ends there is no average, and the estimate is 0.
        const double rest =
            done > 0 ? elapsed / static_cast<double>(done) * static_cast<double>(jobs.size() - done)
                     : 0.0;
        char line[160];
        // The temporary strings behind c_str() live until the end of this full statement, which is
        // long enough for snprintf. Keeping the pointers in a variable would not be.
        std::snprintf(line, sizeof line, "balance: %d of %d levels, %zu of %zu runs, %s",
                      levelsDone, levelsToPlay, done, jobs.size(),
                      final ? ("done in " + Duration(elapsed)).c_str()
                            : ("about " + Duration(rest) + " left").c_str());
        if (live) {
            // The carriage return goes back to the line's start and the escape sequence clears
            // what a longer earlier line left behind. Only the final line moves on to a new one.
            err << '\r' << line << "\x1b[K" << (final ? "\n" : "") << std::flush;
        } else {
            err << line << '\n' << std::flush;
        }
    };

    while (done < jobs.size()) {
        // Checked before any new run is started, so an interrupt is not followed by further
        // starts.
        if (gInterrupted != 0) {
            StopAll(running);
            err << (live ? "\n" : "") << "balance: interrupted" << std::endl;
            return 130;
        }
        while (running.size() < parallel && next < jobs.size()) {
            Child child;
            std::string why;
            // The job's index makes the name unique within the throwaway folder, so runs going on
            // together do not share data.
            const std::filesystem::path folder = root.Path() / ("run-" + std::to_string(next));
            if (!Spawn(options.program, jobs[next], folder, child, why)) {
                StopAll(running);
                err << "balance: " << why << std::endl;
                return 1;
            }
            // Advances only after a successful start.
            child.job = next++;
            running.push_back(std::move(child));
        }
        // Built in the order of the running list, so an index means the same run in both.
        std::vector<pollfd> polls;
        for (const Child& child : running) {
            polls.push_back({child.output, POLLIN, 0});
        }
        // The timeout bounds how long the loop sleeps, so the interrupt flag and the progress line
        // get their turn even when no run has output.
        if (::poll(polls.data(), polls.size(), 250) < 0 && errno != EINTR) {
            StopAll(running);
            err << "balance: cannot wait for the runs" << std::endl;
            return 1;
        }
        // Goes backwards because a finished run is erased inside the loop. Removing entry i - 1
        // shifts only later entries, which have been handled, so the lower ones still match their
        // poll results.
        for (std::size_t i = polls.size(); i > 0; --i) {
            // A hang-up can arrive with text still in the pipe. Reading on either condition drains
            // that text first, and a later read returns 0.
            if ((polls[i - 1].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Child& child = running[i - 1];
            char buffer[256];
            const ssize_t got = ::read(child.output, buffer, sizeof buffer);
            // Text is not yet the end. The run stays in the list and is polled again until its
            // output closes.
            if (got > 0) {
                child.text.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // The run closed its output: it has ended.
            int status = 0;
            ::waitpid(child.pid, &status, 0);
            ::close(child.output);
            std::error_code ignored;
            std::filesystem::remove_all(child.folder, ignored);
            // Copied out before the erase below, which invalidates the reference to the child. The
            // job itself lives in another list and stays valid.
            const std::size_t index = child.job;
            const Job& job = jobs[index];
            // A run counts only if it exited by itself with code 0 and printed a readable line;
            // the output of a run killed by a signal is not parsed.
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                            ParseRun(child.text, results[index]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i - 1));
            if (!ok) {
                if (gInterrupted != 0) {
                    break;  // the interrupt reached the runs too; the loop's head stops
                }
                StopAll(running);
                err << (live ? "\n" : "") << "balance: the run of level " << job.level << ", seed "
                    << job.seed << (job.jokers ? "" : ", without jokers") << " failed" << std::endl;
                return 1;
            }
            ++done;
            // The counter of a level and mode reaches zero once, at its last run. With 20 seeds,
            // the twentieth finished run adds the 1, whatever order they finish in.
            levelsDone += --left[group[index]] == 0 ? 1 : 0;
        }
        // A terminal's line is rewritten four times a second; a log gets a line every ten.
        const auto now = std::chrono::steady_clock::now();
        // The last finished run prints nothing here, since the final line follows the loop.
        if (done < jobs.size() && now - last >= std::chrono::milliseconds(live ? 250 : 10000)) {
            last = now;
            progress(false);
        }
    }
    progress(true);
    return 0;
}

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered. Testing the stream afterwards catches a failed open,
    // write or flush with one check.
    file.close();
    if (!file) {
        err << "balance: cannot write '" << path << "'" << std::endl;
        return false;
    }
    return true;
}

std::string BalanceSvg(const std::vector<BalanceRow>& rows, int seeds) {
    SvgChart chart;
    chart.title = "Belt Bistro: how hard each level is";
    chart.note = "the autoplay bot, " + std::to_string(seeds) +
                 " seeds a level, each from a fresh progress; shaded: every fifth level; " +
                 "bands: 95 % Wilson intervals";
    chart.columnName = "level";
    SvgPanel wins;
    wins.title = "win rate";
    wins.gridStep = 0.25;
    wins.labelScale = 100.0;
    wins.labelSuffix = " %";
    SvgPanel time;
    time.title = "median time (simulated seconds from the level's start to its end)";
    time.labelSuffix = " s";
    SvgPanel coins;
    coins.title = "coins per minute of play (the reward times the wins, over the minutes played)";
    for (const BalanceRow& row : rows) {
        // The columns come from the first row's mode alone; taking them from every row would list
        // each level twice when both modes were played.
        if (row.jokers == rows.front().jokers) {
            chart.columns.push_back(row.level);  // every mode plays the same levels
        }
    }
    // These maxima run across both modes, so the curves of one panel share an axis that fits the
    // higher of them.
    double longest = 0.0;
    double richest = 0.0;
    for (const bool jokers : {true, false}) {
        SvgCurve win{
            jokers ? "with jokers" : "without jokers", jokers ? "#1f77b4" : "#ff7f0e", {}, {}, {}};
        SvgCurve seconds{win.name, win.colour, {}, {}, {}};
        SvgCurve pay{win.name, win.colour, {}, {}, {}};
        for (const BalanceRow& row : rows) {
            if (row.jokers != jokers) {
                continue;
            }
            win.values.push_back(row.winRate);
            win.low.push_back(row.winLow);
            win.high.push_back(row.winHigh);
            seconds.values.push_back(row.medianSeconds);
            pay.values.push_back(row.coinsPerMinute);
            longest = std::max(longest, row.medianSeconds);
            richest = std::max(richest, row.coinsPerMinute);
        }
        // The three curves are filled together, so one test covers them all. A mode without rows
        // adds no curve.
        if (!win.values.empty()) {
            wins.curves.push_back(std::move(win));
            time.curves.push_back(std::move(seconds));
            coins.curves.push_back(std::move(pay));
        }
    }
    for (int level : chart.columns) {
        if (level % 5 == 0) {
            chart.marked.push_back(level);
        }
    }
    wins.guides = {{0.95, "95 %: levels 1-5 without jokers"},
                   {0.60, "60 %: every level with jokers"},
                   {0.25, "25 %: every level without jokers"}};
    // Round axes: a grid of 4 to 8 lines.
    auto axis = [](SvgPanel& panel, double highest) {
        // Steps grow by 5 while far too fine, then by 2. For a highest value of 130 the step goes
        // 1, 5, 10, 20, where 130 / 20 = 6.5 is no longer above 8, and the axis ends at 7 * 20 =
        // 140. A highest value of 0 keeps a step and an end of 1, so the axis never has zero
        // height.
        double step = 1.0;
        while (highest / step > 8.0) {
            step *= highest / step > 40.0 ? 5.0 : 2.0;
        }
        panel.gridStep = step;
        panel.high = std::max(step, std::ceil(highest / step) * step);
    };
    axis(time, longest);
    axis(coins, richest);
    chart.panels = {wins, time, coins};
    return DrawSvgChart(chart);
}

}  // namespace

// Works out a centre pulled from the plain rate towards one half, and a half width around it. With
// 20 wins in 20 runs they are about 0.919 and 0.081, giving 0.839 to 1. The width stays above zero
// even when every run is won or lost.
void WilsonInterval(int wins, int runs, double& low, double& high) {
    if (runs <= 0) {
        low = 0.0;
        high = 1.0;
        return;
    }
    const double n = runs;
    const double p = static_cast<double>(wins) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
    // The limits keep rounding errors from carrying a bound outside 0 to 1.
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

BalanceRow SummariseLevel(bool jokers, int level, const Level& row,
                          const std::vector<BalanceRun>& runs) {
    BalanceRow summary;
    summary.jokers = jokers;
    summary.level = level;
    summary.customers = CustomersOf(row);
    summary.reward = row.winMoney;
    summary.runs = static_cast<int>(runs.size());
    std::vector<double> seconds;
    std::vector<double> taps;
    std::vector<double> used;
    double minutes = 0.0;
    // RunBalanceRun changes only the joker setting of its options, so the default cap read here is
    // the one the runs were played under. Changing it there alone would make the capped count
    // wrong.
    const double cap = AutoplayOptions{}.levelSeconds;
    for (const BalanceRun& run : runs) {
        summary.wins += run.won ? 1 : 0;
        // Only a lost run can count as capped; a win at or past the cap is still just a win.
        summary.capped += !run.won && run.seconds >= cap ? 1 : 0;
        seconds.push_back(run.seconds);
        taps.push_back(run.taps);
        used.push_back(run.jokers);
        minutes += run.seconds / 60.0;
    }
    summary.winRate = runs.empty() ? 0.0 : static_cast<double>(summary.wins) / summary.runs;
    WilsonInterval(summary.wins, summary.runs, summary.winLow, summary.winHigh);
    summary.medianSeconds = Median(seconds);
    summary.medianTaps = Median(taps);
    summary.medianJokers = Median(used);
    // Lost runs pay nothing but their minutes still count. A reward of 50 with 12 wins over 30
    // minutes in total gives 50 * 12 / 30 = 20 coins a minute; with no time played the result is
    // 0.
    summary.coinsPerMinute =
        minutes > 0.0 ? static_cast<double>(row.winMoney) * summary.wins / minutes : 0.0;
    return summary;
}

PurchasePlan PlanPurchases(const GameAssets& assets, int firstLevel, int lastLevel) {
    PurchasePlan plan;
    double balance = assets.gameData.totalMoney;
    const JokerDataSO* jokers[] = {&assets.backJokerDataSO, &assets.hintJokerDataSO,
                                   &assets.shuffleJokerDataSO, &assets.timeJokerDataSO};
    // Price levels are advanced in this local copy, so the forecast leaves the assets unchanged.
    int priceLevel[4];
    for (int j = 0; j < 4; ++j) {
        priceLevel[j] = jokers[j]->PriceLevel();
    }
    const int rows = static_cast<int>(assets.levelDataSO.Levels.size());
    // The range is clamped to the table, so the row lookup below stays in bounds; a range wholly
    // outside it gives an empty plan.
    for (int level = std::max(1, firstLevel); level <= std::min(lastLevel, rows); ++level) {
        int cheapest = -1;
        int price = 0;
        for (int j = 0; j < 4; ++j) {
            const std::vector<std::int32_t>& prices = jokers[j]->PriceList;
            if (prices.empty()) {
                continue;
            }
            // Past the end of its list a joker keeps its last price, so the price level may go on
            // rising without harm. With three prices, level 5 still reads the third.
            const auto step = static_cast<std::size_t>(
                std::clamp(priceLevel[j], 0, static_cast<int>(prices.size()) - 1));
            // The strict comparison lets the earlier joker in the array win a tie.
            if (cheapest < 0 || prices[step] < price) {
                cheapest = j;
                price = prices[step];
            }
        }
        // At most one purchase a level, paid before that level's reward arrives. A balance of 100,
        // a price of 80 and a reward of 30 leave 20 and then 50, and the 50 is what gets recorded.
        if (cheapest >= 0 && balance >= price) {
            balance -= price;
            ++priceLevel[cheapest];
            plan.purchaseLevels.push_back(level);
            plan.prices.push_back(price);
        }
        balance += Row(assets, level).winMoney;
        plan.balance.push_back(balance);
    }
    return plan;
}

std::string FormatBalanceTable(const std::vector<BalanceRow>& rows, int seeds) {
    std::string text;
    for (std::size_t begin = 0; begin < rows.size();) {
        // Finds the stretch of neighbouring rows with the same mode, which becomes one table. Rows
        // of one mode must therefore be adjacent, or they would be split over several tables.
        std::size_t end = begin;
        while (end < rows.size() && rows[end].jokers == rows[begin].jokers) {
            ++end;
        }
        char line[200];
        std::snprintf(line, sizeof line, "%sbalance: levels %d-%d, seeds 1-%d, %s\n",
                      begin == 0 ? "" : "\n", rows[begin].level, rows[end - 1].level, seeds,
                      ModeName(rows[begin].jokers).c_str());
        text += line;
        text +=
            "level  customers  reward   wins  win rate  95 % (Wilson)   median time  "
            "taps  jokers  coins/min\n";
        for (std::size_t i = begin; i < end; ++i) {
            const BalanceRow& row = rows[i];
            std::snprintf(
                line, sizeof line,
                "%5d  %9d  %6d  %2d/%-2d  %6.1f %%  %5.1f-%5.1f %%  %9.2f s  %4.1f  %6.1f  "
                "%9.1f\n",
                row.level, row.customers, row.reward, row.wins, row.runs, 100.0 * row.winRate,
                100.0 * row.winLow, 100.0 * row.winHigh, row.medianSeconds, row.medianTaps,
                row.medianJokers, row.coinsPerMinute);
            text += line;
        }
        // Where the curve is lowest, overall and within each ten levels (1-10, 11-20, ...):
        // the lower win rate first, the earlier level among equals.
        auto harder = [&rows](std::size_t a, std::size_t b) {
            // Comparing levels on a tie gives a fixed order, so the printed levels do not depend
            // on how the rows were arranged.
            return rows[a].winRate != rows[b].winRate ? rows[a].winRate < rows[b].winRate
                                                      : rows[a].level < rows[b].level;
        };
        std::size_t lowest = begin;
        for (std::size_t i = begin; i < end; ++i) {
            lowest = harder(i, lowest) ? i : lowest;
        }
        std::snprintf(line, sizeof line, "  lowest win rate: level %d, %.1f %%\n",
                      rows[lowest].level, 100.0 * rows[lowest].winRate);
        text += line;
        text += "  the two hardest of each ten levels:";
        // The inner loop moves the index on, block by block. Subtracting 1 first puts level 10
        // with 1-9 and starts the next block at 11; a range of 8 to 13 gives the blocks 8-10 and
        // 11-13.
        for (std::size_t i = begin; i < end;) {
            const int ten = (rows[i].level - 1) / 10;
            std::vector<std::size_t> block;
            for (; i < end && (rows[i].level - 1) / 10 == ten; ++i) {
                block.push_back(i);
            }
            // The label is made before the sort, because it takes the first and last level from
            // the block's ends and sorting rearranges them.
            std::snprintf(line, sizeof line, "%s %d-%d:", ten % 3 == 0 ? "\n   " : ";",
                          rows[block.front()].level, rows[block.back()].level);
            std::stable_sort(block.begin(), block.end(), harder);
            text += line;
            // A block holding a single level lists just that one.
            for (std::size_t k = 0; k < block.size() && k < 2; ++k) {
                std::snprintf(line, sizeof line, "%s %d (%.1f %%)", k == 0 ? "" : ",",
                              rows[block[k]].level, 100.0 * rows[block[k]].winRate);
                text += line;
            }
        }
        text += "\n";
        int capped = 0;
        for (std::size_t i = begin; i < end; ++i) {
            capped += rows[i].capped;
        }
        std::snprintf(line, sizeof line, "  runs stopped at the %.0f s cap of a level: %d\n",
                      AutoplayOptions{}.levelSeconds, capped);
        text += line;
        begin = end;
    }
    return text;
}

std::string FormatPurchasePlan(const PurchasePlan& plan, int firstLevel) {
    // The end of the range follows from the number of balances, so firstLevel must be the level
    // the plan started from. From level 1, 49 balances mean levels 1 to 49.
    const int lastLevel = firstLevel + static_cast<int>(plan.balance.size()) - 1;
    std::string text = "\neconomy: winning levels " + std::to_string(firstLevel) + "-" +
                       std::to_string(lastLevel) +
                       " in order and buying the cheapest joker whenever the balance covers it\n";
    if (plan.purchaseLevels.empty()) {
        // Without a purchase the text ends here, leaving out the gaps and the balances.
        return text + "  no purchase\n";
    }
    text += "  purchases at the start of levels (price):";
    for (std::size_t i = 0; i < plan.purchaseLevels.size(); ++i) {
        text += (i % 10 == 0 ? "\n   " : "") + std::string(" ") +
                std::to_string(plan.purchaseLevels[i]) + " (" + std::to_string(plan.prices[i]) +
                ")";
    }
    text += "\n";
    // A gap needs two purchases to lie between.
    if (plan.purchaseLevels.size() >= 2) {
        int shortest = 1 << 30;
        int longest = 0;
        for (std::size_t i = 1; i < plan.purchaseLevels.size(); ++i) {
            // Gaps are differences of level numbers, so purchases at levels 3, 4 and 9 give 1 and
            // 5.
            const int gap = plan.purchaseLevels[i] - plan.purchaseLevels[i - 1];
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
        }
        text += "  levels between purchases: " + std::to_string(shortest) + " to " +
                std::to_string(longest) + "\n";
    }
    text += "  balance after level:";
    for (std::size_t i = 0; i < plan.balance.size(); ++i) {
        const int level = firstLevel + static_cast<int>(i);
        // Shows the balance at multiples of five and at the last level. For levels 1 to 12 that is
        // 5, 10 and 12.
        if (level % 5 == 0 || i + 1 == plan.balance.size()) {
            char part[48];
            std::snprintf(part, sizeof part, " %d: %.0f", level, plan.balance[i]);
            text += part;
        }
    }
    return text + "\n";
}

// Rates stay fractions from 0 to 1 here, while the printed table shows percentages. The fields are
// numbers and two fixed words without commas, so none needs quoting.
std::string FormatBalanceCsv(const std::vector<BalanceRow>& rows) {
    std::string text =
        "mode,level,customers,reward,runs,wins,capped,win_rate,win_low,win_high,median_seconds,"
        "median_taps,median_jokers,coins_per_minute\n";
    for (const BalanceRow& row : rows) {
        char line[240];
        std::snprintf(line, sizeof line,
                      "%s,%d,%d,%d,%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%.1f,%.1f,%.2f\n",
                      row.jokers ? "jokers" : "no-jokers", row.level, row.customers, row.reward,
                      row.runs, row.wins, row.capped, row.winRate, row.winLow, row.winHigh,
                      row.medianSeconds, row.medianTaps, row.medianJokers, row.coinsPerMinute);
        text += line;
    }
    return text;
}

std::string ResolveBalanceRange(const GameAssets& assets, BalanceOptions& options) {
    const int rows = static_cast<int>(assets.levelDataSO.Levels.size());
    // Writes the resolved range back into the options. A table of 50 rows gives 49 as the last
    // level, and a table of one row gives 1.
    if (options.lastLevel == 0) {
        options.firstLevel = std::max(1, options.firstLevel);
        options.lastLevel = std::max(1, rows - 1);
    }
    // Also catches an empty table: the last level then resolves to 1, which is above its 0 rows.
    if (options.firstLevel < 1 || options.lastLevel < options.firstLevel ||
        options.lastLevel > rows) {
        return "--levels " + std::to_string(options.firstLevel) + "-" +
               std::to_string(options.lastLevel) + " lies beyond the level table's " +
               std::to_string(rows) + " levels";
    }
    return {};
}

int RunBalance(const GameAssets& assets, const BalanceOptions& options, std::ostream& out,
               std::ostream& err) {
    // Plotting replaces the chosen mode with both, jokers first, so the table and the CSV then
    // cover both modes as well.
    std::vector<bool> modes = {options.jokers};
    if (options.plot) {
        modes = {true, false};
    }
    std::vector<Job> jobs;
    // Seeds vary fastest, then levels, then modes, which keeps the runs of one level and mode
    // adjacent. With 20 seeds from level 1, level 3 begins at index 40.
    for (const bool jokers : modes) {
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            for (int seed = 1; seed <= options.seeds; ++seed) {
                jobs.push_back({jokers, level, seed});
            }
        }
    }
    // The options are constant, so the number of parallel runs is settled in a copy. sysconf may
    // return -1, and the maximum turns that into one run at a time.
    BalanceOptions play = options;
    if (play.jobs <= 0) {
        play.jobs = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    }
    std::vector<BalanceRun> results;
    // A level counts once per mode, matching how PlayAll counts finished groups.
    const int levels =
        (options.lastLevel - options.firstLevel + 1) * static_cast<int>(modes.size());
    // On a failure or an interrupt the function leaves before any table or file is written.
    if (const int code = PlayAll(play, jobs, levels, results, err); code != 0) {
        return code;
    }

    std::vector<BalanceRow> rows;
    // Each step covers the runs of one level and mode, so the first job of the slice names both
    // for the whole row.
    for (std::size_t i = 0; i < jobs.size(); i += static_cast<std::size_t>(options.seeds)) {
        const std::vector<BalanceRun> runs(
            results.begin() + static_cast<std::ptrdiff_t>(i),
            results.begin() + static_cast<std::ptrdiff_t>(i) + options.seeds);
        rows.push_back(
            SummariseLevel(jobs[i].jokers, jobs[i].level, Row(assets, jobs[i].level), runs));
    }
    // Printed before the files are written, so the results remain visible when a file cannot be
    // written.
    out << FormatBalanceTable(rows, options.seeds)
        << FormatPurchasePlan(PlanPurchases(assets, options.firstLevel, options.lastLevel),
                              options.firstLevel)
        << std::flush;
    if (options.csv && !WriteFile(*options.csv, FormatBalanceCsv(rows), err)) {
        return 1;
    }
    if (options.plot && !WriteFile(*options.plot, BalanceSvg(rows, options.seeds), err)) {
        return 1;
    }
    return 0;
}

int RunBalanceRun(GameAssets& assets, int level, bool jokers, std::ostream& out) {
    // Set before the scene is loaded, so the scene starts with this level as the current one.
    assets.gameData.levelCount = level;
    LevelEnd end;
    {
        // The inner scope ends the session and then the engine before the result is printed; the
        // outcome is copied out first. The session is declared after the engine it uses, so it is
        // destroyed before it.
        engine::Engine engine;
        engine.SetBuildList(GameBuildList(assets));
        engine.LoadSceneNow(0);
        // A stream without a buffer is in a failed state, so whatever is written to it is dropped.
        std::ostream lines(nullptr);  // the session's own lines are not wanted here
        AutoplayOptions autoplay;
        autoplay.jokers = jokers;
        AutoplaySession session(engine, assets, autoplay, lines);
        // The work happens in the condition: each Step advances the game by one fixed frame, until
        // a level has ended or Step returns false.
        while (session.LevelsEnded() == 0 && session.Step(kHeadlessFrameDt)) {
        }
        end = session.LastEnd();
    }
    char line[128];
    // ParseRun reads this exact shape in the parent process, so a change to the wording or the
    // order has to be made in both.
    std::snprintf(line, sizeof line, "run: %s %.4f s, %d taps, %d jokers", end.won ? "won" : "lost",
                  end.seconds, end.taps, end.jokers);
    out << line << std::endl;
    return 0;
}
