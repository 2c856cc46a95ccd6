#include "data/AllSaveManager.h"

#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/SaveManager.h"

namespace {

struct JokerFile {
    JokerDataSO* AllJokerButtonData::*field;
    const char* textName;
};

constexpr JokerFile kJokerFiles[] = {
    {&AllJokerButtonData::HintJokerDataSO, "HintJokerDataSO"},
    {&AllJokerButtonData::BackJokerDataSO, "BackJokerDataSO"},
    {&AllJokerButtonData::TimeJokerDataSO, "TimeJokerDataSO"},
    {&AllJokerButtonData::ShuffleJokerDataSO, "ShuffleJokerDataSO"},
};

}  // namespace

void AllSaveManager::Save(const GameData& data) {
    // What credits the player (the stocks) before what debits (the balance).
    for (const JokerFile& file : kJokerFiles) {
        if (const JokerDataSO* joker = data.AllJokerButtonSO.*file.field; joker != nullptr) {
            SaveManager::SaveData(*joker, file.textName);
        }
    }
    SaveManager::SaveData(data);
}

void AllSaveManager::Load(GameData& data) {
    SaveManager::LoadData(data);
    for (const JokerFile& file : kJokerFiles) {
        if (JokerDataSO* joker = data.AllJokerButtonSO.*file.field; joker != nullptr) {
            SaveManager::LoadData(*joker, file.textName);
        }
    }
}
