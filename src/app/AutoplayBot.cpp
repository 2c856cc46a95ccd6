#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/EventManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/spline/SplineFollower.h"

namespace {

using KindCounts = std::array<int, kBaggageTypeCount>;

std::size_t Index(BaggageType kind) {
    const auto value = static_cast<std::size_t>(kind);
    return value < kBaggageTypeCount ? value : 0;
}

constexpr float kScreenMargin = 8.0f;

struct Candidate {
    Baggage* item;
    int score;
    int order;  // belt piece order, for a stable choice among equals
};

}  // namespace

AutoplayBot::AutoplayBot() {
    EventManager::AddHandler(GameEvent::OnWin, this, &AutoplayBot::OnWin);
    EventManager::AddHandler(GameEvent::OnLose, this, &AutoplayBot::OnLose);
}

AutoplayBot::~AutoplayBot() {
    EventManager::RemoveHandler(GameEvent::OnWin, this, &AutoplayBot::OnWin);
    EventManager::RemoveHandler(GameEvent::OnLose, this, &AutoplayBot::OnLose);
}

void AutoplayBot::Reset() {
    outcome_ = Outcome::Playing;
    taps_ = 0;
    wait_ = 0;
}

void AutoplayBot::OnWin() {
    if (outcome_ == Outcome::Playing) {
        outcome_ = Outcome::Won;
    }
}

void AutoplayBot::OnLose() {
    if (outcome_ == Outcome::Playing) {
        outcome_ = Outcome::Lost;
    }
}

