#include "data/BaggageType.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kBaggageTypeCount> kNames = {
    "None", "Burger", "Cake", "Cookies", "Croissant", "Donut", "French", "HotDog", "Lobster",
    "Meat", "Nigiri", "Pie",  "Roasted", "Sandwich",  "Steak", "Sushi",  "Taco"};

}  // namespace

std::string_view BaggageTypeName(BaggageType kind) {
    const auto value = static_cast<std::int32_t>(kind);
    if (value < 0 || value >= kBaggageTypeCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(value)];
}

bool ParseBaggageType(std::string_view name, BaggageType& kind) {
    for (std::size_t value = 0; value < kNames.size(); ++value) {
        if (kNames[value] == name) {
            kind = static_cast<BaggageType>(value);
            return true;
        }
    }
    return false;
}
