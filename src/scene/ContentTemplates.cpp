#include "scene/ContentTemplates.h"

#include <string>

#include "data/GameAssets.h"

namespace {

constexpr std::size_t Index(BaggageType kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

ContentTemplates::ContentTemplates() {
    for (int value = 1; value < kBaggageTypeCount; ++value) {
        const auto kind = static_cast<BaggageType>(value);
        const std::string name(BaggageTypeName(kind));
        items_[Index(kind)] = {name, nullptr};
        customers_[Index(kind)] = {"AI_" + name, nullptr};
    }
    mergeEffect_ = {"BaggageMerge", nullptr};
}

const engine::Template& ContentTemplates::Item(BaggageType kind) const {
    return items_[Index(kind)];
}

const engine::Template& ContentTemplates::Customer(BaggageType kind) const {
    return customers_[Index(kind)];
}

void ContentTemplates::FillCatalogues(GameAssets& assets) const {
    assets.baggageSO.Burger = &Item(BaggageType::Burger);
    assets.baggageSO.Cake = &Item(BaggageType::Cake);
    assets.baggageSO.Cookies = &Item(BaggageType::Cookies);
    assets.baggageSO.Croissant = &Item(BaggageType::Croissant);
    assets.baggageSO.Donut = &Item(BaggageType::Donut);
    assets.baggageSO.French = &Item(BaggageType::French);
    assets.baggageSO.HotDog = &Item(BaggageType::HotDog);
    assets.baggageSO.Lobster = &Item(BaggageType::Lobster);
    assets.baggageSO.Meat = &Item(BaggageType::Meat);
    assets.baggageSO.Nigiri = &Item(BaggageType::Nigiri);
    assets.baggageSO.Pie = &Item(BaggageType::Pie);
    assets.baggageSO.Roasted = &Item(BaggageType::Roasted);
    assets.baggageSO.Sandwich = &Item(BaggageType::Sandwich);
    assets.baggageSO.Steak = &Item(BaggageType::Steak);
    assets.baggageSO.Sushi = &Item(BaggageType::Sushi);
    assets.baggageSO.Taco = &Item(BaggageType::Taco);
    assets.aiSO.AI_Burger = &Customer(BaggageType::Burger);
    assets.aiSO.AI_Cake = &Customer(BaggageType::Cake);
    assets.aiSO.AI_Cookies = &Customer(BaggageType::Cookies);
    assets.aiSO.AI_Croissant = &Customer(BaggageType::Croissant);
    assets.aiSO.AI_Donut = &Customer(BaggageType::Donut);
    assets.aiSO.AI_French = &Customer(BaggageType::French);
    assets.aiSO.AI_HotDog = &Customer(BaggageType::HotDog);
    assets.aiSO.AI_Lobster = &Customer(BaggageType::Lobster);
    assets.aiSO.AI_Meat = &Customer(BaggageType::Meat);
    assets.aiSO.AI_Nigiri = &Customer(BaggageType::Nigiri);
    assets.aiSO.AI_Pie = &Customer(BaggageType::Pie);
    assets.aiSO.AI_Roasted = &Customer(BaggageType::Roasted);
    assets.aiSO.AI_Sandwich = &Customer(BaggageType::Sandwich);
    assets.aiSO.AI_Steak = &Customer(BaggageType::Steak);
    assets.aiSO.AI_Sushi = &Customer(BaggageType::Sushi);
    assets.aiSO.AI_Taco = &Customer(BaggageType::Taco);
    assets.particleSO.baggageMerge_Part = &mergeEffect_;
}
