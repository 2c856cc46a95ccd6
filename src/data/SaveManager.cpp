#include "data/SaveManager.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JsonText.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGameDataFile = "GameData.txt";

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

Json AssetReference(const char* fieldName) {
    return Json{{"asset", fieldName}};
}

void WriteSaveFile(const std::string& path, const Json& content) {
    // Paths whose last write failed: the periodic save retries ten times a second, and one warning
    // per failure spell is enough.
    static std::set<std::string> failing;
    const std::string text = content.dump();
    // A file that already holds exactly this text is left alone: what is on disk afterwards is the
    // same as after rewriting it, and the periodic save then costs a read instead of a write and a
    // rename (which ext4 makes wait for the data). A file changed by anyone else is rewritten.
    static std::string current;
    if (engine::Storage::ReadAllText(path, current) && current == text) {
        failing.erase(path);
        return;
    }
    if (engine::Storage::WriteAllText(path, text)) {
        failing.erase(path);
        return;
    }
    if (failing.insert(path).second) {
        engine::Log::Warning("save file \"" + path +
                             "\" could not be written; the progress stays in memory and the "
                             "next saves try again");
    }
}

void SetAside(const std::string& path, const std::string& problem) {
    const std::string bad = path + ".bad";
    if (engine::Storage::Rename(path, bad)) {
        engine::Log::Warning("save file \"" + path + "\" " + problem + "; set aside as \"" + bad +
                             "\", keeping the values in memory");
    } else {
        engine::Log::Warning("save file \"" + path + "\" " + problem +
                             " and could not be set aside; it is replaced from memory");
    }
}

// The JSON object of the save file at `path`, or false when there is none to read from: the file is
// missing, or it was broken and has been set aside. Either way the caller writes it from memory.
bool ReadSaveObject(const std::string& path, Json& object) {
    if (!engine::Storage::Exists(path)) {
        return false;
    }
    std::string text;
    if (!engine::Storage::ReadAllText(path, text)) {
        SetAside(path, "cannot be read");
        return false;
    }
    std::string error;
    if (!ParseJsonText(text, object, error, false)) {
        SetAside(path, "is not valid JSON (" + error + ")");
        return false;
    }
    if (!object.is_object()) {
        SetAside(path, "does not hold a JSON object");
        return false;
    }
    return true;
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

}  // namespace

std::string SaveManager::PathOf(const std::string& fileName) {
    return engine::Storage::PersistentDataPath() + engine::Storage::DirectorySeparator() + fileName;
}

void SaveManager::SaveData(const GameData& gameData) {
    Json content;
    content["totalMoney"] = ShortestDecimal(gameData.totalMoney);
    content["levelCount"] = gameData.levelCount;
    content["AllJokerButtonSO"] = {{"BackJokerDataSO", AssetReference("BackJokerDataSO")},
                                   {"HintJokerDataSO", AssetReference("HintJokerDataSO")},
                                   {"ShuffleJokerDataSO", AssetReference("ShuffleJokerDataSO")},
                                   {"TimeJokerDataSO", AssetReference("TimeJokerDataSO")}};
    content["AllSo"] = {{"AISO", AssetReference("AISO")},
                        {"BaggageSO", AssetReference("BaggageSO")},
                        {"LevelDataSO", AssetReference("LevelDataSO")},
                        {"ParticleSO", AssetReference("ParticleSO")}};
    WriteSaveFile(PathOf(kGameDataFile), content);
}

void SaveManager::LoadData(GameData& gameData) {
    const std::string path = PathOf(kGameDataFile);
    Json object;
    if (!ReadSaveObject(path, object)) {
        SaveData(gameData);
        return;
    }
    if (const auto money = object.find("totalMoney"); money != object.end()) {
        // Any JSON number will do, whole or not, as long as a float can hold it.
        const double value = money->is_number() ? money->get<double>() : NAN;
        if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX)) {
            gameData.totalMoney = static_cast<float>(value);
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
    if (!ReadSaveObject(path, object)) {
        SaveData(data, textName);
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
