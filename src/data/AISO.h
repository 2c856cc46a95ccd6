// AISO: the catalogue of customer templates, one field per food kind.
//
// The fields are declared in the catalogue's own order (French before Donut), which differs from
// BaggageType's (Donut 5, French 6); nothing may depend on the position of a field. ForKind reads
// the field of the kind's name, the one its row of the food-kind table (FoodKinds.h) names. Filled
// by the scene's content (src/scene); null until then.
#pragma once

#include "data/BaggageType.h"
#include "platform/Template.h"

class AISO {
public:
    const engine::Template* AI_Burger = nullptr;
    const engine::Template* AI_Cake = nullptr;
    const engine::Template* AI_Cookies = nullptr;
    const engine::Template* AI_Croissant = nullptr;
    const engine::Template* AI_French = nullptr;
    const engine::Template* AI_Donut = nullptr;
    const engine::Template* AI_HotDog = nullptr;
    const engine::Template* AI_Lobster = nullptr;
    const engine::Template* AI_Meat = nullptr;
    const engine::Template* AI_Nigiri = nullptr;
    const engine::Template* AI_Pie = nullptr;
    const engine::Template* AI_Roasted = nullptr;
    const engine::Template* AI_Sandwich = nullptr;
    const engine::Template* AI_Steak = nullptr;
    const engine::Template* AI_Sushi = nullptr;
    const engine::Template* AI_Taco = nullptr;

    // The customer template of `kind` ("AI_" + the kind's name); nullptr for None and for any value
    // outside the food-kind table.
    const engine::Template* ForKind(BaggageType kind) const;
};
