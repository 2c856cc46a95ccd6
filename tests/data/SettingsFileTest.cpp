// "Settings.txt": the player's switches are read back as written, and a file the game could not
// have written is set aside with a warning while the switches keep their values.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "data/SettingsData.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace {

TEST(SettingsFileTest, WhatIsWrittenReadsBackAndAMissingFileIsWrittenFromMemory) {
    ScratchFolder folder;
    SettingsData fresh;
    SaveManager::LoadData(fresh);
    EXPECT_EQ(ReadText(folder.File("Settings.txt")),
              R"({"effectsOn":true,"musicOn":true,"vibrationOn":true})");

    const SettingsData chosen{false, true, false};
    SaveManager::SaveData(chosen);
    SettingsData read;
    SaveManager::LoadData(read);
    EXPECT_FALSE(read.effectsOn);
    EXPECT_TRUE(read.musicOn);
    EXPECT_FALSE(read.vibrationOn);
}

TEST(SettingsFileTest, ABadFileIsSetAsideWithAWarningAndTheSwitchesKeepTheirValues) {
    struct Case {
        const char* text;
        const char* problem;  // in the warning
        bool setAside;
        bool effectsOn;  // after the load, from {false, false, true}
    };
    const Case cases[] = {
        {R"({"effectsOn":fal)", "is not valid JSON", true, false},
        {R"([true,false])", "does not hold a JSON object", true, false},
        {R"({"effectsOn":true,"musicOn":"off"})", R"("musicOn")", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchFolder folder;
        WarningLog log;
        ASSERT_TRUE(engine::Storage::WriteAllText(folder.File("Settings.txt"), c.text));
        SettingsData settings{false, false, true};
        SaveManager::LoadData(settings);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find(c.problem), std::string::npos) << log.warnings[0];
        EXPECT_EQ(std::filesystem::exists(folder.File("Settings.txt.bad")), c.setAside);
        EXPECT_EQ(settings.effectsOn, c.effectsOn);
        EXPECT_FALSE(settings.musicOn);
        EXPECT_TRUE(settings.vibrationOn);
    }
}

}  // namespace
