// SaveManager: the save files of the player's progress — one for GameData ("GameData.txt") and one
// per joker ("<textName>.txt") in the persistent data folder — and of the player's settings
// ("Settings.txt": {"effectsOn":true,"musicOn":true,"vibrationOn":true}, each member a JSON
// boolean) and the first-time tips already shown ("Tips.txt", Tips.h), which follow every rule
// below like the others.
//
// Each file is one compact JSON object whose members are the asset's saved fields, named as the
// fields and in their order. totalMoney is written as the shortest decimal that reads back as the
// same float (125.4f as 125.4), for every finite float: the float maximum's text,
// 3.4028235e+38, lies a little above it and reads back as the maximum. The eight asset references
// of GameData are written as {"asset":"<field name>"} and never read: loading leaves them
// designating the same assets.
//
// Saving replaces the file atomically (Storage). The text of each file is built only when the
// values it shows changed since the last save, and kept with the stamp of the file written
// (Storage::FileStamp): a save whose text is the one last written, to a file that still has that
// stamp, is left as it is, for one stat; a file changed,
// replaced or removed by anyone else is read back instead, and left as it is when it holds exactly
// the text (as is the file a run before this one wrote). A save that writes nothing allocates
// nothing. A
// failed write logs one warning for that file, and no other until a write of that file has
// succeeded again.
//
// Loading writes the members present straight into the fields (the joker setters' guards do not
// apply, so values may come back out of range; readers clamp, and a negative stock counts as 0);
// a missing member keeps its field, "PriceList" replaces the whole list. A member of the wrong
// JSON type (a string for a number, a fraction or a number beyond 32 bits for a whole number, a
// balance that rounds to no finite float, a number beyond a double such as 1e400, a price list
// that is not whole numbers) is skipped with a warning and the other members still load. A
// missing file is written from memory.
//
// A file that is not one this game could have written is set aside as "<file>.bad", with a
// warning, and then written from memory like a missing one; the asset keeps its values. That is
// a file that cannot be read, is larger than 64 KB, does not parse (objects and arrays nested
// deeper than JsonText allows included), or does not hold a JSON object. Older set-aside copies
// are kept: the newest is "<file>.bad", the older ones "<file>.bad.1" to "<file>.bad.4"; the
// oldest beyond those goes.
//
// Something in a file's place that is not a regular file (a folder, a pipe, a device) is never
// opened for reading, set aside or replaced: one warning, and the asset plays on with its values
// in memory. No file, however broken, stops a load or blocks the game.
#pragma once

#include <string>
#include <string_view>

class GameData;
class JokerDataSO;
struct SettingsData;
class Tips;

class SaveManager {
public:
    static void SaveData(const GameData& gameData);
    static void LoadData(GameData& gameData);

    static void SaveData(const JokerDataSO& data, std::string_view textName);
    static void LoadData(JokerDataSO& data, const std::string& textName);

    static void SaveData(const SettingsData& settings);
    static void LoadData(SettingsData& settings);
    static void SaveData(const Tips& tips);
    static void LoadData(Tips& tips);

    // Persistent data folder + separator + file name.
    static std::string PathOf(const std::string& fileName);
};
