/*
 * Runs the headless game on a scratch folder and checks what it leaves on disk. Each test calls
 * Run one or more times, and between runs it may rewrite a save file by hand, so the folder is the
 * link that carries progress from one run to the next. Files and Read then look at the folder from
 * outside, while the captured log shows whether loading complained.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "data/GameAssets.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"
#include "support/TestSupport.h"

namespace {

// The five progress files, the settings and the tips already shown.
const char* const kSaveFiles[] = {"BackJokerDataSO.txt",
                                  "GameData.txt",
                                  "HintJokerDataSO.txt",
                                  "Settings.txt",
                                  "ShuffleJokerDataSO.txt",
                                  "TimeJokerDataSO.txt",
                                  "Tips.txt"};

class HeadlessRunTest : public ::testing::Test {
protected:
    // A fresh run of the program: authored values, then the save files of the folder.
    std::string Run(double seconds) {
        // Assets are rebuilt for every run, so progress held in them by an earlier run cannot leak
        // in and pass for something read from disk.
        auto assets = std::make_unique<GameAssets>();
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        templates.FillCatalogues(*assets);
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(*assets, HeadlessOptions{seconds}, out), 0);
        return out.str();
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order; sorting lets the result be compared with
        // kSaveFiles, which is itself in alphabetical order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Read(const std::string& name) const {
        std::string text;
        engine::Storage::ReadAllText(folder.File(name), text);
        return text;
    }

    ScratchFolder folder;
    ContentTemplates templates;
    WarningLog log;
    // Bound to a member of log, so log must stay declared before it.
    std::vector<std::string>& warnings = log.warnings;
};

TEST_F(HeadlessRunTest, AFirstRunLeavesExactlyTheSaveFilesAndASecondReadsThemBack) {
    const std::string first = Run(2.0);
    EXPECT_EQ(Files(), std::vector<std::string>(std::begin(kSaveFiles), std::end(kSaveFiles)));
    const std::string gameData = Read("GameData.txt");
    EXPECT_EQ(gameData.rfind("{\"totalMoney\":", 0), 0u) << gameData;
    EXPECT_LT(gameData.find("\"levelCount\":"), gameData.find("\"AllJokerButtonSO\":"));
    EXPECT_LT(gameData.find("\"AllJokerButtonSO\":"), gameData.find("\"AllSo\":"));
    EXPECT_EQ(gameData.find_first_of(" \n"), std::string::npos) << "compact";
    EXPECT_TRUE(warnings.empty());

    std::string edited = gameData;
    // The 14 characters are the quoted key (12), the colon and the digit. A missing match would
    // make replace throw, so this also proves that the first run saved level 1.
    edited.replace(edited.find("\"levelCount\":1"), 14, "\"levelCount\":4");
    ASSERT_TRUE(engine::Storage::WriteAllText(folder.File("GameData.txt"), edited));
    const std::string second = Run(2.0);
    EXPECT_NE(second.find("level 4"), std::string::npos) << second;
    EXPECT_NE(Read("GameData.txt").find("\"levelCount\":4"), std::string::npos);
}

TEST_F(HeadlessRunTest, ACorruptProgressFileLosesNoJokerAndLeavesNoTemporaries) {
    Run(0.5);
    // Cut off in the middle of a key, so it cannot be parsed as JSON.
    ASSERT_TRUE(engine::Storage::WriteAllText(folder.File("GameData.txt"), "{\"totalMo"));
    // This file stays valid, with a count of 7 that must survive the trouble in its neighbour.
    ASSERT_TRUE(engine::Storage::WriteAllText(
        folder.File("HintJokerDataSO.txt"), R"({"jokerCount":7,"priceLevel":0,"PriceList":[5]})"));
    Run(2.0);
    EXPECT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("GameData.txt"), std::string::npos) << warnings.front();
    EXPECT_EQ(Read("HintJokerDataSO.txt"), R"({"jokerCount":7,"priceLevel":0,"PriceList":[5]})");
    std::vector<std::string> expected(std::begin(kSaveFiles), std::end(kSaveFiles));
    // Index 2 is right after GameData.txt: a name sorts before any longer name that starts with
    // it, and both come before HintJokerDataSO.txt.
    expected.insert(expected.begin() + 2, "GameData.txt.bad");
    EXPECT_EQ(Files(), expected) << "the bad file is set aside, nothing else is left behind";
}

}  // namespace
