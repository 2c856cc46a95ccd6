// ContentTemplates: the object templates of the game's content — the sixteen food items, the
// sixteen customers and the merge effect — and the catalogues that refer to them.
//
// The templates live for the whole run, like the catalogues pointing at them. Each food template is
// named after its kind ("Burger"), each customer template "AI_" plus the kind, the effect
// "BaggageMerge"; the pool keys its buckets by these names.
#pragma once

#include <array>

#include "data/BaggageType.h"
#include "platform/Template.h"

struct GameAssets;

class ContentTemplates {
public:
    ContentTemplates();
    ContentTemplates(const ContentTemplates&) = delete;
    ContentTemplates& operator=(const ContentTemplates&) = delete;

    const engine::Template& Item(BaggageType kind) const;
    const engine::Template& Customer(BaggageType kind) const;
    const engine::Template& MergeEffect() const { return mergeEffect_; }

    // Points the three catalogues of `assets` at these templates, field by field by kind name.
    void FillCatalogues(GameAssets& assets) const;

private:
    std::array<engine::Template, kBaggageTypeCount> items_;
    std::array<engine::Template, kBaggageTypeCount> customers_;
    engine::Template mergeEffect_;
};
