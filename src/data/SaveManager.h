// SaveManager: the save files of the player's progress — one for GameData ("GameData.txt") and one
// per joker ("<textName>.txt") in the persistent data folder.
//
// Each file is one compact JSON object whose members are the asset's saved fields, named as the
// fields and in their order. totalMoney is written as the shortest decimal that reads back as the
// same float (125.4f as 125.4). The eight asset references of GameData are written as
// {"asset":"<field name>"} and never read: loading leaves them designating the same assets.
//
// Saving replaces the file atomically; a file that already holds exactly the text to be written is
// left as it is (the outcome on disk is the same, for a read instead of a write). A failed write
// logs one warning for that file, and no other until a write of that file has succeeded again.
//
// Loading writes the members present straight into the fields (the joker setters' guards do not
// apply, so values may come back out of range); a missing member keeps its field, "PriceList"
// replaces the whole list. A member of the wrong JSON type (a string for a number, a fraction or a
// number beyond 32 bits for a whole number, a price list that is not whole numbers) is skipped
// with a warning and the other members still load. A missing file is written from memory. A file
// that cannot be read, does not parse or does not hold a JSON object is set aside as
// "<file>.bad" (replacing an older one) with a warning, the asset keeps its values, and the file
// is then written from memory like a missing one. No file, however broken, stops a load.
#pragma once

#include <string>

class GameData;
class JokerDataSO;

class SaveManager {
public:
    static void SaveData(const GameData& gameData);
    static void LoadData(GameData& gameData);

    static void SaveData(const JokerDataSO& data, const std::string& textName);
    static void LoadData(JokerDataSO& data, const std::string& textName);

    // Persistent data folder + separator + file name.
    static std::string PathOf(const std::string& fileName);
};
