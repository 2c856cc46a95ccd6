#include "data/SaveManager.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "data/JsonText.h"
#include "data/SettingsData.h"
#include "data/Tips.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGameDataFile = "GameData.txt";
constexpr const char* kSettingsFile = "Settings.txt";
constexpr const char* kTipsFile = "Tips.txt";

// The files this game writes are a few hundred bytes; anything beyond this did not come from it,
// and reading and rewriting it ten times a second would stall the game.
constexpr std::size_t kLargestSaveFile = 64u << 10;
// How many set-aside copies of one file are kept: "NAME.bad" (the newest), "NAME.bad.1", ...
constexpr int kBadCopies = 5;

// Paths already reported as unwritable or not a regular file: the periodic save retries ten
// times a second, and one warning per spell is enough.
std::set<std::string>& Reported() {
    static std::set<std::string> paths;
    return paths;
}

std::string Kilobytes(std::size_t bytes) {
    return std::to_string(bytes >> 10) + " KB";
}

// The shortest "%.{p}g" text that reads back as `value`, as the double of that text: the JSON
// writer then prints the short text (125.4) instead of the float's binary expansion
// (125.40000152587891). Nine digits always suffice for a float.
double ShortestDecimal(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return std::strtod(text, nullptr);
        }
    }
    return static_cast<double>(value);
}

// `number` rounded to the nearest float, when that is finite. The float maximum is written as
// 3.4028235e+38, a little above it: that and anything else below the point halfway to the next
// power of two rounds to the maximum, so a balance the game wrote always reads back.
bool ToFloat(double number, float& out) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    if (!std::isfinite(number) || std::fabs(number) >= kRoundsToInfinity) {
        return false;
    }
    // Converting a double beyond the float range is undefined, even when it would round back.
    if (std::fabs(number) > static_cast<double>(FLT_MAX)) {
        out = number < 0.0 ? -FLT_MAX : FLT_MAX;
    } else {
        out = static_cast<float>(number);
    }
    return true;
}

Json AssetReference(std::string_view fieldName) {
    return Json{{"asset", std::string(fieldName)}};
}

void WarnNotRegular(const std::string& path) {
    if (Reported().insert(path).second) {
        engine::Log::Warning("save file \"" + path +
                             "\" is not a regular file; it is left alone and the progress stays "
                             "in memory");
    }
}

void WriteSaveFile(const std::string& path, const Json& content) {
    const std::string text = content.dump();
    // A file that already holds exactly this text is left alone: what is on disk afterwards is the
    // same as after rewriting it, and the periodic save then costs a read instead of a write and a
    // rename (which ext4 makes wait for the data). A file changed by anyone else is rewritten.
    static std::string current;
    const auto read = engine::Storage::ReadFile(path, current, kLargestSaveFile);
    if (read == engine::Storage::ReadResult::Ok && current == text) {
        Reported().erase(path);
        return;
    }
    if (read == engine::Storage::ReadResult::NotRegular) {
        WarnNotRegular(path);
        return;
    }
    if (engine::Storage::WriteAllText(path, text)) {
        Reported().erase(path);
        return;
    }
    if (Reported().insert(path).second) {
        engine::Log::Warning("save file \"" + path +
                             "\" could not be written; the progress stays in memory and the "
                             "next saves try again");
    }
}

// Makes room for a new "<path>.bad": the older copies move one number up, the oldest beyond
// kBadCopies goes.
void ShiftBadCopies(const std::string& bad) {
    const auto copy = [&bad](int n) { return n == 0 ? bad : bad + "." + std::to_string(n); };
    for (int n = kBadCopies - 2; n >= 0; --n) {
        if (engine::Storage::Exists(copy(n))) {
            engine::Storage::Rename(copy(n), copy(n + 1));
        }
    }
}

