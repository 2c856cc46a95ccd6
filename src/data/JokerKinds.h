// JokerKinds: the table of jokers, the one place that says what a joker is — the names of its
// save file and of its field, its data asset, its button on the joker bar (object names, the buy
// panel's title), its icon and the icon's colour. Its price list and starting stock are authored
// in assets/jokers.json under the same name as its save file. Every place that handles all the
// jokers walks this table, so a new joker is a new row plus its behaviour (src/jokers) and its
// icon art (UIRenderer); the README's "Add a joker" lists the steps.
//
// What it promises:
// - Row i is the joker of JokerId i (checked when this header compiles); the joker bar shows the
//   jokers left to right in this order, spread evenly over the screen's width.
// - fileName is the name of the joker's field in AllJokerButtonData, as the save files and the
//   authored file name it: "<fileName>.txt" holds its progress.
// - FindJokerByIcon gives the row whose icon a sprite names, or nullptr.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/AllJokerButtonData.h"
#include "data/GameAssets.h"
#include "platform/MathTypes.h"

enum class JokerId { Back, Hint, Shuffle, Time };

constexpr int kJokerCount = 4;

struct JokerKind {
    JokerId id;
    std::string_view fileName;
    // Where GameData designates its asset, and the asset itself.
    JokerDataSO* AllJokerButtonData::*field;
    JokerDataSO GameAssets::*asset;
    // Its button: the objects are named "<name>Joker" and "<name>JokerBuyPanel".
    std::string_view name;
    std::string_view title;
    // The sprite of its button and of the buy panel's picture, and that icon's colour.
    std::string_view icon;
    engine::Vec4 colour;
    // One line on what a use does: the buy panel shows it, and so does the first use's tip.
    std::string_view explanation;
};

inline constexpr std::array<JokerKind, kJokerCount> kJokerKinds = {{
    {JokerId::Back,
     "BackJokerDataSO",
     &AllJokerButtonData::BackJokerDataSO,
     &GameAssets::backJokerDataSO,
     "Back",
     "Back to belt",
     "joker_Back",
     {0.26f, 0.55f, 0.95f, 1.0f},
     "Sends the food in the bar back to the belt."},
    {JokerId::Hint,
     "HintJokerDataSO",
     &AllJokerButtonData::HintJokerDataSO,
     &GameAssets::hintJokerDataSO,
     "Hint",
     "Hint",
     "joker_Hint",
     {0.98f, 0.70f, 0.16f, 1.0f},
     "Completes a triple for a waiting customer."},
    {JokerId::Shuffle,
     "ShuffleJokerDataSO",
     &AllJokerButtonData::ShuffleJokerDataSO,
     &GameAssets::shuffleJokerDataSO,
     "Shuffle",
     "Shuffle",
     "joker_Shuffle",
     {0.62f, 0.40f, 0.90f, 1.0f},
     "Mixes up the waiting customers."},
    {JokerId::Time,
     "TimeJokerDataSO",
     &AllJokerButtonData::TimeJokerDataSO,
     &GameAssets::timeJokerDataSO,
     "Time",
     "Time stop",
     "joker_Time",
     {0.18f, 0.74f, 0.70f, 1.0f},
     "Stops the belt for three seconds."},
}};

namespace joker_kinds_detail {

constexpr bool RowsInIdOrder() {
    for (std::size_t index = 0; index < kJokerKinds.size(); ++index) {
        const JokerKind& row = kJokerKinds[index];
        if (static_cast<std::size_t>(row.id) != index || row.fileName.empty() ||
            row.field == nullptr || row.asset == nullptr || row.name.empty() || row.icon.empty() ||
            row.explanation.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace joker_kinds_detail

static_assert(joker_kinds_detail::RowsInIdOrder(),
              "kJokerKinds needs one complete row per JokerId, in JokerId order");

constexpr const JokerKind& JokerKindOf(JokerId id) {
    return kJokerKinds[static_cast<std::size_t>(id)];
}

constexpr const JokerKind* FindJokerByIcon(std::string_view sprite) {
    for (const JokerKind& row : kJokerKinds) {
        if (row.icon == sprite) {
            return &row;
        }
    }
    return nullptr;
}
