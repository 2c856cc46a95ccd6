/*
 * Finds a customer template through its table row's member pointer.
 */
#include "data/AISO.h"

#include "data/FoodKinds.h"

const engine::Template* AISO::ForKind(BaggageType kind) const {
    const FoodKind& row = FoodKindOf(kind);
    return row.customer != nullptr ? this->*row.customer : nullptr;
}
