/*
 * Wires the asset objects together and fills them from three authored JSON files.
 * LoadAuthoredContent takes levels, jokers and progress in turn: ReadAuthoredFile parses a file, a
 * checker (ReadLevels, ReadJokers or ReadProgress) validates it into local values, and a fault is
 * logged and ends the load. The levels must come before the progress, whose starting level is
 * limited by their number. The assets are written after all three files have passed, so a failed
 * load leaves them as they were.
 */
#include "data/GameAssets.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "data/FoodKinds.h"
#include "data/JokerKinds.h"
#include "data/JsonText.h"
#include "platform/Log.h"
#include "platform/Storage.h"

// The pointers stored in gameData lead to members of this same object, so they hold only while it
// lives and stays at its address. The joker pointers follow the joker table, where each row names
// both the field to set and the asset it designates.
GameAssets::GameAssets() {
    for (const JokerKind& joker : kJokerKinds) {
        gameData.AllJokerButtonSO.*joker.field = &(this->*joker.asset);
    }
    gameData.AllSo.AISO = &aiSO;
    gameData.AllSo.BaggageSO = &baggageSO;
    gameData.AllSo.LevelDataSO = &levelDataSO;
    gameData.AllSo.ParticleSO = &particleSO;
}

namespace {

using Json = nlohmann::ordered_json;

// Doubles as the mark for "no upper limit" when ReadWholeNumber words its message.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// Each check below returns false at the first fault and leaves its description in `fault`,
// prefixed with where in the file it was found ("level 3, group 2: ...").

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "\"Burger\" to \"Taco\"": the first and the last kind of the food-kind table.
std::string FoodKindRange() {
    // Index 1 skips the None row, which a level file may not use.
    return Quoted(std::string(kFoodKinds[1].name)) + " to " +
           Quoted(std::string(kFoodKinds.back().name));
}

std::string Where(const std::string& place, const std::string& problem) {
    return place.empty() ? problem : place + ": " + problem;
}

// `object` must be a JSON object with exactly the members `names`: a missing member is as wrong as
// an unknown one (most often a misspelt one).
bool HasExactMembers(const Json& object, const std::string& place, const char* what,
                     const std::vector<std::string>& names, std::string& fault) {
    if (!object.is_object()) {
        fault = Where(
            place, std::string("must be a JSON object (") + what + "), not " + JsonExcerpt(object));
        return false;
    }
    // Unknown members are looked for before missing ones, so a misspelt name is reported as it was
    // written: "winMony" gives an unknown member "winMony" rather than a missing "winMoney".
    for (const auto& member : object.items()) {
        bool known = false;
        for (const std::string& name : names) {
            known = known || member.key() == name;
        }
        if (!known) {
            fault = Where(place, "unknown member " + Quoted(member.key()));
            return false;
        }
    }
    for (const std::string& name : names) {
        if (!object.contains(name)) {
            fault = Where(place, "member " + Quoted(name) + " is missing");
            return false;
        }
    }
    return true;
}

// The member must exist, because at() throws on a missing name; callers run HasExactMembers first.
// `out` is written only on success.
bool ReadWholeNumber(const Json& object, const char* name, std::int32_t lowest,
                     std::int32_t highest, const std::string& place, std::int32_t& out,
                     std::string& fault) {
    const Json& value = object.at(name);
    std::int32_t number = 0;
    if (!JsonToInt32(value, number) || number < lowest || number > highest) {
        // With lowest 0 and highest kLargest the text reads "of at least 0"; with 1 and 12 it
        // reads "from 1 to 12".
        std::string range = highest == kLargest ? "of at least " + std::to_string(lowest)
                                                : "from " + std::to_string(lowest) + " to " +
                                                      std::to_string(highest);
        fault = Where(place, Quoted(name) + " must be a whole number " + range + ", not " +
                                 JsonExcerpt(value));
        return false;
    }
    out = number;
    return true;
}

bool ReadLevels(const Json& root, std::vector<Level>& levels, std::string& fault) {
    if (!root.is_array() || root.empty()) {
        fault = "must be a non-empty JSON array of levels, not " + JsonExcerpt(root);
        return false;
    }
    for (std::size_t row = 0; row < root.size(); ++row) {
        // Messages count levels and groups from 1, while the arrays are indexed from 0.
        const std::string place = "level " + std::to_string(row + 1);
        const Json& entry = root[row];
        if (!HasExactMembers(entry, place, "a level", {"winMoney", "LevelStickmanProperty"},
                             fault)) {
            return false;
        }
        Level level;
        if (!ReadWholeNumber(entry, "winMoney", 0, kLargest, place, level.winMoney, fault)) {
            return false;
        }
        const Json& groups = entry.at("LevelStickmanProperty");
        if (!groups.is_array() || groups.empty()) {
            // A level without customers can never be won.
            fault = Where(place,
                          "\"LevelStickmanProperty\" must be a non-empty array of "
                          "customer groups, not " +
                              JsonExcerpt(groups));
            return false;
        }
        for (std::size_t index = 0; index < groups.size(); ++index) {
            const std::string groupPlace = place + ", group " + std::to_string(index + 1);
            const Json& item = groups[index];
            if (!HasExactMembers(item, groupPlace, "a customer group",
                                 {"StickManType", "StickManCount"}, fault)) {
                return false;
            }
            LevelStickmanProperty group;
            const Json& kind = item.at("StickManType");
            // The order matters: get<std::string>() would throw on a value that is not a string.
            // "None" needs its own test because ParseBaggageType accepts it as a name.
            if (!kind.is_string() ||
                !ParseBaggageType(kind.get<std::string>(), group.StickManType) ||
                group.StickManType == BaggageType::None) {
                fault = Where(groupPlace, "\"StickManType\" must name a food kind (" +
                                              FoodKindRange() + "), not " + JsonExcerpt(kind));
                return false;
            }
            if (!ReadWholeNumber(item, "StickManCount", 1, kLargest, groupPlace,
                                 group.StickManCount, fault)) {
                return false;
            }
            level.LevelStickmanProperty.push_back(group);
        }
        levels.push_back(std::move(level));
    }
    return true;
}

// Holds the checked starting values of one joker until every file has passed.
struct JokerStart {
    std::int32_t jokerCount = 0;
    std::int32_t priceLevel = 0;
    std::vector<std::int32_t> prices;
};

using JokerStarts = std::array<JokerStart, kJokerCount>;

// One member per joker of the joker table, under its save file's name.
bool ReadJokers(const Json& root, JokerStarts& jokers, std::string& fault) {
    // Built in table order, so jokers[index] belongs to kJokerKinds[index]. LoadAuthoredContent
    // relies on this pairing when it copies the values; the order of the members in the file does
    // not matter.
    std::vector<std::string> names;
    for (const JokerKind& joker : kJokerKinds) {
        names.emplace_back(joker.fileName);
    }
    if (!HasExactMembers(root, "", "one member per joker", names, fault)) {
        return false;
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string place = Quoted(names[index]);
        const Json& entry = root.at(names[index]);
        if (!HasExactMembers(entry, place, "a joker", {"jokerCount", "priceLevel", "PriceList"},
                             fault)) {
            return false;
        }
        JokerStart& joker = jokers[index];
        const Json& prices = entry.at("PriceList");
        bool valid = prices.is_array() && !prices.empty();
        // The loop stops at the first bad price. That entry is still pushed, but the function then
        // returns false and the caller drops the whole list.
        for (std::size_t step = 0; valid && step < prices.size(); ++step) {
            std::int32_t price = 0;
            valid = JsonToInt32(prices[step], price) && price >= 0;
            joker.prices.push_back(price);
        }
        if (!valid) {
            fault = Where(place,
                          "\"PriceList\" must be a non-empty array of whole numbers of "
                          "at least 0, not " +
                              JsonExcerpt(prices));
            return false;
        }
        // The list is known to be non-empty here, so the subtraction cannot wrap. Four prices
        // allow price levels 0 to 3.
        const auto lastLevel = static_cast<std::int32_t>(joker.prices.size() - 1);
        if (!ReadWholeNumber(entry, "jokerCount", 0, kLargest, place, joker.jokerCount, fault) ||
            !ReadWholeNumber(entry, "priceLevel", 0, lastLevel, place, joker.priceLevel, fault)) {
            return false;
        }
    }
    return true;
}

bool ReadProgress(const Json& root, std::size_t levelRows, float& totalMoney,
                  std::int32_t& levelCount, std::string& fault) {
    if (!HasExactMembers(root, "", "the starting progress", {"totalMoney", "levelCount"}, fault)) {
        return false;
    }
    const Json& money = root.at("totalMoney");
    // Anything that is not a number becomes -1, so the range test below rejects it with the same
    // message. The FLT_MAX limit keeps the later conversion to float in range.
    const double value = money.is_number() ? money.get<double>() : -1.0;
    if (!std::isfinite(value) || value < 0.0 || value > static_cast<double>(FLT_MAX)) {
        fault = "\"totalMoney\" must be a number of at least 0, not " + JsonExcerpt(money);
        return false;
    }
    totalMoney = static_cast<float>(value);
    // The row count is capped before it is narrowed to 32 bits. The starting level counts from 1,
    // so 12 levels allow 1 to 12; ReadLevels refuses an empty table, which keeps this range from
    // being empty.
    const auto lastLevel = static_cast<std::int32_t>(
        std::min<std::size_t>(levelRows, static_cast<std::size_t>(kLargest)));
    return ReadWholeNumber(root, "levelCount", 1, lastLevel, "", levelCount, fault);
}

// Reads and parses one authored file; on failure warns and returns false.
bool ReadAuthoredFile(const std::string& path, Json& root) {
    std::string text;
    if (!engine::Storage::ReadAllText(path, text)) {
        engine::Log::Warning("authored file " + Quoted(path) + " is missing or cannot be read");
        return false;
    }
    std::string error;
    if (!ParseJsonText(text, root, error, true)) {
        engine::Log::Warning("authored file " + Quoted(path) + " is not valid JSON: " + error);
        return false;
    }
    return true;
}

void WarnFault(const std::string& path, const std::string& fault) {
    engine::Log::Warning("authored file " + Quoted(path) + ": " + fault);
}

}  // namespace

