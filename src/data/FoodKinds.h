// FoodKinds: the table of food kinds, the one place that says what a kind is — its name, the two
// catalogue fields that hold its templates, its colour and its hit box. Every other place that
// needs a kind's particulars reads them here, and every walk over the kinds is bounded by this
// table, so a new kind is a new row (plus its art: a model recipe in FoodMeshes.cpp) rather than a
// hunt. The README's "Add a food kind" lists the steps.
//
// What it promises:
// - Row i describes the BaggageType of value i, None first: kFoodKinds has kBaggageTypeCount rows
//   in value order, each named (checked when this header compiles).
// - Every row but None names both catalogue fields; None names neither, so it has no template.
// - Distinct kinds have distinct colours; a kind's colour is the one a customer wanting it wears.
// - A kind's hit box is fitted to its model as drawn (tests/render/HitShapeTest.cpp): lower and
//   narrower than the model's bounds where a box's corners would otherwise reach over a
//   neighbour's food, never so small that fewer than 95 % of the food's pixels take a tap.
// - FoodKindOf never fails: a value outside the table gets the None row.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/AISO.h"
#include "data/BaggageSO.h"
#include "data/BaggageType.h"
#include "platform/MathTypes.h"

// The part of a kind's model that takes a tap, in the model's unit space (FoodMeshes.h: standing
// on y = 0, centred over the origin, front towards -z): a box standing on the model's floor,
// halfWidth either side across (x), halfDepth either side front to back (z), height tall. The
// camera looks down on the belt, so a tap on a food's top still meets a box lower than the food;
// a box as tall as a round food would reach with its corners over the food behind it.
struct HitBox {
    float halfWidth;
    float halfDepth;
    float height;
};

struct FoodKind {
    BaggageType kind;
    // The kind's name as the level table spells it; its item template takes the same name, its
    // customer template "AI_" and the name.
    std::string_view name;
    // The catalogue fields of its templates; null for None.
    const engine::Template* BaggageSO::*item;
    const engine::Template* AISO::*customer;
    // Its main colour (linear RGB, 0..1).
    engine::Vec3 colour;
    HitBox hit;
};

// clang-format off
inline constexpr std::array<FoodKind, kBaggageTypeCount> kFoodKinds = {{
    // kind, name, catalogue fields; colour; hit box (half width, half depth, height)
    {BaggageType::None,     "None",      nullptr,               nullptr,
     {0.6f, 0.6f, 0.62f}, {0.5f, 0.5f, 1.0f}},
    {BaggageType::Burger,   "Burger",    &BaggageSO::Burger,    &AISO::AI_Burger,
     {0.55f, 0.3f, 0.15f}, {0.49f, 0.5f, 0.26f}},
    {BaggageType::Cake,     "Cake",      &BaggageSO::Cake,      &AISO::AI_Cake,
     {0.96f, 0.56f, 0.72f}, {0.465f, 0.441f, 0.376f}},
    {BaggageType::Cookies,  "Cookies",   &BaggageSO::Cookies,   &AISO::AI_Cookies,
     {0.82f, 0.62f, 0.4f}, {0.408f, 0.382f, 0.228f}},
    {BaggageType::Croissant, "Croissant", &BaggageSO::Croissant, &AISO::AI_Croissant,
     {0.93f, 0.62f, 0.2f}, {0.333f, 0.31f, 0.136f}},
    {BaggageType::Donut,    "Donut",     &BaggageSO::Donut,     &AISO::AI_Donut,
     {0.85f, 0.3f, 0.6f}, {0.46f, 0.451f, 0.158f}},
    {BaggageType::French,   "French",    &BaggageSO::French,    &AISO::AI_French,
     {0.88f, 0.12f, 0.12f}, {0.245f, 0.245f, 0.682f}},
    {BaggageType::HotDog,   "HotDog",    &BaggageSO::HotDog,    &AISO::AI_HotDog,
     {0.95f, 0.85f, 0.15f}, {0.45f, 0.23f, 0.209f}},
    {BaggageType::Lobster,  "Lobster",   &BaggageSO::Lobster,   &AISO::AI_Lobster,
     {0.95f, 0.42f, 0.32f}, {0.37f, 0.5f, 0.2f}},
    {BaggageType::Meat,     "Meat",      &BaggageSO::Meat,      &AISO::AI_Meat,
     {0.45f, 0.22f, 0.3f}, {0.5f, 0.17f, 0.33f}},
    {BaggageType::Nigiri,   "Nigiri",    &BaggageSO::Nigiri,    &AISO::AI_Nigiri,
     {1.0f, 0.7f, 0.5f}, {0.28f, 0.47f, 0.247f}},
    {BaggageType::Pie,      "Pie",       &BaggageSO::Pie,       &AISO::AI_Pie,
     {0.5f, 0.18f, 0.5f}, {0.49f, 0.49f, 0.135f}},
    {BaggageType::Roasted,  "Roasted",   &BaggageSO::Roasted,   &AISO::AI_Roasted,
     {0.7f, 0.5f, 0.2f}, {0.45f, 0.475f, 0.135f}},
    {BaggageType::Sandwich, "Sandwich",  &BaggageSO::Sandwich,  &AISO::AI_Sandwich,
     {0.4f, 0.75f, 0.3f}, {0.4f, 0.41f, 0.387f}},
    {BaggageType::Steak,    "Steak",     &BaggageSO::Steak,     &AISO::AI_Steak,
     {0.3f, 0.3f, 0.35f}, {0.48f, 0.4f, 0.06f}},
    {BaggageType::Sushi,    "Sushi",     &BaggageSO::Sushi,     &AISO::AI_Sushi,
     {0.2f, 0.45f, 0.85f}, {0.47f, 0.29f, 0.338f}},
    {BaggageType::Taco,     "Taco",      &BaggageSO::Taco,      &AISO::AI_Taco,
     {0.2f, 0.7f, 0.7f}, {0.456f, 0.18f, 0.531f}},
}};
// clang-format on

namespace food_kinds_detail {

constexpr bool RowsInValueOrder() {
    for (std::size_t value = 0; value < kFoodKinds.size(); ++value) {
        const FoodKind& row = kFoodKinds[value];
        const bool none = row.kind == BaggageType::None;
        if (static_cast<std::size_t>(row.kind) != value || row.name.empty() ||
            (row.item == nullptr) != none || (row.customer == nullptr) != none ||
            !(row.hit.halfWidth > 0.0f && row.hit.halfDepth > 0.0f && row.hit.height > 0.0f)) {
            return false;
        }
    }
    return true;
}

}  // namespace food_kinds_detail

static_assert(food_kinds_detail::RowsInValueOrder(),
              "kFoodKinds needs one named row per BaggageType value, in value order, each with a "
              "hit box, and every kind but None its two catalogue fields");

// The row of `kind`; the None row for a value outside the table.
constexpr const FoodKind& FoodKindOf(BaggageType kind) {
    const auto value = static_cast<std::size_t>(kind);
    return value < kFoodKinds.size() ? kFoodKinds[value] : kFoodKinds[0];
}
