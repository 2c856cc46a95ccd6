// BaggageType: the food kind of an item, of a customer and of a level's customer group.
//
// The values are stored in level tables and compared everywhere, so they never move: None is 0 and
// the sixteen kinds are 1 to 16 in the order below. kBaggageTypeCount (17, None included) is the
// exclusive upper bound of a random draw of a kind. The name of a kind is its enumerator's name,
// exactly as the authored level table spells it.
#pragma once

#include <cstdint>
#include <string_view>

enum class BaggageType : std::int32_t {
    None = 0,
    Burger,
    Cake,
    Cookies,
    Croissant,
    Donut,
    French,
    HotDog,
    Lobster,
    Meat,
    Nigiri,
    Pie,
    Roasted,
    Sandwich,
    Steak,
    Sushi,
    Taco
};

constexpr int kBaggageTypeCount = 17;

// "None", "Burger", ... "Taco"; an empty view for a value outside 0..16.
std::string_view BaggageTypeName(BaggageType kind);

// Exact, case-sensitive match of one of the seventeen names ("None" included). On failure `kind`
// is left as it was.
bool ParseBaggageType(std::string_view name, BaggageType& kind);