bool LoadAuthoredContent(const std::string& folder, GameAssets& assets) {
    const auto pathOf = [&folder](const char* name) {
        return folder + engine::Storage::DirectorySeparator() + name;
    };
    std::string fault;

    // Everything is read into locals first, so a fault in a later file changes nothing.
    const std::string levelsPath = pathOf("levels.json");
    // Reused for all three files. This works because the checkers copy what they need, and nothing
    // keeps a reference into it after they return.
    Json root;
    std::vector<Level> levels;
    // ReadAuthoredFile has already logged its own warning, so returning is enough. The checkers
    // only fill `fault`, which is why their failures go through WarnFault.
    if (!ReadAuthoredFile(levelsPath, root)) {
        return false;
    }
    if (!ReadLevels(root, levels, fault)) {
        WarnFault(levelsPath, fault);
        return false;
    }

    const std::string jokersPath = pathOf("jokers.json");
    JokerStarts jokers;
    if (!ReadAuthoredFile(jokersPath, root)) {
        return false;
    }
    if (!ReadJokers(root, jokers, fault)) {
        WarnFault(jokersPath, fault);
        return false;
    }

    const std::string progressPath = pathOf("progress.json");
    float totalMoney = 0.0f;
    std::int32_t levelCount = 1;
    if (!ReadAuthoredFile(progressPath, root)) {
        return false;
    }
    // levels.size() must be read before the table is moved into the assets below.
    if (!ReadProgress(root, levels.size(), totalMoney, levelCount, fault)) {
        WarnFault(progressPath, fault);
        return false;
    }

    // No step from here on returns false, so the assets are not left half filled by a rejected
    // file. Any new check belongs above this line.
    assets.levelDataSO.Levels = std::move(levels);
    for (std::size_t index = 0; index < kJokerKinds.size(); ++index) {
        JokerDataSO& joker = assets.*kJokerKinds[index].asset;
        // The list first: the price level's guard checks against it. Both values were checked
        // above.
        joker.PriceList = std::move(jokers[index].prices);
        joker.SetJokerCount(jokers[index].jokerCount);
        joker.SetPriceLevel(jokers[index].priceLevel);
    }
    assets.gameData.totalMoney = totalMoney;
    assets.gameData.levelCount = levelCount;
    return true;
}
