// Fuzzes the loading of the six save files. The input's pieces (FuzzFolder.h) are, in this order,
// "GameData.txt", then the hint, back-to-belt, time-stop and shuffle joker files, then
// "Settings.txt"; a file without a piece is missing.
//
// Whatever the files hold, the load must not crash, hang or leave a stock below 0 to be counted;
// the assets' references must stay as wired; afterwards every file must be there; and what the
// game saves after that load must read back, without a warning, to the very same values.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "data/SaveManager.h"
#include "data/SettingsData.h"

namespace {

const char* const kFiles[] = {"GameData.txt",           "HintJokerDataSO.txt",
                              "BackJokerDataSO.txt",    "TimeJokerDataSO.txt",
                              "ShuffleJokerDataSO.txt", "Settings.txt"};

std::vector<JokerDataSO*> Jokers(GameAssets& assets) {
    return {&assets.backJokerDataSO, &assets.hintJokerDataSO, &assets.shuffleJokerDataSO,
            &assets.timeJokerDataSO};
}

// Values no input is likely to hold, so a load that changes nothing shows.
void Start(GameAssets& assets) {
    assets.gameData.totalMoney = 250.5f;
    assets.gameData.levelCount = 3;
    int n = 0;
    for (JokerDataSO* joker : Jokers(assets)) {
        joker->PriceList = {100 + n, 200 + n};
        joker->SetJokerCount(n);
        joker->SetPriceLevel(n % 2);
        ++n;
    }
}

bool SameProgress(GameAssets& a, GameAssets& b) {
    if (std::bit_cast<std::uint32_t>(a.gameData.totalMoney) !=
            std::bit_cast<std::uint32_t>(b.gameData.totalMoney) ||
        a.gameData.levelCount != b.gameData.levelCount) {
        return false;
    }
    const std::vector<JokerDataSO*> left = Jokers(a);
    const std::vector<JokerDataSO*> right = Jokers(b);
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i]->JokerCount() != right[i]->JokerCount() ||
            left[i]->PriceLevel() != right[i]->PriceLevel() ||
            left[i]->PriceList != right[i]->PriceList) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Folder folder;
    static GameAssets loaded;
    static GameAssets again;

    folder.Clear();
    const std::vector<std::string_view> pieces = fuzz::Pieces(data, size);
    for (std::size_t i = 0; i < pieces.size() && i < std::size(kFiles); ++i) {
        folder.Write(kFiles[i], pieces[i]);
    }

    Start(loaded);
    AllSaveManager::Load(loaded.gameData);
    loaded.settings = SettingsData{false, true, false};
    SaveManager::LoadData(loaded.settings);
    fuzz::Require(std::isfinite(loaded.gameData.totalMoney), "the balance is a finite number");
    for (JokerDataSO* joker : Jokers(loaded)) {
        fuzz::Require(joker->JokerCount() >= 0, "a stock never counts below 0");
    }
    const AllJokerButtonData& refs = loaded.gameData.AllJokerButtonSO;
    fuzz::Require(refs.BackJokerDataSO == &loaded.backJokerDataSO &&
                      refs.HintJokerDataSO == &loaded.hintJokerDataSO &&
                      refs.ShuffleJokerDataSO == &loaded.shuffleJokerDataSO &&
                      refs.TimeJokerDataSO == &loaded.timeJokerDataSO &&
                      loaded.gameData.AllSo.LevelDataSO == &loaded.levelDataSO,
                  "loading leaves the references as wired");
    for (const char* name : kFiles) {
        fuzz::Require(std::filesystem::is_regular_file(folder.Path() / name),
                      "after a load every save file is there");
    }

    AllSaveManager::Save(loaded.gameData);
    SaveManager::SaveData(loaded.settings);
    Start(again);
    again.gameData.totalMoney = -1.0f;  // differs from every value Start gives `loaded`
    const SettingsData& chosen = loaded.settings;
    again.settings = SettingsData{!chosen.effectsOn, !chosen.musicOn, !chosen.vibrationOn};
    const int warningsBefore = folder.warnings;
    AllSaveManager::Load(again.gameData);
    SaveManager::LoadData(again.settings);
    fuzz::Require(folder.warnings == warningsBefore, "what the game saved reads back cleanly");
    fuzz::Require(SameProgress(loaded, again), "what the game saved reads back the same");
    fuzz::Require(again.settings.effectsOn == chosen.effectsOn &&
                      again.settings.musicOn == chosen.musicOn &&
                      again.settings.vibrationOn == chosen.vibrationOn,
                  "the settings saved read back the same");
    return 0;
}
