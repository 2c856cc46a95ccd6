#include "app/Scenario.h"

#include <array>
#include <cstddef>
#include <string>

#include "app/AutoplayBot.h"
#include "baggage/Baggage.h"
#include "core/GameManager.h"
#include "data/FoodKinds.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "data/Tips.h"
#include "jokers/JokerButtonBase.h"
#include "jokers/TimeJoker.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/FirstTimeTips.h"
#include "ui/PauseMenu.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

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

GameData& Progress() {
    return *GameManager::Instance()->data;
}

JokerDataSO& Stock(JokerId id) {
    return *(Progress().AllJokerButtonSO.*JokerKindOf(id).field);
}

FirstTimeTips* TipsOf(engine::Engine& engine) {
    return engine.FindObjectOfType<FirstTimeTips>();
}

// The first level's hand and its line on the bar belong to the hint picture only.
void FirstTipsSeen(engine::Engine& engine) {
    if (FirstTimeTips* tips = TipsOf(engine); tips != nullptr && tips->tips != nullptr) {
        tips->tips->handTaps = Tips::kHandTaps;
        tips->tips->barExplained = 1;
    }
}

JokerButtonBase* JokerButton(engine::Engine& engine, JokerId id) {
    const std::string name = std::string(JokerKindOf(id).name) + "Joker";
    engine::SceneObject* object = engine.FindObject(name);
    return object != nullptr ? object->GetComponent<JokerButtonBase>() : nullptr;
}

// Whether the scenario's one joker tap has been fed; a tap takes two frames to click, so the
// state of the game cannot tell yet. Reset by the scenario's setUp.
bool jokerTapped = false;

// Taps a joker once, when the belt has filled (two seconds after the fast first one).
bool TapJokerOnce(engine::Engine& engine, AutoplayBot& bot, JokerId id) {
    JokerButtonBase* joker = JokerButton(engine, id);
    if (jokerTapped || engine.RealTime() < 3.0 || joker == nullptr || joker->Button() == nullptr) {
        return false;
    }
    jokerTapped = bot.TapButton(*joker->Button());
    return jokerTapped;
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}

const UIManager* Hud(engine::Engine& engine) {
    return engine.FindObjectOfType<UIManager>();
}

void NoJokers(AutoplayBot& bot) {
    bot.SetJokersAllowed(false);
}

// Mid-burst: the confetti well on its way out, before the bot reads the panel and presses Next.
bool WinBursting(engine::Engine& engine) {
    const UIManager* hud = Hud(engine);
    if (hud == nullptr || !Shown(hud->winPanel)) {
        return false;
    }
    const auto* win = hud->winPanel->GetComponent<WinPanel>();
    return win != nullptr && !win->confetti.empty() && win->confetti.front() &&
           glm::length(win->confetti.front()->LocalPosition()) > 100.0f;
}

constexpr Scenario kScenarios[] = {
    {"play", 10.0, true, nullptr, nullptr, nullptr, nullptr},
    {"kinds", 10.0, false, LineUpEveryKind, EveryKindOnTheBelt, nullptr, nullptr},
    {"pause", 10.0, true, nullptr,
     MenuOpenAfterPlay<&PauseMenu::Pause, &PauseMenu::PausePanelShown>, nullptr, nullptr},
    {"settings", 10.0, true, nullptr,
     MenuOpenAfterPlay<&PauseMenu::OpenSettings, &PauseMenu::SettingsShown>, nullptr, nullptr},
    {"win", 60.0, true, FirstTipsSeen, WinBursting, nullptr, nullptr},
    {"lose", 60.0, true,
     [](engine::Engine& engine) {
         FirstTipsSeen(engine);
         if (Stock(JokerId::Back).JokerCount() < 1) {
             Stock(JokerId::Back).SetJokerCount(1);
         }
     },
     [](engine::Engine& engine) {
         const UIManager* hud = Hud(engine);
         return hud != nullptr && Shown(hud->losePanel);
     },
     [](AutoplayBot& bot) {
         bot.SetCareless(true);
         bot.SetJokersAllowed(false);
     },
     nullptr},
    {"buy", 20.0, true,
     [](engine::Engine& engine) {
         FirstTipsSeen(engine);
         jokerTapped = false;
         Stock(JokerId::Hint).SetJokerCount(0);
         Progress().totalMoney = 40.0f;
     },
     [](engine::Engine& engine) {
         const JokerButtonBase* hint = JokerButton(engine, JokerId::Hint);
         return hint != nullptr && Shown(hint->buyJokerPanel);
     },
     NoJokers,
     [](engine::Engine& engine, AutoplayBot& bot) {
         return TapJokerOnce(engine, bot, JokerId::Hint);
     }},
    {"hint", 10.0, false, nullptr,
     [](engine::Engine& engine) {
         const FirstTimeTips* tips = TipsOf(engine);
         return tips != nullptr && tips->HandTarget() != nullptr && tips->hand &&
                tips->hand->Object().ActiveSelf();
     },
     nullptr, nullptr},
    {"timestop", 20.0, true,
     [](engine::Engine& engine) {
         FirstTipsSeen(engine);
         jokerTapped = false;
         if (Stock(JokerId::Time).JokerCount() < 1) {
             Stock(JokerId::Time).SetJokerCount(1);
         }
     },
     [](engine::Engine& engine) {
         const auto* joker = dynamic_cast<TimeJoker*>(JokerButton(engine, JokerId::Time));
         return joker != nullptr && joker->SecondsLeft() > 0.0f && joker->SecondsLeft() <= 2.0f;
     },
     NoJokers,
     [](engine::Engine& engine, AutoplayBot& bot) {
         return TapJokerOnce(engine, bot, JokerId::Time);
     }},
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

long long PlayScenario(engine::Engine& engine, AutoplayBot& bot, const Scenario& scenario,
                       long long frames, bool& ready) {
    constexpr float kFrameDt = 1.0f / 60.0f;
    ready = scenario.ready == nullptr;
    if (scenario.tuneBot != nullptr) {
        scenario.tuneBot(bot);
    }
    engine::Ref<GameManager> scene = engine.FindObjectOfType<GameManager>();
    long long frame = 0;
    for (; frame < frames; ++frame) {
        // The game's own flow brought up the next scene after the bot's next or retry press.
        if (!scene) {
            scene = engine.FindObjectOfType<GameManager>();
            bot.Reset();
        }
        const bool tapped = scenario.act != nullptr && scenario.act(engine, bot);
        if (scenario.botPlays && !tapped) {
            bot.Think();
        }
        engine.Step(kFrameDt);
        if (frame == 0 && scenario.setUp != nullptr) {
            scenario.setUp(engine);
        }
        if (scenario.ready != nullptr && scenario.ready(engine)) {
            ready = true;
            return frame + 1;
        }
    }
    return frame;
}
