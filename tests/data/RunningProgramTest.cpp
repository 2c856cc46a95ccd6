// The program itself on one data folder: a second copy is turned away while the first runs, and a
// copy killed at random moments while it plays never leaves a broken file or lost progress.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "support/TestSupport.h"

namespace {

#ifdef BELTBISTRO_PROGRAM
constexpr const char* kProgram = BELTBISTRO_PROGRAM;
#else
constexpr const char* kProgram = nullptr;
#endif

class RunningProgramTest : public ::testing::Test {
protected:
    RunningProgramTest() { std::filesystem::create_directories(output_); }
    ~RunningProgramTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(output_, ignored);
    }

    void SetUp() override {
        if (kProgram == nullptr) {
            GTEST_SKIP() << "the program is not built";
        }
    }

    // Starts the program on the scratch folder with `options`; its output goes to "out.txt" and
    // "err.txt" beside the folder's files.
    pid_t Start(std::vector<std::string> options) const {
        options.insert(options.begin(), kProgram);
        options.push_back("--data-dir");
        options.push_back(folder.Path().string());
        const std::string out = output_ + "/out.txt";
        const std::string err = output_ + "/err.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            std::vector<char*> argv;
            for (std::string& option : options) {
                argv.push_back(option.data());
            }
            argv.push_back(nullptr);
            ::execv(kProgram, argv.data());
            ::_exit(127);
        }
        return child;
    }

    static int ExitCode(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Errors() const { return ReadText(output_ + "/err.txt"); }
    // What the last run printed; each autoplay line is flushed as it is printed, so a kill keeps
    // every line of a level that ended.
    std::string Printed() const { return ReadText(output_ + "/out.txt"); }

    // Every file the game reads at start loads without a fault; the level they give.
    int CheckedLevel() const {
        WarningLog log;
        GameAssets fresh;
        fresh.gameData.levelCount = -1;
        AllSaveManager::Load(fresh.gameData);
        for (const std::string& warning : log.warnings) {
            ADD_FAILURE() << warning;
        }
        for (const std::string& name : folder.FileNames()) {
            EXPECT_EQ(name.find(".bad"), std::string::npos) << name;
        }
        return fresh.gameData.levelCount;
    }

    ScratchFolder folder;
    // Beside the data folder, not in it: what is inside belongs to the game.
    const std::string output_ = folder.Path().string() + "-output";
};

TEST_F(RunningProgramTest, ASecondCopyIsTurnedAwayUntilTheFirstHasDiedEvenByAKill) {
    const pid_t first = Start({"--headless", "--seconds", "100000"});
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(folder.File("GameData.txt"));
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(folder.File("GameData.txt"))) << "the first copy runs";

    EXPECT_EQ(ExitCode(Start({"--headless", "--seconds", "1"})), 1);
    EXPECT_EQ(Errors(),
              "beltbistro: another Belt Bistro is using " + folder.Path().string() + "\n");

    ::kill(first, SIGKILL);
    ExitCode(first);
    EXPECT_EQ(ExitCode(Start({"--headless", "--seconds", "1"})), 0) << Errors();
}

TEST_F(RunningProgramTest, KillsAtRandomMomentsOfPlayNeverBreakAFileOrSetTheLevelBack) {
    GameAssets content;
    ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, content));
    const auto rows = static_cast<int>(content.levelDataSO.Levels.size());
    std::mt19937 random(12);
    std::uniform_int_distribution<int> lifetime(20, 300);  // ms, start-up included
    int level = 1;
    constexpr int kKills = 50;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t game =
            Start({"--headless", "--autoplay", "--levels", "1000", "--seed", std::to_string(kill)});
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(random)));
        ::kill(game, SIGKILL);
        ASSERT_EQ(ExitCode(game), 128 + SIGKILL) << "still playing when killed: " << Errors();
        if (!std::filesystem::exists(folder.File("GameData.txt"))) {
            continue;  // killed before its first save
        }
        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        const int saved = CheckedLevel();
        // Past the last level the advance draws one at random: the one way back, and a run may
        // climb to the last level and past it before the kill comes, so only a run that printed
        // the last level's win may go back.
        const bool passedTheLast =
            Printed().find("level " + std::to_string(rows) + ": won") != std::string::npos;
        if (!passedTheLast) {
            EXPECT_GE(saved, level) << Printed();
        }
        level = saved;
    }

    // A run that ends by itself clears what the kills left behind.
    EXPECT_EQ(ExitCode(Start({"--headless", "--seconds", "1"})), 0) << Errors();
    for (const std::string& name : folder.FileNames()) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

}  // namespace
