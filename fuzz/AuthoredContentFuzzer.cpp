// Fuzzes the loading of the authored content. The input's pieces (FuzzFolder.h) are, in this
// order, "levels.json", "jokers.json" and "progress.json"; a file without a piece is the one we
// ship.
//
// Whatever the files hold, the load must not crash or hang. When it fails, nothing of the assets
// may have changed; when it succeeds, everything the game later indexes with must be in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzFolder.h"
#include "data/GameAssets.h"

namespace {

// Writes each input over the three content files in a scratch folder, loads that folder and checks
// the result. A snapshot taken before the load is what a failed load is compared with; a
// successful one goes through the range checks instead. The folder, the assets and the shipped
// texts are static, so the assets carry over from one input to the next. The order of these names
// ties each piece to its file and to its shipped text.
const char* const kFiles[] = {"levels.json", "jokers.json", "progress.json"};

std::vector<JokerDataSO*> Jokers(GameAssets& assets) {
    return {&assets.backJokerDataSO, &assets.hintJokerDataSO, &assets.shuffleJokerDataSO,
            &assets.timeJokerDataSO};
}

// Everything the load may write, as plain values.
struct Content {
    std::vector<std::tuple<int, std::vector<std::pair<int, int>>>> levels;
    std::vector<std::tuple<int, int, std::vector<std::int32_t>>> jokers;
    float money = 0.0f;
    int level = 0;

    // Compares member by member, so the order of levels, groups and prices counts. A NaN balance
    // would not even equal itself; RequireInRange stops the run if a load lets one in.
    bool operator==(const Content&) const = default;
};

// Copies plain values and keeps no pointers into the assets, so a later load cannot alter the
// result.
Content Snapshot(GameAssets& assets) {
    Content content;
    for (const Level& level : assets.levelDataSO.Levels) {
        std::vector<std::pair<int, int>> groups;
        for (const LevelStickmanProperty& group : level.LevelStickmanProperty) {
            groups.emplace_back(static_cast<int>(group.StickManType), group.StickManCount);
        }
        content.levels.emplace_back(level.winMoney, groups);
    }
    for (JokerDataSO* joker : Jokers(assets)) {
        content.jokers.emplace_back(joker->JokerCount(), joker->PriceLevel(), joker->PriceList);
    }
    content.money = assets.gameData.totalMoney;
    content.level = assets.gameData.levelCount;
    return content;
}

void RequireInRange(GameAssets& assets) {
    const std::vector<Level>& levels = assets.levelDataSO.Levels;
    fuzz::Require(!levels.empty(), "there is a level");
    for (const Level& level : levels) {
        fuzz::Require(level.winMoney >= 0, "a reward is not negative");
        fuzz::Require(!level.LevelStickmanProperty.empty(), "a level has customers");
        for (const LevelStickmanProperty& group : level.LevelStickmanProperty) {
            const int kind = static_cast<int>(group.StickManType);
            fuzz::Require(kind >= 1 && kind <= 16, "a customer wants a food kind");
            fuzz::Require(group.StickManCount >= 1, "a group has a customer");
        }
    }
    for (JokerDataSO* joker : Jokers(assets)) {
        fuzz::Require(!joker->PriceList.empty(), "a joker has a price");
        for (std::int32_t price : joker->PriceList) {
            fuzz::Require(price >= 0, "a price is not negative");
        }
        // A list of three prices allows levels 0 to 2.
        fuzz::Require(joker->PriceLevel() >= 0 &&
                          joker->PriceLevel() < static_cast<int>(joker->PriceList.size()),
                      "the price level indexes the list");
        fuzz::Require(joker->JokerCount() >= 0, "a stock is not negative");
    }
    const float money = assets.gameData.totalMoney;
    // The finite test is needed for infinity, which would pass the comparison with zero.
    fuzz::Require(std::isfinite(money) && money >= 0.0f, "the balance is finite, not negative");
    const int level = assets.gameData.levelCount;
    // Levels count from 1: with 20 in the table, 1 to 20 pass and 0 fails.
    fuzz::Require(level >= 1 && level <= static_cast<int>(levels.size()),
                  "the level is one of the table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Folder folder;
    static GameAssets assets;
    static const std::vector<std::string> shipped = [] {
        std::vector<std::string> texts;
        for (const char* name : kFiles) {
            std::string text;
            engine::Storage::ReadAllText(std::string(BELTBISTRO_ASSETS_DIR) + "/" + name, text);
            texts.push_back(text);
        }
        return texts;
    }();

    const std::vector<std::string_view> pieces = fuzz::Pieces(data, size);
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        // All three files are rewritten each time, so nothing of the previous input remains. The
        // input "a", NUL, "b" gives levels.json "a", jokers.json "b" and the shipped
        // progress.json. An empty input still has one empty piece, so levels.json becomes empty;
        // pieces after the third are ignored.
        folder.Write(kFiles[i], i < pieces.size() ? pieces[i] : std::string_view(shipped[i]));
    }

    // Must come before the load.
    const Content before = Snapshot(assets);
    if (LoadAuthoredContent(folder.Path().string(), assets)) {
        RequireInRange(assets);
    } else {
        fuzz::Require(Snapshot(assets) == before, "a failed load changes nothing");
    }
    return 0;
}
