/*
 * Converts food kinds to names and back through kFoodKinds.
 */
#include "data/BaggageType.h"

#include "data/FoodKinds.h"

std::string_view BaggageTypeName(BaggageType kind) {
    const auto value = static_cast<std::int32_t>(kind);
    // Checked here because FoodKindOf would turn a value such as 17 into the None row.
    if (value < 0 || value >= kBaggageTypeCount) {
        return {};
    }
    return FoodKindOf(kind).name;
}

bool ParseBaggageType(std::string_view name, BaggageType& kind) {
    for (const FoodKind& row : kFoodKinds) {
        if (row.name == name) {
            kind = row.kind;
            return true;
        }
    }
    return false;
}
