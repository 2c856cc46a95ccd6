// KindFactoryTable: the table of a kind factory — every food kind of the food-kind table but None
// mapped to a creator of a new spawner. None has no entry.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "data/FoodKinds.h"

template <class Properties>
using KindFactoryTable = std::map<BaggageType, std::function<std::unique_ptr<Properties>()>>;

template <class Properties, class Spawner>
KindFactoryTable<Properties> MakeKindFactoryTable() {
    KindFactoryTable<Properties> table;
    for (const FoodKind& row : kFoodKinds) {
        if (row.kind != BaggageType::None) {
            table.emplace(row.kind, [] { return std::make_unique<Spawner>(); });
        }
    }
    return table;
}