void SetAside(const std::string& path, const std::string& problem) {
    const std::string bad = path + ".bad";
    ShiftBadCopies(bad);
    if (engine::Storage::Rename(path, bad)) {
        engine::Log::Warning("save file \"" + path + "\" " + problem + "; set aside as \"" + bad +
                             "\", keeping the values in memory");
    } else {
        engine::Log::Warning("save file \"" + path + "\" " + problem +
                             " and could not be set aside; it is replaced from memory");
    }
}

enum class SaveFile { Loaded, WriteFromMemory, LeaveAlone };

// Reads the JSON object of the save file at `path`. WriteFromMemory: the file is missing, or it
// was broken and has been set aside. LeaveAlone: something that is not a regular file is in its
// place, which the game neither reads nor replaces.
SaveFile ReadSaveObject(const std::string& path, Json& object) {
    std::string text;
    switch (engine::Storage::ReadFile(path, text, kLargestSaveFile)) {
        case engine::Storage::ReadResult::Ok:
            break;
        case engine::Storage::ReadResult::Missing:
            return SaveFile::WriteFromMemory;
        case engine::Storage::ReadResult::NotRegular:
            WarnNotRegular(path);
            return SaveFile::LeaveAlone;
        case engine::Storage::ReadResult::TooLarge:
            SetAside(path, "is larger than " + Kilobytes(kLargestSaveFile) +
                               ", which no save of this game is");
            return SaveFile::WriteFromMemory;
        case engine::Storage::ReadResult::Failed:
            SetAside(path, "cannot be read");
            return SaveFile::WriteFromMemory;
    }
    std::string error;
    if (!ParseJsonText(text, object, error, false)) {
        SetAside(path, "is not valid JSON (" + error + ")");
        return SaveFile::WriteFromMemory;
    }
    if (!object.is_object()) {
        SetAside(path, "does not hold a JSON object");
        return SaveFile::WriteFromMemory;
    }
    return SaveFile::Loaded;
}

// True when `object` holds the file's members to load. Otherwise there is nothing to read: a file
// missing or set aside is written from memory by `writeFromMemory`, and something that is not a
// regular file is left alone.
template <class Write>
bool LoadSaveObject(const std::string& path, Json& object, Write writeFromMemory) {
    switch (ReadSaveObject(path, object)) {
        case SaveFile::Loaded:
            return true;
        case SaveFile::WriteFromMemory:
            writeFromMemory();
            return false;
        case SaveFile::LeaveAlone:
            return false;
    }
    return false;
}

void WarnWrongType(const std::string& path, const char* member, const char* expected,
                   const Json& value) {
    engine::Log::Warning("save file \"" + path + "\": member \"" + member + "\" is " +
                         JsonExcerpt(value) + ", not " + expected + "; it is ignored");
}

// Reads member `name` of `object` into `field` when it is a 32-bit whole number.
void LoadInt32(const Json& object, const char* name, const std::string& path, std::int32_t& field) {
    const auto member = object.find(name);
    if (member == object.end()) {
        return;
    }
    if (!JsonToInt32(*member, field)) {
        WarnWrongType(path, name, "a 32-bit whole number", *member);
    }
}

// Reads member `name` of `object` into `field` when it is a JSON boolean.
void LoadBool(const Json& object, const char* name, const std::string& path, bool& field) {
    const auto member = object.find(name);
    if (member == object.end()) {
        return;
    }
    if (member->is_boolean()) {
        field = member->get<bool>();
    } else {
        WarnWrongType(path, name, "true or false", *member);
    }
}

}  // namespace

std::string SaveManager::PathOf(const std::string& fileName) {
    return engine::Storage::PersistentDataPath() + engine::Storage::DirectorySeparator() + fileName;
}

void SaveManager::SaveData(const GameData& gameData) {
    Json content;
    content["totalMoney"] = ShortestDecimal(gameData.totalMoney);
    content["levelCount"] = gameData.levelCount;
    Json& jokers = content["AllJokerButtonSO"] = Json::object();
    for (const JokerKind& joker : kJokerKinds) {
        jokers[std::string(joker.fileName)] = AssetReference(joker.fileName);
    }
    content["AllSo"] = {{"AISO", AssetReference("AISO")},
                        {"BaggageSO", AssetReference("BaggageSO")},
                        {"LevelDataSO", AssetReference("LevelDataSO")},
                        {"ParticleSO", AssetReference("ParticleSO")}};
    WriteSaveFile(PathOf(kGameDataFile), content);
}

