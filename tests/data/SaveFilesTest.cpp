/*
 * Checks the text the save code leaves on disk and the values it reads back, down to broken,
 * oversized and non-regular files. A shared fixture gives every test an empty folder, a warning
 * log and assets with known values. Tests then go one of two ways: they save from memory and
 * compare the file's exact text, or they write a file by hand, load it and compare the assets. The
 * number of collected warnings is part of the result, so a test that triggers an extra warning
 * fails even if its values are right. Frame and failure behaviour is checked by changing files or
 * the data path between calls.
 */
#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "data/JsonText.h"
#include "data/SaveManager.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace {

using Prices = std::vector<std::int32_t>;

// In the order a full save writes them: AFailedWriteWarnsOnceUntilAWriteSucceedsAgain matches
// warning i against entry i, so sorting this list would break it.
const char* const kJokerFiles[] = {"HintJokerDataSO.txt", "BackJokerDataSO.txt",
                                   "TimeJokerDataSO.txt", "ShuffleJokerDataSO.txt"};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A run's assets with distinct values on every joker, and an empty data folder.
class SaveFilesTest : public ::testing::Test {
protected:
    // Every count and price differs between the jokers, so a file filled from the wrong joker
    // shows up in the compared text. The levels 0 and 1 are both valid indexes into the two-price
    // lists.
    SaveFilesTest() {
        assets.gameData.totalMoney = 250.0f;
        assets.gameData.levelCount = 4;
        SetJoker(assets.backJokerDataSO, 1, 0, {100, 150});
        SetJoker(assets.hintJokerDataSO, 2, 1, {200, 250});
        SetJoker(assets.shuffleJokerDataSO, 3, 0, {300, 350});
        SetJoker(assets.timeJokerDataSO, 4, 1, {400, 450});
    }

    // The list goes in before the level because SetPriceLevel is guarded by the list's length.
    // With the order reversed, the level would be judged against the prices the joker held before.
    static void SetJoker(JokerDataSO& joker, int count, int level, const Prices& prices) {
        joker.PriceList = prices;
        joker.SetJokerCount(count);
        joker.SetPriceLevel(level);
    }

    // Reads the raw text rather than going through a load, so key order, spacing and number format
    // can be compared character by character.
    std::string SavedText(const std::string& fileName) const {
        return ReadText(folder.File(fileName));
    }

    // Looks for ".tmp" anywhere in the name, so a temporary file with something after that part is
    // found too.
    bool AnyTemporaryLeft() const {
        const auto names = folder.FileNames();
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& name) { return Contains(name, ".tmp"); });
    }

    // Declared first, so it is built before the log and the assets and destroyed after them. Saves
    // take no path from the tests, yet their files land here.
    ScratchFolder folder;
    WarningLog log;
    GameAssets assets;
};

// ---- Writing ----

TEST_F(SaveFilesTest, JokerIsWrittenAsOneCompactObjectInFieldOrder) {
    // This joker is not one of the fixture's assets: the file name comes from the second argument
    // alone, with ".txt" added by the save.
    JokerDataSO joker;
    SetJoker(joker, 3, 1, {100, 200, 300});
    SaveManager::SaveData(joker, "HintJokerDataSO");
    EXPECT_EQ(SavedText("HintJokerDataSO.txt"),
              R"({"jokerCount":3,"priceLevel":1,"PriceList":[100,200,300]})");
}

// The nearest float to 125.4 is about 125.400002, so widening it to double before printing would
// give a long tail of digits. The expected text is the shortest one that reads back as the same
// float. The references to other assets are written as their names, not their contents.
TEST_F(SaveFilesTest, GameDataIsWrittenInFieldOrderWithTheShortestMoneyText) {
    assets.gameData.totalMoney = 125.4f;
    assets.gameData.levelCount = 3;
    SaveManager::SaveData(assets.gameData);
    EXPECT_EQ(SavedText("GameData.txt"),
              R"({"totalMoney":125.4,"levelCount":3,"AllJokerButtonSO":{)"
              R"("BackJokerDataSO":{"asset":"BackJokerDataSO"},)"
              R"("HintJokerDataSO":{"asset":"HintJokerDataSO"},)"
              R"("ShuffleJokerDataSO":{"asset":"ShuffleJokerDataSO"},)"
              R"("TimeJokerDataSO":{"asset":"TimeJokerDataSO"}},"AllSo":{)"
              R"("AISO":{"asset":"AISO"},"BaggageSO":{"asset":"BaggageSO"},)"
              R"("LevelDataSO":{"asset":"LevelDataSO"},"ParticleSO":{"asset":"ParticleSO"}}})");
}

struct MoneyCase {
    float money;
    const char* text;
};

// GoogleTest finds this through the argument's namespace and prints the text in failure messages
// instead of the struct's raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* out) {
    *out << c.text;
}

