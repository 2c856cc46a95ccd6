/*
 * Tests the services that stand apart from the engine: text files on disk, the log and random
 * numbers. Storage tests work in a folder of their own, made before and removed after each test,
 * and check both the result of a call and what is left in that folder. The log's sink and
 * verbosity, the storage path and the shared random generator belong to the whole process, so
 * tests that change a log or path setting put it back, and tests that need repeatable draws seed
 * first.
 */
#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;
using engine::Random;
using engine::Storage;
using engine::SystemRandom;

class StorageTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart. Clearing first matters because a
    // process id can come round again after a run that ended early.
    StorageTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("beltbistro-platform-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~StorageTest() override {
        // The overload with an error code keeps a failed cleanup from throwing a filesystem error
        // out of the destructor, which would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    // Names come in no particular order, so a check on more than one name sorts or counts them.
    // Subfolders and links are listed but not entered.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

TEST_F(StorageTest, WriteAllTextReplacesTheContentAndLeavesNoTemporaryFile) {
    const std::string path = File("GameData.txt");
    // The texts get shorter, so a write that failed to cut off the old content would leave a tail
    // behind.
    const std::string texts[] = {R"({"totalMoney":120,"levelCount":3})", "{}", ""};
    for (const std::string& text : texts) {
        ASSERT_TRUE(Storage::WriteAllText(path, text));
        std::string read = "stale";
        ASSERT_TRUE(Storage::ReadAllText(path, read));
        EXPECT_EQ(read, text);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"GameData.txt"}));
    }
    EXPECT_TRUE(Storage::Exists(path));
}

TEST_F(StorageTest, AFailedWriteLeavesNothingBehind) {
    EXPECT_FALSE(Storage::WriteAllText(File("missing/GameData.txt"), "{}"));
    EXPECT_TRUE(Listing().empty());

    // The rename over a folder fails after the temporary file was written.
    fs::create_directory(folder / "GameData.txt");
    EXPECT_FALSE(Storage::WriteAllText(File("GameData.txt"), "{}"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"GameData.txt"}));
    EXPECT_TRUE(fs::is_directory(folder / "GameData.txt"));
}

TEST_F(StorageTest, ReadingAMissingFileFailsAndLeavesTheTextEmpty) {
    std::string text = "stale";
    EXPECT_FALSE(Storage::ReadAllText(File("GameData.txt"), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(Storage::Exists(File("GameData.txt")));
}

TEST_F(StorageTest, ReadingTakesOnlyRegularFilesUpToTheLimitAndNeverBlocks) {
    using R = Storage::ReadResult;
    // The limit passed below is 100 bytes and is inclusive: 100 is accepted, 101 is too large.
    ASSERT_TRUE(Storage::WriteAllText(File("full.txt"), std::string(100, 'x')));
    ASSERT_TRUE(Storage::WriteAllText(File("over.txt"), std::string(101, 'x')));
    fs::create_directory(folder / "folder.txt");
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo(File("pipe.txt").c_str(), 0600), 0);
    // Links are followed before the kind of file is judged: this one leads to a device and is
    // refused, the next leads to a regular file and is read.
    fs::create_symlink("/dev/zero", folder / "endless.txt");
    fs::create_symlink(folder / "full.txt", folder / "link.txt");
    const struct {
        const char* name;
        R result;
    } cases[] = {{"missing.txt", R::Missing},   {"full.txt", R::Ok},
                 {"link.txt", R::Ok},           {"over.txt", R::TooLarge},
                 {"folder.txt", R::NotRegular}, {"pipe.txt", R::NotRegular},
                 {"endless.txt", R::NotRegular}};
    for (const auto& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(Storage::ReadFile(File(c.name), text, 100), c.result) << c.name;
        EXPECT_EQ(text, c.result == R::Ok ? std::string(100, 'x') : "") << c.name;
    }
}

TEST_F(StorageTest, ALinkPlantedUnderTheTemporaryNameIsNeverWrittenThrough) {
    const fs::path outside = folder / "outside.txt";
    Storage::WriteAllText(outside.string(), "precious");
    const std::string path = File("GameData.txt");
    // A write that opened this temporary name and followed the link would replace the content of
    // outside.txt.
    fs::create_symlink(outside, path + ".tmp" + std::to_string(::getpid()));

    ASSERT_TRUE(Storage::WriteAllText(path, "{}"));
    std::string text;
    ASSERT_TRUE(Storage::ReadAllText(outside.string(), text));
    EXPECT_EQ(text, "precious");
    ASSERT_TRUE(Storage::ReadAllText(path, text));
    EXPECT_EQ(text, "{}");
    EXPECT_TRUE(fs::is_symlink(path + ".tmp" + std::to_string(::getpid())));
    EXPECT_EQ(Listing().size(), 3u) << "the fresh temporary under another name is gone";
}

TEST_F(StorageTest, StaleTemporariesAreRemovedAndNothingElse) {
    // The path is shared by the process; the checks below are EXPECTs, which do not return early,
    // so the last line restores it even when one fails.
    const std::string previous = Storage::PersistentDataPath();
    Storage::SetPersistentDataPath(folder.string());
    const fs::path outside = folder / "kept" / "target.txt";
    fs::create_directory(folder / "kept");
    Storage::WriteAllText(outside.string(), "precious");
    // Both forms count as temporaries: digits after .tmp, or two groups of digits with a dot
    // between.
    for (const char* name : {"GameData.txt.tmp123", "HintJokerDataSO.txt.tmp4.2"}) {
        Storage::WriteAllText(File(name), "left by a dead process");
    }
    // For a link, the link itself is removed and its target stays.
    fs::create_symlink(outside, folder / "BackJokerDataSO.txt.tmp77");
    // Near misses that must stay: no name before .tmp, no number, letters, an empty or third
    // group, or trailing text.
    const std::vector<std::string> kept = {"GameData.txt", ".tmp1",          "notes.tmp",
                                           "x.tmpabc",     "x.tmp12.",       "x.tmp1.2.3",
                                           "x.tmp12x",     "beltbistro.lock"};
    for (const std::string& name : kept) {
        Storage::WriteAllText(File(name), "mine");
    }

    EXPECT_EQ(Storage::RemoveStaleTemporaries(), 3);
    std::vector<std::string> left = Listing();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("kept");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    std::string text;
    EXPECT_TRUE(Storage::ReadAllText(outside.string(), text));
    EXPECT_EQ(text, "precious");
    Storage::SetPersistentDataPath(previous);
}

TEST(LogTest, ASinkCapturesMessagesWithTheirLevel) {
    std::vector<std::pair<engine::LogLevel, std::string>> captured;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        captured.emplace_back(level, std::string(text));
    });
    engine::Log::Info("loaded");
    engine::Log::Warning("There is something wrong about pool! ");
    // Removed before the ASSERT, which returns on failure: the sink refers to a local vector.
    engine::Log::SetSink({});
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0], std::make_pair(engine::LogLevel::Info, std::string("loaded")));
    EXPECT_EQ(captured[1], std::make_pair(engine::LogLevel::Warning,
                                          std::string("There is something wrong about pool! ")));
}

