// BaggageType: the food kind of an item, of a customer and of a level's customer group.
//
// The values are stored in level tables and compared everywhere, so they never move: None is 0 and
// the kinds follow from 1 in the order below; a new kind only ever goes at the end.
// kBaggageTypeCount (None included) is the number of values and the exclusive upper bound of a
// random draw of a kind. The name of a kind is its enumerator's name, exactly as the authored
// level table spells it. What else a kind has (templates, colour) is in its row of FoodKinds.h.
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

// "None", "Burger", ...: the kind's name from the food-kind table; an empty view for a value
// outside it.
std::string_view BaggageTypeName(BaggageType kind);

// Exact, case-sensitive match of one of the names of the food-kind table ("None" included). On
// failure `kind` is left as it was.
bool ParseBaggageType(std::string_view name, BaggageType& kind);