class MoneyTextTest : public SaveFilesTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTextTest, MoneyIsWrittenShortAndReadsBackExactly) {
    const MoneyCase& c = GetParam();
    assets.gameData.totalMoney = c.money;
    SaveManager::SaveData(assets.gameData);
    // The key that follows is matched along with the number, so extra digits such as 125.40000
    // would not pass as 125.4.
    EXPECT_TRUE(Contains(SavedText("GameData.txt"),
                         std::string("{\"totalMoney\":") + c.text + ",\"levelCount\":"))
        << SavedText("GameData.txt");

    // No case uses -7, so a load that left the money untouched could not pass.
    assets.gameData.totalMoney = -7.0f;
    SaveManager::LoadData(assets.gameData);
    EXPECT_EQ(assets.gameData.totalMoney, c.money);
}

// Whole amounts keep one decimal, as in "0.0". One third needs eight digits to be told from its
// neighbouring floats. 16777217 is 2^24 + 1, which a float cannot hold, so the value under test is
// already 16777216 before anything is saved.
INSTANTIATE_TEST_SUITE_P(Table, MoneyTextTest,
                         ::testing::Values(MoneyCase{125.4f, "125.4"}, MoneyCase{0.1f, "0.1"},
                                           MoneyCase{0.0f, "0.0"}, MoneyCase{10000.0f, "10000.0"},
                                           MoneyCase{1.0f / 3.0f, "0.33333334"},
                                           MoneyCase{16777217.0f, "16777216.0"},
                                           MoneyCase{-2.5f, "-2.5"}));

class MoneyRoundTripTest : public SaveFilesTest, public ::testing::WithParamInterface<float> {};

// Whatever balance the game holds, the next start must find the same one, to the bit.
TEST_P(MoneyRoundTripTest, EveryFiniteBalanceReadsBackBitForBit) {
    const float money = GetParam();
    assets.gameData.totalMoney = money;
    SaveManager::SaveData(assets.gameData);

    GameAssets next;
    // Differs from every value in the table, so a load that skipped the member is caught even for
    // a balance of zero.
    next.gameData.totalMoney = 42.0f;
    SaveManager::LoadData(next.gameData);
    // Comparing the bits tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(next.gameData.totalMoney),
              std::bit_cast<std::uint32_t>(money))
        << SavedText("GameData.txt");
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
}

// Covers both zeros, the smallest subnormal (1e-45f rounds to it), the largest subnormal just
// below FLT_MIN, and the two ends of the finite range, where a printer or parser that goes through
// too few digits or flushes to zero would lose bits.
INSTANTIATE_TEST_SUITE_P(Table, MoneyRoundTripTest,
                         ::testing::Values(0.0f, -0.0f, 1e-45f, -1e-45f, 3e-39f, FLT_MIN,
                                           std::nextafter(FLT_MIN, 0.0f), FLT_MAX, -FLT_MAX,
                                           std::nextafter(FLT_MAX, 0.0f), 1.0f, 0.1f, 125.4f,
                                           99999.99f, 16777217.0f, -2.5f, 1e30f));

TEST_F(SaveFilesTest, AFailedWriteWarnsOnceUntilAWriteSucceedsAgain) {
    const std::string missing = folder.File("not-yet");
    // The folder is named but not created, so every write into it fails until create_directory
    // below.
    engine::Storage::SetPersistentDataPath(missing);

    AllSaveManager::Save(assets.gameData);
    // Four jokers plus the game data. The warnings must come in saving order, since the loop below
    // checks them by index.
    ASSERT_EQ(log.warnings.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Contains(log.warnings[i], kJokerFiles[i])) << log.warnings[i];
    }
    EXPECT_TRUE(Contains(log.warnings[4], "GameData.txt")) << "the balance is written last";
    // The same five writes fail again without a word: a file that has already been reported stays
    // quiet while it keeps failing.
    AllSaveManager::Save(assets.gameData);
    EXPECT_EQ(log.warnings.size(), 5u);

    // With the folder in place the third save succeeds, which also makes each file ready to warn
    // again.
    std::filesystem::create_directory(missing);
    AllSaveManager::Save(assets.gameData);
    EXPECT_EQ(log.warnings.size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(missing + "/GameData.txt"));

    // Removing the folder makes the next write fail once more. Only the game data is saved this
    // time, so exactly one warning is added, the sixth.
    std::filesystem::remove_all(missing);
    SaveManager::SaveData(assets.gameData);
    ASSERT_EQ(log.warnings.size(), 6u);
    EXPECT_TRUE(Contains(log.warnings[5], "GameData.txt"));
}

