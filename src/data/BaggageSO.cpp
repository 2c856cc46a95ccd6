/*
 * Finds an item template through the member pointer in its table row.
 */
#include "data/BaggageSO.h"

#include "data/FoodKinds.h"

const engine::Template* BaggageSO::ForKind(BaggageType kind) const {
    const FoodKind& row = FoodKindOf(kind);
    return row.item != nullptr ? this->*row.item : nullptr;
}
