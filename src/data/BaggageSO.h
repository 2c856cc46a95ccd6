// BaggageSO: the catalogue of food item templates, one field per food kind.
//
// The fields are declared in the catalogue's own order (French before Donut), which differs from
// BaggageType's (Donut 5, French 6); nothing may depend on the position of a field. ForKind reads
// the field of the kind's name, the one its row of the food-kind table (FoodKinds.h) names. Filled
// by the scene's content (src/scene); null until then.
#pragma once

#include "data/BaggageType.h"
#include "platform/Template.h"

class BaggageSO {
public:
    const engine::Template* Burger = nullptr;
    const engine::Template* Cake = nullptr;
    const engine::Template* Cookies = nullptr;
    const engine::Template* Croissant = nullptr;
    const engine::Template* French = nullptr;
    const engine::Template* Donut = nullptr;
    const engine::Template* HotDog = nullptr;
    const engine::Template* Lobster = nullptr;
    const engine::Template* Meat = nullptr;
    const engine::Template* Nigiri = nullptr;
    const engine::Template* Pie = nullptr;
    const engine::Template* Roasted = nullptr;
    const engine::Template* Sandwich = nullptr;
    const engine::Template* Steak = nullptr;
    const engine::Template* Sushi = nullptr;
    const engine::Template* Taco = nullptr;

    // The item template of `kind` (the field of the kind's name); nullptr for None and for any
    // value outside the food-kind table.
    const engine::Template* ForKind(BaggageType kind) const;
};
