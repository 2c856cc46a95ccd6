#include "data/SaveManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "data/JsonText.h"
#include "data/SettingsData.h"
#include "data/Tips.h"
#include "platform/AppendNumber.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGameDataName = "GameData";
constexpr const char* kGameDataFile = "GameData.txt";
constexpr const char* kSettingsName = "Settings";
constexpr const char* kSettingsFile = "Settings.txt";
constexpr const char* kTipsName = "Tips";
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

// What the game last wrote to one save file: its text and the stamp of the file it left. A
// periodic save whose text is the same as last time, to a file that still has that stamp, has
// nothing to do; no file is read back to find that out. Within one engine frame the file is not
// even stat'ed again: in the fast first second the periodic save runs three times a frame, with
// nothing in between that could have changed the file but a load, which forgets the frame.
//
// The text of the next save is built only when the values it shows changed: the record keeps the
// values its last text was built from, and a save with the same values reuses that text as it is
// (and knows, without comparing, whether it is the text the file holds).
struct SavedFile {
    std::string name;              // the file's name in the data folder, without ".txt"
    std::uint64_t folder = ~0ull;  // Storage::PersistentDataPathVersion() of `path`
    std::string path;
    std::string text;                   // what the file holds, while `stamped`
    std::string built;                  // the text of the last save, kept from save to save
    std::vector<std::int32_t> builtOf;  // the values `built` shows (empty: nothing built yet)
    bool textIsBuilt = false;           // `text` is `built` as it is now
    bool stamped = false;               // text and stamp describe what is on disk
    engine::Storage::FileStamp stamp;
    std::uint64_t stampedInFrame = 0;  // Engine::SteppingFrame() when text and stamp were last true
};

std::vector<std::unique_ptr<SavedFile>>& SavedFiles() {
    static std::vector<std::unique_ptr<SavedFile>> files;
    return files;
}

// One record per save file, found by name (the file set is small and fixed). A record is made the
// first time its file is saved; a change of data folder resets it. The search starts after the
// record found last: a periodic save asks for the files in the same order every time, so the
// first name compared is almost always the one.
SavedFile& SavedFileNamed(std::string_view name) {
    std::vector<std::unique_ptr<SavedFile>>& files = SavedFiles();
    static std::size_t last = 0;
    SavedFile* file = nullptr;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t at = (last + 1 + i) % files.size();
        if (files[at]->name == name) {
            file = files[at].get();
            last = at;
            break;
        }
    }
    if (file == nullptr) {
        files.push_back(std::make_unique<SavedFile>());
        file = files.back().get();
        file->name = name;
        last = files.size() - 1;
    }
    if (file->folder != engine::Storage::PersistentDataPathVersion()) {
        file->folder = engine::Storage::PersistentDataPathVersion();
        file->path = SaveManager::PathOf(file->name + ".txt");
        file->text.clear();
        file->textIsBuilt = false;
        file->stamped = false;
    }
    return *file;
}

// The file's text for `head` and then `tail` (the saved fields, each as 32 bits): the last one
// built when the values are the same, else `build(text)` in place of it. Neither allocates once
// the text and the values have had their largest size.
template <class Build>
const std::string& TextFor(SavedFile& file, std::initializer_list<std::int32_t> head,
                           std::span<const std::int32_t> tail, Build build) {
    const std::vector<std::int32_t>& was = file.builtOf;
    const bool same = !was.empty() && was.size() == head.size() + tail.size() &&
                      std::equal(head.begin(), head.end(), was.begin()) &&
                      std::equal(tail.begin(), tail.end(), was.begin() + head.size());
    if (!same) {
        file.built.clear();
        build(file.built);
        file.textIsBuilt = false;
        file.builtOf.assign(head.begin(), head.end());
        file.builtOf.insert(file.builtOf.end(), tail.begin(), tail.end());
    }
    return file.built;
}

