// KindFactoryTable: the table of a kind factory — every food kind from Burger to Taco mapped to a
// creator of a new spawner. None has no entry.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "data/BaggageType.h"

template <class Properties>
using KindFactoryTable = std::map<BaggageType, std::function<std::unique_ptr<Properties>()>>;

template <class Properties, class Spawner>
KindFactoryTable<Properties> MakeKindFactoryTable() {
    KindFactoryTable<Properties> table;
    for (int kind = static_cast<int>(BaggageType::Burger);
         kind <= static_cast<int>(BaggageType::Taco); ++kind) {
        table.emplace(static_cast<BaggageType>(kind), [] { return std::make_unique<Spawner>(); });
    }
    return table;
}