TEST_F(SaveFilesTest, AFileAlreadyHoldingTheTextIsLeftAloneAndAnyOtherIsRewritten) {
    AllSaveManager::Save(assets.gameData);
    const std::string path = folder.File("GameData.txt");
    // A write that renames a new file over the old one changes the inode number: both files exist
    // until the rename, so they cannot share one. An equal number therefore means the file was not
    // replaced.
    const auto inode = [&path] {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    // Only differences of this counter are compared, since its absolute value depends on what was
    // written earlier.
    const std::uint64_t changes = engine::Storage::CompletedChanges();
    AllSaveManager::Save(assets.gameData);
    EXPECT_EQ(inode(), before) << "the same text: no new file renamed over it";
    EXPECT_EQ(engine::Storage::CompletedChanges(), changes) << "nothing for a mirror to copy";

    // Edited by someone else, to another size, and in place to the same size (its time set back
    // a second, as a restore from a copy would: a file's clock may not tick between two writes).
    std::string sameSize = SavedText("GameData.txt");
    // Both strings are 15 characters long, so the file keeps its size and a check of the size
    // alone would miss the edit.
    sameSize.replace(sameSize.find("\"levelCount\":4,"), 15, "\"levelCount\":5,");
    // Each pass ends with the save putting the original text back, so the second edit also starts
    // from a file the save code wrote itself.
    for (const std::string& edited : {std::string(R"({"levelCount":99})"), sameSize}) {
        WriteText(path, edited);
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) - std::chrono::seconds(1));
        AllSaveManager::Save(assets.gameData);
        EXPECT_TRUE(Contains(SavedText("GameData.txt"), "\"levelCount\":4,")) << edited;
    }

    // Only the balance differs, so the four joker files must be left alone and the counter must
    // rise by one, not five.
    assets.gameData.totalMoney = 7.0f;
    const std::uint64_t beforeMoney = engine::Storage::CompletedChanges();
    AllSaveManager::Save(assets.gameData);
    EXPECT_TRUE(Contains(SavedText("GameData.txt"), "\"totalMoney\":7.0,"));
    EXPECT_EQ(engine::Storage::CompletedChanges(), beforeMoney + 1) << "one file changed";
    EXPECT_FALSE(AnyTemporaryLeft());
}

// A file's text is made again only when a value it shows changed: whatever the changes between
// two saves, each save leaves exactly the text of the values of that moment.
TEST_F(SaveFilesTest, EachSaveWritesTheValuesOfThatMomentHoweverTheyChangedSinceTheLast) {
    struct Balance {
        float money;
        const char* text;
    };
    // 0.0 and -0.0 compare equal but are written differently, so deciding by == whether the money
    // changed would leave the old text in the file.
    const Balance balances[] = {{0.0f, "0.0"}, {-0.0f, "-0.0"}, {125.4f, "125.4"}, {7.0f, "7.0"}};
    // The standard fixes the sequence mt19937 gives for a seed, so a failing round fails again
    // with the same steps.
    std::mt19937 random(13);
    // Few small values, so the same ones come back often, in other places of the text too.
    const auto pick = [&random](int below) { return static_cast<int>(random() % below); };
    JokerDataSO& joker = assets.hintJokerDataSO;
    // Kept across rounds because most rounds leave the money alone, and its expected text must
    // still be known then.
    const Balance* balance = &balances[0];
    assets.gameData.totalMoney = balance->money;
    for (int round = 0; round < 300; ++round) {
        switch (pick(4)) {
            case 0:  // a list that grows, shrinks, empties or changes one price
                joker.PriceList.resize(static_cast<std::size_t>(pick(4)));
                if (!joker.PriceList.empty()) {
                    // The remainder brings the pick into the list's range: with two prices, picks
                    // 0 to 3 land on 0, 1, 0, 1. The empty list is excluded above, as a remainder
                    // by zero is undefined.
                    joker.PriceList[static_cast<std::size_t>(pick(4)) % joker.PriceList.size()] =
                        pick(3);
                }
                break;
            case 1:
                joker.SetJokerCount(pick(3));
                break;
            case 2:
                joker.SetPriceLevel(pick(3));
                break;
            default:
                balance = &balances[pick(4)];
                assets.gameData.totalMoney = balance->money;
                assets.gameData.levelCount = pick(3);
                break;
        }
        AllSaveManager::Save(assets.gameData);
        // ordered_json keeps the members in the order given here, while the plain json type would
        // sort them and put "PriceList" first. The values come from the getters, so a level the
        // setter's guard turned down is expected as it stands in the joker, not as it was picked.
        const nlohmann::ordered_json plain = {{"jokerCount", joker.JokerCount()},
                                              {"priceLevel", joker.PriceLevel()},
                                              {"PriceList", joker.PriceList}};
        // ASSERT rather than EXPECT: the first wrong round ends the test and is named, instead of
        // being buried under the rounds after it.
        ASSERT_EQ(SavedText("HintJokerDataSO.txt"), plain.dump()) << "round " << round;
        ASSERT_TRUE(Contains(SavedText("GameData.txt"),
                             std::string("{\"totalMoney\":") + balance->text + ",\"levelCount\":" +
                                 std::to_string(assets.gameData.levelCount) + ","))
            << "round " << round << ": " << SavedText("GameData.txt");
    }
}

