#include "data/BaggageSO.h"

const engine::Template* BaggageSO::ForKind(BaggageType kind) const {
    switch (kind) {
        case BaggageType::Burger:
            return Burger;
        case BaggageType::Cake:
            return Cake;
        case BaggageType::Cookies:
            return Cookies;
        case BaggageType::Croissant:
            return Croissant;
        case BaggageType::Donut:
            return Donut;
        case BaggageType::French:
            return French;
        case BaggageType::HotDog:
            return HotDog;
        case BaggageType::Lobster:
            return Lobster;
        case BaggageType::Meat:
            return Meat;
        case BaggageType::Nigiri:
            return Nigiri;
        case BaggageType::Pie:
            return Pie;
        case BaggageType::Roasted:
            return Roasted;
        case BaggageType::Sandwich:
            return Sandwich;
        case BaggageType::Steak:
            return Steak;
        case BaggageType::Sushi:
            return Sushi;
        case BaggageType::Taco:
            return Taco;
        case BaggageType::None:
            break;
    }
    return nullptr;
}
