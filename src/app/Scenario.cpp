#include "app/Scenario.h"

#include <array>
#include <cstddef>

#include "baggage/Baggage.h"
#include "data/FoodKinds.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "ui/PauseMenu.h"

namespace {

// Every kind but None once: the main list takes all but the last, the filler list the last, so
// the belt draws them in table order and spawning then stops for good (the filler list is empty).
void LineUpEveryKind(engine::Engine& engine) {
    LevelManager* level = engine.FindObjectOfType<LevelManager>();
    if (level == nullptr) {
        return;
    }
    level->baggageList.clear();
    for (std::size_t i = 1; i + 1 < kFoodKinds.size(); ++i) {
        level->baggageList.push_back(kFoodKinds[i].kind);
    }
    level->otherBaggageList = {kFoodKinds.back().kind};
    // Every roll on any level draws the main list while it has entries.
    level->mainBaggageRatio = 100;
}

bool EveryKindOnTheBelt(engine::Engine& engine) {
    const ConveyorBelt* belt = engine.FindObjectOfType<ConveyorBelt>();
    if (belt == nullptr || !belt->allRampBaggage.empty()) {
        return false;
    }
    std::array<bool, kFoodKinds.size()> seen{};
    for (const Baggage* item : engine.FindObjectsOfType<Baggage>()) {
        if (item->IsMoveBand()) {
            seen[static_cast<std::size_t>(FoodKindOf(item->baggageType).kind)] = true;
        }
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (!seen[i]) {
            return false;
        }
    }
    return true;
}

// After three seconds of the bot's play, the menu opens its panel as its button would.
constexpr double kMenuAfterSeconds = 3.0;

template <void (PauseMenu::*open)(), bool (PauseMenu::*shown)() const>
bool MenuOpenAfterPlay(engine::Engine& engine) {
    PauseMenu* menu = engine.FindObjectOfType<PauseMenu>();
    if (menu == nullptr || engine.RealTime() < kMenuAfterSeconds) {
        return false;
    }
    if (!(menu->*shown)()) {
        (menu->*open)();
    }
    return (menu->*shown)();
}

constexpr Scenario kScenarios[] = {
    {"play", 10.0, true, nullptr, nullptr},
    {"kinds", 10.0, false, LineUpEveryKind, EveryKindOnTheBelt},
    {"pause", 10.0, true, nullptr,
     MenuOpenAfterPlay<&PauseMenu::Pause, &PauseMenu::PausePanelShown>},
    {"settings", 10.0, true, nullptr,
     MenuOpenAfterPlay<&PauseMenu::OpenSettings, &PauseMenu::SettingsShown>},
};

}  // namespace

const Scenario* FindScenario(std::string_view name) {
    for (const Scenario& scenario : kScenarios) {
        if (scenario.name == name) {
            return &scenario;
        }
    }
    return nullptr;
}

std::string ScenarioNames() {
    std::string names;
    for (const Scenario& scenario : kScenarios) {
        if (!names.empty()) {
            names += ", ";
        }
        names += scenario.name;
    }
    return names;
}