// Runs `work` from inside one engine frame, as the periodic save runs.
void InOneFrame(std::function<void()> work) {
    struct Hook : engine::Behaviour {
        std::function<void()> work;
        void Update() override { work(); }
    };
    // The variable may share its name with the namespace: a name in front of :: is looked up among
    // namespaces and types only, so engine::CreateObject on the next line still works. The engine
    // lives for this call alone, and whatever follows runs outside any of its frames.
    engine::Engine engine;
    engine::CreateObject("hook").AddComponent<Hook>().work = std::move(work);
    // This single step is what calls the hook's Update, and so all of the work happens within one
    // frame.
    engine.Step(1.0f / 60.0f);
}

// Within a frame, a repeated save with unchanged values skips the look at the disk. A changed
// value, a load or the end of the frame brings the look back, and the steps below go through these
// in turn.
TEST_F(SaveFilesTest, ASaveRepeatedInOneFrameTrustsThatFramesCheckYetWritesEveryChange) {
    AllSaveManager::Save(assets.gameData);
    const std::string path = folder.File("GameData.txt");
    const std::string edit = R"({"levelCount":99})";
    // The expectations sit inside the hook. If Update were not called, none of them would run and
    // the test would pass without checking anything, hence the flag.
    bool ran = false;
    InOneFrame([&] {
        ran = true;
        AllSaveManager::Save(assets.gameData);  // the frame's first save looks at the disk
        // Changed behind the game's back after this frame's first check, so the save below is
        // expected not to notice.
        WriteText(path, edit);
        AllSaveManager::Save(assets.gameData);
        EXPECT_EQ(SavedText("GameData.txt"), edit) << "the same texts again: nothing looked at";

        // Now the text itself differs from the last one saved, so it is written although the frame
        // has already made its check.
        assets.gameData.levelCount = 5;
        AllSaveManager::Save(assets.gameData);
        EXPECT_TRUE(Contains(SavedText("GameData.txt"), "\"levelCount\":5,")) << "a change";

        // A load sets the broken file aside: the next save of the frame writes it again.
        WriteText(path, "not a save");
        AllSaveManager::Load(assets.gameData);
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
        // The joker's values have not changed since the frame's first save, so this edit is
        // overwritten only because the load in between made the save look at the disk again.
        WriteText(folder.File("HintJokerDataSO.txt"), edit);
        AllSaveManager::Save(assets.gameData);
        EXPECT_EQ(SavedText("HintJokerDataSO.txt"),
                  R"({"jokerCount":2,"priceLevel":1,"PriceList":[200,250]})");
        // Left in place at the end of the frame. It must still be there after the step, and the
        // save outside the frame must replace it.
        WriteText(path, edit);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(SavedText("GameData.txt"), edit);
    // No frame is running now, so the save compares with the disk and puts back level 5, the value
    // still in memory.
    AllSaveManager::Save(assets.gameData);
    EXPECT_TRUE(Contains(SavedText("GameData.txt"), "\"levelCount\":5,")) << "after the frame";
}

// ---- Loading ----

TEST_F(SaveFilesTest, FirstRunWritesAllFiveFilesFromMemory) {
    AllSaveManager::Load(assets.gameData);

    EXPECT_EQ(assets.gameData.totalMoney, 250.0f);
    EXPECT_EQ(assets.gameData.levelCount, 4);
    EXPECT_EQ(assets.hintJokerDataSO.JokerCount(), 2);
    EXPECT_TRUE(Contains(SavedText("GameData.txt"), R"({"totalMoney":250.0,"levelCount":4,)"));
    EXPECT_EQ(SavedText("BackJokerDataSO.txt"),
              R"({"jokerCount":1,"priceLevel":0,"PriceList":[100,150]})");
    EXPECT_EQ(SavedText("HintJokerDataSO.txt"),
              R"({"jokerCount":2,"priceLevel":1,"PriceList":[200,250]})");
    EXPECT_EQ(SavedText("ShuffleJokerDataSO.txt"),
              R"({"jokerCount":3,"priceLevel":0,"PriceList":[300,350]})");
    EXPECT_EQ(SavedText("TimeJokerDataSO.txt"),
              R"({"jokerCount":4,"priceLevel":1,"PriceList":[400,450]})");
    // Exactly the five saves: no temporary file and no ".bad" copy may be left beside them.
    EXPECT_EQ(folder.FileNames().size(), 5u);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SaveFilesTest, SavedProgressReadsBackIntoFreshAssets) {
    assets.gameData.totalMoney = 99.9f;
    AllSaveManager::Save(assets.gameData);

    // Stands for the next start of the game. Load is handed the game data alone, and the jokers
    // are reached through the references it holds.
    GameAssets next;
    AllSaveManager::Load(next.gameData);
    EXPECT_EQ(next.gameData.totalMoney, 99.9f);
    EXPECT_EQ(next.gameData.levelCount, 4);
    EXPECT_EQ(next.timeJokerDataSO.JokerCount(), 4);
    EXPECT_EQ(next.timeJokerDataSO.PriceLevel(), 1);
    EXPECT_EQ(next.timeJokerDataSO.PriceList, (Prices{400, 450}));
    EXPECT_EQ(next.backJokerDataSO.PriceList, (Prices{100, 150}));
    // The references still designate the assets of this run.
    EXPECT_EQ(next.gameData.AllJokerButtonSO.HintJokerDataSO, &next.hintJokerDataSO);
    EXPECT_EQ(next.gameData.AllSo.LevelDataSO, &next.levelDataSO);
}

// A member that is absent is not reset to zero or to a default, and its absence is no reason for a
// warning. Both kinds of file are tried with a single member each.
TEST_F(SaveFilesTest, MembersMissingFromAFileKeepTheirValues) {
    WriteText(folder.File("GameData.txt"), R"({"levelCount":7})");
    WriteText(folder.File("ShuffleJokerDataSO.txt"), R"({"priceLevel":1})");
    AllSaveManager::Load(assets.gameData);

    EXPECT_EQ(assets.gameData.levelCount, 7);
    EXPECT_EQ(assets.gameData.totalMoney, 250.0f);
    EXPECT_EQ(assets.shuffleJokerDataSO.PriceLevel(), 1);
    EXPECT_EQ(assets.shuffleJokerDataSO.JokerCount(), 3);
    EXPECT_EQ(assets.shuffleJokerDataSO.PriceList, (Prices{300, 350}));
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SaveFilesTest, PricesFromTheFileReplaceTheAuthoredOnes) {
    WriteText(folder.File("HintJokerDataSO.txt"),
              R"({"jokerCount":0,"priceLevel":2,"PriceList":[5,6,7]})");
    AllSaveManager::Load(assets.gameData);
    EXPECT_EQ(assets.hintJokerDataSO.PriceList, (Prices{5, 6, 7}));
    EXPECT_EQ(assets.hintJokerDataSO.PriceLevel(), 2);
    // The guard of the next purchase now works against the loaded list.
    assets.hintJokerDataSO.SetPriceLevel(3);
    EXPECT_EQ(assets.hintJokerDataSO.PriceLevel(), 2);
}

// Loading bypasses the setters: level 5 over a single price and level -1 over an empty list both
// come through unchanged. Code that indexes the list by the level therefore cannot count on it
// being in range after a load.
TEST_F(SaveFilesTest, StoredValuesLoadAsTheyAreWithoutTheGuards) {
    WriteText(folder.File("GameData.txt"), R"({"totalMoney":-40,"levelCount":999})");
    WriteText(folder.File("BackJokerDataSO.txt"),
              R"({"jokerCount":-2,"priceLevel":5,"PriceList":[10]})");
    WriteText(folder.File("TimeJokerDataSO.txt"), R"({"priceLevel":-1,"PriceList":[]})");
    AllSaveManager::Load(assets.gameData);

    // The file holds -40 without a decimal point: an integer is accepted where a float is stored.
    EXPECT_EQ(assets.gameData.totalMoney, -40.0f);
    EXPECT_EQ(assets.gameData.levelCount, 999);
    EXPECT_EQ(assets.backJokerDataSO.PriceLevel(), 5);
    EXPECT_EQ(assets.timeJokerDataSO.PriceLevel(), -1);
    EXPECT_TRUE(assets.timeJokerDataSO.PriceList.empty());
    EXPECT_TRUE(log.warnings.empty());

    // A negative stock counts as none: no use is free. The stored value is kept as it was.
    EXPECT_EQ(assets.backJokerDataSO.JokerCount(), 0);
    // The getter reports 0 while the stored -2 stays as it is, so saving again without a change
    // does not alter the player's file.
    AllSaveManager::Save(assets.gameData);
    EXPECT_EQ(SavedText("BackJokerDataSO.txt"),
              R"({"jokerCount":-2,"priceLevel":5,"PriceList":[10]})");
}

TEST_F(SaveFilesTest, AStoredStockBelowZeroCountsAsNoneDownToTheSmallestInt) {
    // The second stock is the smallest 32-bit integer. Taking 1 from it directly would overflow,
    // so a use has to start from the getter's 0.
    for (const char* stock : {"-1", "-2147483648"}) {
        WriteText(folder.File("HintJokerDataSO.txt"),
                  std::string(R"({"jokerCount":)") + stock + R"(,"priceLevel":0,"PriceList":[5]})");
        AllSaveManager::Load(assets.gameData);
        JokerDataSO& hint = assets.hintJokerDataSO;
        EXPECT_EQ(hint.JokerCount(), 0) << stock;
        // What a use and a purchase ask of the setter.
        hint.SetJokerCount(hint.JokerCount() - 1);
        EXPECT_EQ(hint.JokerCount(), 0) << stock;
        // A purchase of 3 counts from 0, not from the stored negative: with -1 carried along, the
        // result would be 2.
        hint.SetJokerCount(hint.JokerCount() + 3);
        EXPECT_EQ(hint.JokerCount(), 3) << stock;
    }
}

TEST_F(SaveFilesTest, ADeletedJokerFileIsWrittenAnewFromMemory) {
    AllSaveManager::Save(assets.gameData);
    std::filesystem::remove(folder.File("TimeJokerDataSO.txt"));
    WriteText(folder.File("BackJokerDataSO.txt"),
              R"({"jokerCount":8,"priceLevel":1,"PriceList":[100,150]})");
    // Changed after the save, so the recreated file must hold the values of this moment and not
    // the text written earlier.
    SetJoker(assets.timeJokerDataSO, 6, 0, {40});

    AllSaveManager::Load(assets.gameData);

    EXPECT_EQ(assets.timeJokerDataSO.JokerCount(), 6);
    EXPECT_EQ(SavedText("TimeJokerDataSO.txt"),
              R"({"jokerCount":6,"priceLevel":0,"PriceList":[40]})");
    // The file beside the missing one is read as usual: one absent file does not make the load
    // fall back to memory for the others.
    EXPECT_EQ(assets.backJokerDataSO.JokerCount(), 8);
    EXPECT_TRUE(log.warnings.empty());
}

struct BrokenCase {
    // Also used as the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* label;
    std::string text;
};

// One member nested `depth` arrays deep.
std::string DeeplyNested(int depth) {
    // A depth of 2 gives {"levelCount":2,"deep":[[]]}. The enclosing object counts as a level too,
    // so kMaxJsonDepth arrays are one too many and kMaxJsonDepth - 1 just fit.
    return R"({"levelCount":2,"deep":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// Prints the label instead of the text, which runs to tens of thousands of characters in some
// cases.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

class BrokenGameDataTest : public SaveFilesTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenGameDataTest, IsSetAsideAndTheOtherFilesStillLoad) {
    const BrokenCase& c = GetParam();
    // Occupies the name the new broken file will need. The older copy must move on to ".bad.1"
    // rather than be overwritten.
    WriteText(folder.File("GameData.txt.bad"), "an older broken file");
    WriteText(folder.File("GameData.txt"), c.text);
    WriteText(folder.File("HintJokerDataSO.txt"),
              R"({"jokerCount":9,"priceLevel":0,"PriceList":[1]})");

    AllSaveManager::Load(assets.gameData);

    EXPECT_EQ(ReadText(folder.File("GameData.txt.bad")), c.text);
    EXPECT_EQ(ReadText(folder.File("GameData.txt.bad.1")), "an older broken file");
    // One warning covers the whole event: neither setting the file aside nor writing it anew adds
    // another.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], "GameData.txt")) << log.warnings[0];
    EXPECT_EQ(assets.gameData.totalMoney, 250.0f);
    EXPECT_EQ(assets.gameData.levelCount, 4);
    EXPECT_EQ(assets.hintJokerDataSO.JokerCount(), 9);
    // Written anew from memory, as a missing file would be.
    EXPECT_TRUE(Contains(SavedText("GameData.txt"), R"({"totalMoney":250.0,"levelCount":4,)"));
    EXPECT_FALSE(AnyTemporaryLeft());
}

// Array, Number and Null are valid JSON, yet refused because the top level is not an object.
// NestedTooDeep has 30000 opening and 30000 closing brackets, about 60 KB, which stays under the
// limit of 65536 bytes. The last case is 16 characters plus 65536 spaces and so exceeds that limit
// by 16.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenGameDataTest,
    ::testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Truncated", R"({"totalMoney":12)"},
                      BrokenCase{"Garbage", "\x01\xff not json"},
                      BrokenCase{"TrailingText", R"({"levelCount":2} and more)"},
                      BrokenCase{"Array", R"([{"levelCount":2}])"}, BrokenCase{"Number", "42"},
                      BrokenCase{"Null", "null"},
                      // Deep enough to overflow the stack of anything that recurses over it,
                      // small enough to pass the size limit.
                      BrokenCase{"NestedTooDeep", DeeplyNested(30000)},
                      BrokenCase{"NestedOneTooDeep", DeeplyNested(kMaxJsonDepth)},
                      // Valid JSON, but no save of the game is this large.
                      BrokenCase{"LargerThan64KB",
                                 R"({"levelCount":2})" + std::string(64 * 1024, ' ')}),
    [](const ::testing::TestParamInfo<BrokenCase>& tested) { return tested.param.label; });

TEST_F(SaveFilesTest, SetAsideCopiesKeepTheNewestFive) {
    // Each load sets the broken file aside and writes a fresh one, which the next round overwrites
    // with its own broken text.
    for (int n = 1; n <= 7; ++n) {
        WriteText(folder.File("TimeJokerDataSO.txt"), "broken " + std::to_string(n));
        AllSaveManager::Load(assets.gameData);
    }
    EXPECT_EQ(ReadText(folder.File("TimeJokerDataSO.txt.bad")), "broken 7");
    // After seven rounds ".bad" holds number 7 and ".bad.1" to ".bad.4" hold 6, 5, 4 and 3.
    // Numbers 1 and 2 have dropped off the end.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(ReadText(folder.File("TimeJokerDataSO.txt.bad." + std::to_string(k))),
                  "broken " + std::to_string(7 - k));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("TimeJokerDataSO.txt.bad.5")));
    EXPECT_EQ(log.warnings.size(), 7u);
    EXPECT_EQ(assets.timeJokerDataSO.JokerCount(), 4);
}