void AutoplayBot::Think() {
    if (outcome_ != Outcome::Playing) {
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    RaySelectionManager* selection = RaySelectionManager::Instance();
    if (selection == nullptr || selection->currentBaggage) {
        return;
    }
    engine::Vec2 point{0.0f};
    if (ChooseItem(point) == nullptr) {
        return;
    }
    // A whole tap between two frames: the pointer shows it as a press in the next frame and as
    // the release in the one after.
    engine::Pointer::Feed(true, point);
    engine::Pointer::Feed(false, point);
    ++taps_;
    wait_ = kFramesBetweenTaps;
}

bool AutoplayBot::Aim(Baggage& item, engine::Vec2& screenPoint) {
    engine::Camera* camera = engine::Camera::Main();
    RaySelectionManager* selection = RaySelectionManager::Instance();
    engine::Transform* piece = item.GetTransform().Parent();
    if (camera == nullptr || selection == nullptr || piece == nullptr) {
        return false;
    }
    // The press is seen in the next frame, after the belt has moved on by one frame's game time:
    // aim where the item will be then.
    engine::Vec3 position = item.GetTransform().Position();
    if (auto* follower = piece->Object().GetComponent<engine::SplineFollower>()) {
        if (engine::SplinePath* path = follower->Path()) {
            const double length = path->Length();
            const float gameDt =
                std::min(engine::Engine::kMaxFrameGameTime, engine::Time::TimeScale() / 60.0f);
            const double ahead = follower->GetPercent() * length +
                                 static_cast<double>(follower->FollowSpeed() * gameDt);
            position += path->Evaluate(ahead).position - piece->Position();
        }
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(position);
    const engine::Vec2 size = engine::Screen::Size();
    if (screen.z <= 0.0f || screen.x < kScreenMargin || screen.y < kScreenMargin ||
        screen.x > size.x - kScreenMargin || screen.y > size.y - kScreenMargin) {
        return false;
    }
    // Only an item the finger would really reach: nothing in front of it on the tap's ray.
    engine::RaycastHit hit;
    const engine::Vec3 now = camera->WorldToScreenPoint(item.GetTransform().Position());
    const engine::Ray nowRay = camera->ScreenPointToRay({now.x, now.y});
    if (!engine::Physics::Raycast(nowRay.origin, nowRay.direction, engine::Physics::kUnlimited,
                                  selection->layerMask, hit) ||
        hit.transform != &item.GetTransform()) {
        return false;
    }
    screenPoint = {screen.x, screen.y};
    return true;
}

Baggage* AutoplayBot::ChooseItem(engine::Vec2& screenPoint) const {
    SlotManager* bar = SlotManager::Instance();
    AIManager* customers = AIManager::Instance();
    ConveyorBelt* belt = ConveyorBelt::Instance();
    if (bar == nullptr || customers == nullptr || belt == nullptr) {
        return nullptr;
    }

    int free = 0;
    KindCounts held{};
    for (Slot* slot : bar->allSlot) {
        if (slot->IsOpenAndFree()) {
            ++free;
        } else if (!slot->IsFree()) {
            ++held[Index(slot->baggageType)];
        }
    }
    if (free == 0) {
        return nullptr;
    }

    std::array<bool, kBaggageTypeCount> atFront{};
    for (BaggageType kind : customers->FrontAITypes()) {
        atFront[Index(kind)] = kind != BaggageType::None;
    }
    KindCounts inRows{};
    for (AIRowControl* row : customers->allRow) {
        for (AIRowSlot* place : row->AIRowSlots) {
            ++inRows[Index(place->AIType)];
        }
    }
    // A triple already waiting for its merge means the bar is about to change: look again after.
    for (std::size_t k = 1; k < atFront.size(); ++k) {
        if (atFront[k] && held[k] >= 3) {
            return nullptr;
        }
    }

    // What the belt and the ramp will still bring without new spawns: a player sees both.
    KindCounts supply{};
    for (const auto& rampItem : belt->allRampBaggage) {
        if (engine::SceneObject* object = rampItem.Get()) {
            if (auto* item = object->GetComponent<Baggage>()) {
                ++supply[Index(item->baggageType)];
            }
        }
    }
    std::vector<Baggage*> onBelt;
    bool beltFull = true;
    for (const auto& pieceRef : belt->allConveyor) {
        engine::SceneObject* piece = pieceRef.Get();
        if (piece == nullptr) {
            continue;
        }
        if (piece->GetTransform().ChildCount() == 0) {
            beltFull = false;
            continue;
        }
        auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
        if (item == nullptr || !item->IsMoveBand() || item->isSelect || item->isHaveSlot) {
            continue;
        }
        ++supply[Index(item->baggageType)];
        onBelt.push_back(item);
    }

    // Commits still needed to serve the easiest front customer whose triple is in sight (three
    // if none is): the places every other commit must leave free.
    int needed = 3;
    // The belt is jammed while every piece is taken; an item on the ramp that would complete a
    // triple can only come down once some piece is emptied.
    bool rampCompletes = false;
    for (std::size_t k = 1; k < atFront.size(); ++k) {
        if (atFront[k] && held[k] + supply[k] >= 3) {
            needed = std::min(needed, 3 - held[k]);
        }
    }
    for (const auto& rampItem : belt->allRampBaggage) {
        if (engine::SceneObject* object = rampItem.Get()) {
            if (auto* item = object->GetComponent<Baggage>()) {
                const std::size_t k = Index(item->baggageType);
                rampCompletes = rampCompletes || (atFront[k] && held[k] == 2);
            }
        }
    }
    const bool unjam = beltFull && rampCompletes;

    std::vector<Candidate> candidates;
    bool anyWanted = false;
    int order = 0;
    for (Baggage* item : onBelt) {
        ++order;
        const std::size_t k = Index(item->baggageType);
        const int c = std::min(held[k], 2);
        const int left = free - 1;  // free places after this commit
        const int rest = 2 - c;     // commits after this one that the triple still needs
        int score = 0;
        if (atFront[k] && c + supply[k] >= 3) {
            // The triple can be finished from what is in sight; its last item may take the last
            // place, since it merges at once.
            if (left < rest) {
                continue;
            }
            score = 1000 + 100 * c;
        } else if (atFront[k]) {
            // Wanted now, but the rest is not in sight yet: keep a place spare, unless the belt
            // is jammed and taking it is the only way to let the ramp's items down.
            if (left < rest + (beltFull ? 0 : 1)) {
                continue;
            }
            score = 700 + 100 * c;
        } else {
            // Unjamming only needs the last place kept for the completing item.
            if (left < (unjam ? 1 : needed + 1)) {
                continue;
            }
            if (c == 2) {
                score = 600;
            } else if (inRows[k] > 0) {
                score = 400 + 50 * c;
            } else {
                score = 100 + 10 * c;  // nobody wants it: only to unclog the belt
            }
        }
        anyWanted = anyWanted || score >= 400;
        candidates.push_back({item, score, order});
    }
    const bool clogged = (beltFull && !anyWanted) || unjam;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    for (const Candidate& candidate : candidates) {
        if (candidate.score < 400 && !clogged) {
            break;
        }
        if (Aim(*candidate.item, screenPoint)) {
            return candidate.item;
        }
    }
    return nullptr;
}
