#include "data/AISO.h"

const engine::Template* AISO::ForKind(BaggageType kind) const {
    switch (kind) {
        case BaggageType::Burger:
            return AI_Burger;
        case BaggageType::Cake:
            return AI_Cake;
        case BaggageType::Cookies:
            return AI_Cookies;
        case BaggageType::Croissant:
            return AI_Croissant;
        case BaggageType::Donut:
            return AI_Donut;
        case BaggageType::French:
            return AI_French;
        case BaggageType::HotDog:
            return AI_HotDog;
        case BaggageType::Lobster:
            return AI_Lobster;
        case BaggageType::Meat:
            return AI_Meat;
        case BaggageType::Nigiri:
            return AI_Nigiri;
        case BaggageType::Pie:
            return AI_Pie;
        case BaggageType::Roasted:
            return AI_Roasted;
        case BaggageType::Sandwich:
            return AI_Sandwich;
        case BaggageType::Steak:
            return AI_Steak;
        case BaggageType::Sushi:
            return AI_Sushi;
        case BaggageType::Taco:
            return AI_Taco;
        case BaggageType::None:
            break;
    }
    return nullptr;
}
