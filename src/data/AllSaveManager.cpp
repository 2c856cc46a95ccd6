#include "data/AllSaveManager.h"

#include <array>
#include <string>

#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "data/SaveManager.h"

namespace {

// The order the joker files are written and read in. Every joker of the table has its place in
// it.
constexpr std::array<JokerId, kJokerCount> kJokerFileOrder = {JokerId::Hint, JokerId::Back,
                                                              JokerId::Time, JokerId::Shuffle};

constexpr bool EveryJokerOnce() {
    for (const JokerKind& joker : kJokerKinds) {
        int seen = 0;
        for (JokerId id : kJokerFileOrder) {
            seen += id == joker.id ? 1 : 0;
        }
        if (seen != 1) {
            return false;
        }
    }
    return true;
}
static_assert(EveryJokerOnce(), "kJokerFileOrder must list every joker of the table once");

}  // namespace

void AllSaveManager::Save(const GameData& data) {
    // What credits the player (the stocks) before what debits (the balance).
    for (JokerId id : kJokerFileOrder) {
        const JokerKind& joker = JokerKindOf(id);
        if (const JokerDataSO* asset = data.AllJokerButtonSO.*joker.field; asset != nullptr) {
            SaveManager::SaveData(*asset, joker.fileName);
        }
    }
    SaveManager::SaveData(data);
}

void AllSaveManager::Load(GameData& data) {
    SaveManager::LoadData(data);
    for (JokerId id : kJokerFileOrder) {
        const JokerKind& joker = JokerKindOf(id);
        if (JokerDataSO* asset = data.AllJokerButtonSO.*joker.field; asset != nullptr) {
            SaveManager::LoadData(*asset, std::string(joker.fileName));
        }
    }
}