// Without a sink: warnings always reach stderr, information messages only when verbose.
TEST(LogTest, StandardErrorGetsInformationOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        engine::Log::SetVerbose(verbose);
        testing::internal::CaptureStderr();
        engine::Log::Info("win");
        engine::Log::Warning("a save file was set aside");
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed,
                  std::string(verbose ? "win\n" : "") + "warning: a save file was set aside\n");
    }
    engine::Log::SetVerbose(false);
}

TEST(RandomTest, IntegerRangeStaysInItsHalfOpenInterval) {
    struct Bounds {
        int a, b;
    };
    // The last span is 2^32 - 1, too wide for an int, so computing b - a in int would overflow.
    const Bounds cases[] = {{0, 1}, {1, 17}, {-5, 5}, {0, 3}, {INT_MIN, INT_MAX}};
    Random::Seed(1);
    for (const Bounds& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.a, c.b);
            ASSERT_GE(value, c.a) << c.a << ".." << c.b;
            ASSERT_LT(value, c.b) << c.a << ".." << c.b;
            seen.insert(value);
        }
        // Spans of up to 16 values get 2000 draws, ample to hit each one; the widest such case,
        // {1, 17}, has exactly 16.
        if (static_cast<long long>(c.b) - c.a <= 16) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.b) - c.a)
                << "every value of " << c.a << ".." << c.b << " comes up";
        }
    }
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-1, INT_MIN), -1);
}

TEST(RandomTest, FloatRangeStaysBetweenItsBoundsInEitherOrder) {
    for (int i = 0; i < 1000; ++i) {
        const float up = Random::Range(-1.0f, 2.0f);
        const float down = Random::Range(2.0f, -1.0f);
        ASSERT_GE(up, -1.0f);
        ASSERT_LE(up, 2.0f);
        ASSERT_GE(down, -1.0f);
        ASSERT_LE(down, 2.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

// Mixes integer and float draws, so the comparison covers both overloads of Range; a count of 20
// gives 40 numbers.
std::vector<int> Draws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(0, 1000000));
        draws.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f)));
    }
    return draws;
}

std::vector<int> Draws(SystemRandom& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.Next(0, 1000000));
    }
    return draws;
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDraws) {
    Random::Seed(42);
    const std::vector<int> first = Draws(20);
    Random::Seed(42);
    EXPECT_EQ(Draws(20), first);
    Random::Seed(43);
    EXPECT_NE(Draws(20), first);
}

TEST(RandomTest, GeneratorObjectsDifferButFollowTheSharedSeed) {
    // Seeding comes before construction, because a default generator takes its seed from the
    // shared one as it is built. The first object takes the first seed and the second the next.
    Random::Seed(7);
    SystemRandom a;
    SystemRandom b;
    const std::vector<int> fromA = Draws(a, 20);
    EXPECT_NE(Draws(b, 20), fromA) << "each default generator gets a seed of its own";

    Random::Seed(7);
    // Built first after reseeding, so it repeats the first generator and not the second.
    SystemRandom again;
    EXPECT_EQ(Draws(again, 20), fromA) << "default seeds come from the shared generator";

    for (int i = 0; i < 200; ++i) {
        const int value = again.Next(4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
    }
    EXPECT_EQ(again.Next(9, 2), 9);
}

}  // namespace