// The float's bits: a balance counts as unchanged only when it is the very same float (0.0 and
// -0.0 print differently).
std::int32_t FloatBits(float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The number as the JSON writer prints a double: its shortest text, "null" when not finite.
void AppendDouble(std::string& text, double value) {
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    char digits[64];
    text.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
}

// A path is reported at most once a spell: a save that succeeds again ends the spell.
void EndReport(const std::string& path) {
    std::set<std::string>& reported = Reported();
    if (!reported.empty()) {
        reported.erase(path);
    }
}

// True when the file, as far as we know, holds the text just built.
bool HoldsBuilt(SavedFile& file) {
    if (!file.textIsBuilt && file.text == file.built) {
        file.textIsBuilt = true;
    }
    return file.textIsBuilt;
}

// The file now holds the text just built, with stamp `stamp`.
void NowHoldsBuilt(SavedFile& file, const engine::Storage::FileStamp& stamp) {
    if (!file.textIsBuilt) {
        file.text = file.built;
        file.textIsBuilt = true;
    }
    file.stamp = stamp;
    file.stamped = true;
    EndReport(file.path);
}

// Writes the text built last (TextFor) to the file unless it already holds it. Something in the
// file's place that is not a regular file is never replaced.
void WriteSaveFile(SavedFile& file) {
    const std::string& text = file.built;
    const std::uint64_t frame = engine::Engine::SteppingFrame();
    if (frame != 0 && file.stamped && file.stampedInFrame == frame && HoldsBuilt(file)) {
        return;  // found or written as it is earlier in this very frame
    }
    file.stampedInFrame = frame;
    engine::Storage::FileStamp now;
    const auto found = engine::Storage::Stamp(file.path, now);
    if (found == engine::Storage::ReadResult::NotRegular) {
        WarnNotRegular(file.path);
        file.stamped = false;
        return;
    }
    if (found == engine::Storage::ReadResult::Ok) {
        const bool ours = file.stamped && now == file.stamp;
        bool same = ours && HoldsBuilt(file);
        if (!same && now.size == text.size() && !ours) {
            // Not the file we last wrote (the first save to it in this folder, or someone else
            // wrote it since): it may hold the text already, which one read finds out.
            static std::string held;
            same = engine::Storage::ReadFile(file.path, held, kLargestSaveFile) ==
                       engine::Storage::ReadResult::Ok &&
                   held == text;
        }
        if (same) {
            // Left alone: the outcome on disk is the same, and the save costs one stat instead
            // of a write and a rename (which ext4 makes wait for the data).
            NowHoldsBuilt(file, now);
            return;
        }
    }
    if (engine::Storage::WriteAllText(file.path, text, &now)) {
        NowHoldsBuilt(file, now);
        return;
    }
    file.stamped = false;
    if (Reported().insert(file.path).second) {
        engine::Log::Warning("save file \"" + file.path +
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
    // A load may set a file aside: the next save checks the disk again, even in this frame.
    for (const auto& file : SavedFiles()) {
        file->stampedInFrame = 0;
    }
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
    // Everything after the level count names assets only and never changes: made once.
    static const std::string tail = [] {
        Json references;
        Json& jokers = references["AllJokerButtonSO"] = Json::object();
        for (const JokerKind& joker : kJokerKinds) {
            jokers[std::string(joker.fileName)] = AssetReference(joker.fileName);
        }
        references["AllSo"] = {{"AISO", AssetReference("AISO")},
                               {"BaggageSO", AssetReference("BaggageSO")},
                               {"LevelDataSO", AssetReference("LevelDataSO")},
                               {"ParticleSO", AssetReference("ParticleSO")}};
        return "," + references.dump().substr(1);
    }();
    SavedFile& file = SavedFileNamed(kGameDataName);
    // The balance's shortest text takes a few trial prints: made only when the balance changed.
    TextFor(file, {FloatBits(gameData.totalMoney), gameData.levelCount}, {},
            [&gameData](std::string& text) {
                text += "{\"totalMoney\":";
                AppendDouble(text, ShortestDecimal(gameData.totalMoney));
                text += ",\"levelCount\":";
                engine::AppendNumber(text, gameData.levelCount);
                text += tail;
            });
    WriteSaveFile(file);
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

void SaveManager::SaveData(const JokerDataSO& data, std::string_view textName) {
    SavedFile& file = SavedFileNamed(textName);
    // The count, the level, then the prices: a list of another length never matches.
    TextFor(file, {data.jokerCount, data.priceLevel}, data.PriceList, [&data](std::string& text) {
        text += "{\"jokerCount\":";
        engine::AppendNumber(text, data.jokerCount);
        text += ",\"priceLevel\":";
        engine::AppendNumber(text, data.priceLevel);
        text += ",\"PriceList\":[";
        for (std::size_t i = 0; i < data.PriceList.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            engine::AppendNumber(text, data.PriceList[i]);
        }
        text += "]}";
    });
    WriteSaveFile(file);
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
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    SavedFile& file = SavedFileNamed(kSettingsName);
    TextFor(file, {settings.effectsOn, settings.musicOn, settings.vibrationOn}, {},
            [&settings, &flag](std::string& text) {
                text += "{\"effectsOn\":";
                text += flag(settings.effectsOn);
                text += ",\"musicOn\":";
                text += flag(settings.musicOn);
                text += ",\"vibrationOn\":";
                text += flag(settings.vibrationOn);
                text += '}';
            });
    WriteSaveFile(file);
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
    SavedFile& file = SavedFileNamed(kTipsName);
    TextFor(file, {tips.handTaps, tips.barExplained, tips.jokersExplained, tips.slotsAnnounced}, {},
            [&tips](std::string& text) {
                text += "{\"handTaps\":";
                engine::AppendNumber(text, tips.handTaps);
                text += ",\"barExplained\":";
                engine::AppendNumber(text, tips.barExplained);
                text += ",\"jokersExplained\":";
                engine::AppendNumber(text, tips.jokersExplained);
                text += ",\"slotsAnnounced\":";
                engine::AppendNumber(text, tips.slotsAnnounced);
                text += '}';
            });
    WriteSaveFile(file);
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