void SaveManager::LoadData(GameData& gameData) {
    const std::string path = PathOf(kGameDataFile);
    Json object;
    if (!LoadSaveObject(path, object, [&gameData] { SaveData(gameData); })) {
        return;
    }
    if (const auto money = object.find("totalMoney"); money != object.end()) {
        // Any JSON number will do, whole or not, as long as it rounds to a finite float.
        float value = 0.0f;
        if (money->is_number() && ToFloat(money->get<double>(), value)) {
            gameData.totalMoney = value;
        } else {
            WarnWrongType(path, "totalMoney", "a number that fits a 32-bit float", *money);
        }
    }
    LoadInt32(object, "levelCount", path, gameData.levelCount);
    // "AllJokerButtonSO" and "AllSo" only name assets of this run: the references stay as wired.
}

void SaveManager::SaveData(const JokerDataSO& data, const std::string& textName) {
    Json content;
    content["jokerCount"] = data.jokerCount;
    content["priceLevel"] = data.priceLevel;
    content["PriceList"] = data.PriceList;
    WriteSaveFile(PathOf(textName + ".txt"), content);
}

void SaveManager::LoadData(JokerDataSO& data, const std::string& textName) {
    const std::string path = PathOf(textName + ".txt");
    Json object;
    if (!LoadSaveObject(path, object, [&data, &textName] { SaveData(data, textName); })) {
        return;
    }
    LoadInt32(object, "jokerCount", path, data.jokerCount);
    LoadInt32(object, "priceLevel", path, data.priceLevel);
    if (const auto prices = object.find("PriceList"); prices != object.end()) {
        std::vector<std::int32_t> list;
        bool valid = prices->is_array();
        if (valid) {
            list.reserve(prices->size());
            for (const Json& price : *prices) {
                std::int32_t value = 0;
                if (!JsonToInt32(price, value)) {
                    valid = false;
                    break;
                }
                list.push_back(value);
            }
        }
        if (valid) {
            data.PriceList = std::move(list);
        } else {
            WarnWrongType(path, "PriceList", "an array of 32-bit whole numbers", *prices);
        }
    }
}

void SaveManager::SaveData(const SettingsData& settings) {
    Json content;
    content["effectsOn"] = settings.effectsOn;
    content["musicOn"] = settings.musicOn;
    content["vibrationOn"] = settings.vibrationOn;
    WriteSaveFile(PathOf(kSettingsFile), content);
}

void SaveManager::LoadData(SettingsData& settings) {
    const std::string path = PathOf(kSettingsFile);
    Json object;
    if (!LoadSaveObject(path, object, [&settings] { SaveData(settings); })) {
        return;
    }
    LoadBool(object, "effectsOn", path, settings.effectsOn);
    LoadBool(object, "musicOn", path, settings.musicOn);
    LoadBool(object, "vibrationOn", path, settings.vibrationOn);
}

void SaveManager::SaveData(const Tips& tips) {
    Json content;
    content["handTaps"] = tips.handTaps;
    content["barExplained"] = tips.barExplained;
    content["jokersExplained"] = tips.jokersExplained;
    content["slotsAnnounced"] = tips.slotsAnnounced;
    WriteSaveFile(PathOf(kTipsFile), content);
}

void SaveManager::LoadData(Tips& tips) {
    const std::string path = PathOf(kTipsFile);
    Json object;
    if (!LoadSaveObject(path, object, [&tips] { SaveData(tips); })) {
        return;
    }
    LoadInt32(object, "handTaps", path, tips.handTaps);
    LoadInt32(object, "barExplained", path, tips.barExplained);
    LoadInt32(object, "jokersExplained", path, tips.jokersExplained);
    LoadInt32(object, "slotsAnnounced", path, tips.slotsAnnounced);
}