TEST_F(SaveFilesTest, AFileOfExactlyTheSizeLimitStillLoads) {
    std::string text = R"({"levelCount":6})";
    // Pads with spaces, which JSON allows after the value, to exactly 65536 bytes. This is the
    // accepting side of the limit that LargerThan64KB exceeds.
    text.resize(64 * 1024, ' ');
    WriteText(folder.File("GameData.txt"), text);
    AllSaveManager::Load(assets.gameData);
    EXPECT_EQ(assets.gameData.levelCount, 6);
    EXPECT_TRUE(log.warnings.empty());
}

struct NotAFileCase {
    const char* label;
    // Plain function pointers are enough because the lambdas in the table capture nothing and
    // convert to them.
    void (*make)(const std::string& path);
    bool (*stillThere)(const std::filesystem::path& path);
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.label;
}

class NotARegularFileTest : public SaveFilesTest,
                            public ::testing::WithParamInterface<NotAFileCase> {};

// Reading a pipe waits for a writer and reading a device may never end: before anything else,
// the load must come back at all.
TEST_P(NotARegularFileTest, IsReportedOnceAndLeftAloneAndTheGamePlaysOnFromMemory) {
    const NotAFileCase& c = GetParam();
    const std::string path = folder.File("GameData.txt");
    c.make(path);
    WriteText(folder.File("HintJokerDataSO.txt"),
              R"({"jokerCount":9,"priceLevel":0,"PriceList":[1]})");

    AllSaveManager::Load(assets.gameData);
    // Gives the saves a text that differs from what was loaded, so they have a real reason to
    // write and must still leave the path alone.
    assets.gameData.levelCount = 5;
    AllSaveManager::Save(assets.gameData);
    AllSaveManager::Save(assets.gameData);

    // The load and both saves meet the same obstacle, but it is reported just once between them.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], "GameData.txt")) << log.warnings[0];
    EXPECT_TRUE(c.stillThere(path)) << "neither set aside nor replaced";
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    EXPECT_EQ(assets.gameData.totalMoney, 250.0f);
    EXPECT_EQ(assets.hintJokerDataSO.JokerCount(), 9) << "the other files still load";
    EXPECT_FALSE(AnyTemporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotARegularFileTest,
    ::testing::Values(
        NotAFileCase{
            "Folder", [](const std::string& p) { std::filesystem::create_directory(p); },
            [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
        NotAFileCase{"NamedPipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
                     [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
        NotAFileCase{"LinkToAnEndlessDevice",
                     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                     [](const std::filesystem::path& p) {
                         // is_symlink looks at the link itself, is_character_file at what it
                         // points to. Together they show that the link is still there and still
                         // leads to the device.
                         return std::filesystem::is_symlink(p) &&
                                std::filesystem::is_character_file(p);
                     }}),
    [](const ::testing::TestParamInfo<NotAFileCase>& tested) { return tested.param.label; });

struct WrongTypeCase {
    const char* label;
    const char* file;
    const char* text;
    const char* member;  // the one ignored, named in the warning
};

void PrintTo(const WrongTypeCase& c, std::ostream* out) {
    *out << c.label;
}

class WrongTypeTest : public SaveFilesTest, public ::testing::WithParamInterface<WrongTypeCase> {};

// Each text sets the other members of its file to marker values, which must still load.
TEST_P(WrongTypeTest, TheMemberIsIgnoredWithAWarningAndTheOthersLoad) {
    const WrongTypeCase& c = GetParam();
    WriteText(folder.File(c.file), c.text);
    AllSaveManager::Load(assets.gameData);

    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], c.file)) << log.warnings[0];
    // The member is looked for with its quotes, so the same letters elsewhere in the message do
    // not count as naming it.
    EXPECT_TRUE(Contains(log.warnings[0], std::string("\"") + c.member + "\"")) << log.warnings[0];
    const std::string member = c.member;
    if (std::string(c.file) == "GameData.txt") {
        // The markers 77 and 11, and 12, 0 and {9} for the joker, all differ from the fixture's
        // values. Each member therefore shows whether it came from the file or was kept.
        EXPECT_EQ(assets.gameData.totalMoney, member == "totalMoney" ? 250.0f : 77.0f);
        EXPECT_EQ(assets.gameData.levelCount, member == "levelCount" ? 4 : 11);
    } else {
        const JokerDataSO& joker = assets.hintJokerDataSO;
        EXPECT_EQ(joker.JokerCount(), member == "jokerCount" ? 2 : 12);
        EXPECT_EQ(joker.PriceLevel(), member == "priceLevel" ? 1 : 0);
        // A list with one bad price is refused as a whole: for [9,"10"] the authored {200, 250}
        // stays, not a shortened {9}.
        EXPECT_EQ(joker.PriceList, (member == "PriceList" ? Prices{200, 250} : Prices{9}));
    }
}

// The numbers sit just past a border. -3.4028236e38 lies beyond the midpoint above the largest
// float and so rounds to infinity, 1e300 fits a double but not a float, and 1e400 fits neither.
// 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits, and -2147483649 is one below the
// smallest 32-bit integer. 3.0 is refused for a level although it is whole.
INSTANTIATE_TEST_SUITE_P(
    Table, WrongTypeTest,
    ::testing::Values(
        WrongTypeCase{"MoneyAsText", "GameData.txt", R"({"totalMoney":"lots","levelCount":11})",
                      "totalMoney"},
        WrongTypeCase{"MoneyBeyondFloat", "GameData.txt", R"({"totalMoney":1e300,"levelCount":11})",
                      "totalMoney"},
        WrongTypeCase{"MoneyRoundingToInfinity", "GameData.txt",
                      R"({"totalMoney":-3.4028236e38,"levelCount":11})", "totalMoney"},
        WrongTypeCase{"MoneyBeyondDouble", "GameData.txt",
                      R"({"totalMoney":1e400,"levelCount":11})", "totalMoney"},
        WrongTypeCase{"LevelAsText", "GameData.txt", R"({"totalMoney":77,"levelCount":"3"})",
                      "levelCount"},
        WrongTypeCase{"LevelAsFraction", "GameData.txt", R"({"totalMoney":77,"levelCount":2.5})",
                      "levelCount"},
        WrongTypeCase{"LevelAsWholeFloat", "GameData.txt",
                      R"({"totalMoney":77.0,"levelCount":3.0})", "levelCount"},
        WrongTypeCase{"LevelBeyond32Bits", "GameData.txt",
                      R"({"totalMoney":77,"levelCount":4294967296})", "levelCount"},
        WrongTypeCase{"LevelAsBool", "GameData.txt", R"({"totalMoney":77,"levelCount":true})",
                      "levelCount"},
        WrongTypeCase{"CountAsText", "HintJokerDataSO.txt",
                      R"({"jokerCount":"5","priceLevel":0,"PriceList":[9]})", "jokerCount"},
        WrongTypeCase{"LevelBelow32Bits", "HintJokerDataSO.txt",
                      R"({"jokerCount":12,"priceLevel":-2147483649,"PriceList":[9]})",
                      "priceLevel"},
        WrongTypeCase{"PricesNotAList", "HintJokerDataSO.txt",
                      R"({"jokerCount":12,"priceLevel":0,"PriceList":9})", "PriceList"},
        WrongTypeCase{"PriceAsText", "HintJokerDataSO.txt",
                      R"({"jokerCount":12,"priceLevel":0,"PriceList":[9,"10"]})", "PriceList"},
        WrongTypeCase{"PriceBeyondDouble", "HintJokerDataSO.txt",
                      R"({"jokerCount":12,"priceLevel":0,"PriceList":[9,-2e999]})", "PriceList"},
        WrongTypeCase{"PriceBeyond32Bits", "HintJokerDataSO.txt",
                      R"({"jokerCount":12,"priceLevel":0,"PriceList":[9,3000000000]})",
                      "PriceList"}),
    [](const ::testing::TestParamInfo<WrongTypeCase>& tested) { return tested.param.label; });

// The references are written to the file but belong to the running game: a 7 or a null in their
// place must neither change a pointer nor cause a warning.
TEST_F(SaveFilesTest, UnknownMembersAndTheAssetReferencesAreNotRead) {
    WriteText(folder.File("GameData.txt"),
              R"({"totalMoney":5,"levelCount":2,"AllJokerButtonSO":7,"AllSo":{"AISO":null},)"
              R"("futureField":[1,2]})");
    AllSaveManager::Load(assets.gameData);
    EXPECT_EQ(assets.gameData.levelCount, 2);
    EXPECT_EQ(assets.gameData.AllJokerButtonSO.TimeJokerDataSO, &assets.timeJokerDataSO);
    EXPECT_EQ(assets.gameData.AllSo.AISO, &assets.aiSO);
    EXPECT_TRUE(log.warnings.empty());

    // Nested as deep as the parser allows, an unknown member is still just skipped.
    WriteText(folder.File("GameData.txt"), DeeplyNested(kMaxJsonDepth - 1));
    AllSaveManager::Load(assets.gameData);
    EXPECT_EQ(assets.gameData.levelCount, 2);
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
