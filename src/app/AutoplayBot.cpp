#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"
#include "jokers/JokerButtonBase.h"
#include "jokers/JokerBuyButton.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "scene/ClosePanelButton.h"
#include "scene/GameInterface.h"
#include "ui/NextButton.h"
#include "ui/RestartButton.h"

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

// Best score first, equal scores in the order given: the order a stable sort gives, in place (a
// stable sort takes a buffer from the heap).
void SortByScore(Candidate* first, Candidate* last) {
    for (Candidate* next = first + (first != last ? 1 : 0); next < last; ++next) {
        const Candidate moved = *next;
        Candidate* at = next;
        for (; at > first && (at - 1)->score < moved.score; --at) {
            *at = *(at - 1);
        }
        *at = moved;
    }
}

int Stock(const JokerButtonBase& joker) {
    return joker.JokerDataSO != nullptr ? joker.JokerDataSO->JokerCount() : 0;
}

}  // namespace

void AutoplayBot::FindInterface() {
    if (scene_) {
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    scene_ = engine.FindObjectOfType<GameManager>();
    jokerButtons_ = {};
    const GameData* data = scene_ ? scene_->data : nullptr;
    // The interface says what it made (hidden result panels' buttons included).
    const GameInterface::Buttons& built = GameInterface::Built();
    for (const engine::Ref<JokerButtonBase>& button : built.jokers) {
        JokerButtonBase* joker = button.Get();
        // Which joker a button is, by the asset it is bound to.
        for (const JokerKind& kind : kJokerKinds) {
            if (data != nullptr && joker != nullptr && joker->JokerDataSO != nullptr &&
                data->AllJokerButtonSO.*kind.field == joker->JokerDataSO) {
                jokerButtons_[static_cast<std::size_t>(kind.id)] = joker;
            }
        }
    }
    next_ = built.next;
    restart_ = built.restart;
}

JokerButtonBase* AutoplayBot::Joker(JokerId id) const {
    JokerButtonBase* joker = jokerButtons_[static_cast<std::size_t>(id)].Get();
    return joker != nullptr && joker->IsActiveAndEnabled() ? joker : nullptr;
}

bool AutoplayBot::AnyPanelShown() const {
    for (const auto& joker : jokerButtons_) {
        if (joker && joker->buyJokerPanel && joker->buyJokerPanel->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

struct AutoplayBot::Sight {
    bool valid = false;
    int free = 0;  // open places without an item
    int open = 0;  // open places
    KindCounts held{};
    std::array<bool, kBaggageTypeCount> atFront{};
    KindCounts inRows{};
    KindCounts supply{};  // on the belt (tappable) and on the ramp
    bool beltFull = true;
    int freePieces = 0;
    bool rampCompletes = false;
    int customers = 0;
    bool anyFront = false;
    bool mergePending = false;  // a front triple waits in the bar for its merge
};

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
    jokers_ = 0;
    wait_ = 0;
    stuck_ = 0;
    outOfReach_ = 0;
    jokerPause_ = 0;
    panelShown_ = 0;
    heldFrames_ = 0;
    mergeWait_ = 0;
    handedOver_ = false;
    pendingUse_ = nullptr;
    errand_ = Errand::None;
    errandJoker_.Reset();
}

int AutoplayBot::Jokers() const {
    // A use fed in the last frames is already in the stock, even if the bot has not looked since.
    const bool spent = pendingUse_ != nullptr && pendingUse_->JokerCount() < stockBefore_;
    return jokers_ + (spent ? 1 : 0);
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
    FindInterface();
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (pendingUse_ != nullptr) {
        jokers_ += pendingUse_->JokerCount() < stockBefore_ ? 1 : 0;
        pendingUse_ = nullptr;
    }
    if (outcome_ != Outcome::Playing) {
        HandOver();
        return;
    }
    if (errand_ != Errand::None) {
        RunErrand();
        return;
    }
    RaySelectionManager* selection = RaySelectionManager::Instance();
    if (selection == nullptr) {
        return;
    }
    if (WaitsOnLifted(*selection)) {
        return;
    }
    jokerPause_ = std::max(0, jokerPause_ - 1);
    // The first second runs twenty times fast: the belt is filling, nothing is stuck yet.
    const bool settled = engine::Time::TimeScale() <= 1.0f;

    if (jokersAllowed_ && settled && jokerPause_ == 0 && !AnyPanelShown()) {
        if (JokerButtonBase* joker = ChoosePurchase()) {
            if (engine::Button* button = joker->Button(); button != nullptr && TapButton(*button)) {
                errand_ = Errand::Buy;
                errandJoker_ = joker;
                jokerPause_ = kJokerPause;
                return;
            }
        }
    }

    Sight sight;
    Look(sight);
    if (!sight.valid) {
        return;
    }
    GiveUpOnLateMerge(sight);
    engine::Vec2 point{0.0f};
    bool wantedOutOfReach = false;
    Baggage* item = sight.mergePending || sight.free == 0
                        ? nullptr
                        : ChooseItem(sight, point, wantedOutOfReach);
    stuck_ = item == nullptr && !sight.mergePending ? stuck_ + 1 : 0;
    outOfReach_ = wantedOutOfReach ? outOfReach_ + 1 : 0;

    if (jokersAllowed_ && settled && jokerPause_ == 0) {
        if (JokerButtonBase* joker = ChooseJoker(sight)) {
            const int stock = Stock(*joker);
            if (engine::Button* button = joker->Button(); button != nullptr && TapButton(*button)) {
                pendingUse_ = joker->JokerDataSO;
                stockBefore_ = stock;
                jokerPause_ = kJokerPause;
                stuck_ = 0;
                outOfReach_ = 0;
                return;
            }
        }
    }
    if (item == nullptr) {
        return;
    }
    // A whole tap between two frames: the pointer shows it as a press in the next frame and as
    // the release in the one after.
    engine::Pointer::Feed(true, point);
    engine::Pointer::Feed(false, point);
    ++taps_;
    wait_ = tapPause_;
}

bool AutoplayBot::WaitsOnLifted(const RaySelectionManager& selection) {
    engine::Transform* held = selection.currentBaggage.Get();
    if (held == nullptr) {
        heldFrames_ = 0;
        return false;
    }
    if (++heldFrames_ >= kHeldPatience) {
        heldFrames_ = 0;
        RetapHeld(*held);
    }
    return true;
}

void AutoplayBot::GiveUpOnLateMerge(Sight& sight) {
    // When no merge comes (a shuffle brought the triple's customer forward, and only the next
    // commit makes the bar look again), the bot taps on.
    mergeWait_ = sight.mergePending ? mergeWait_ + 1 : 0;
    sight.mergePending = sight.mergePending && mergeWait_ <= kMergePatience;
}

void AutoplayBot::RetapHeld(const engine::Transform& held) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(held.Position());
    if (screen.z <= 0.0f) {
        return;
    }
    engine::Pointer::Feed(true, {screen.x, screen.y});
    engine::Pointer::Feed(false, {screen.x, screen.y});
    ++taps_;
    wait_ = tapPause_;
}

bool AutoplayBot::TapButton(engine::Button& button) {
    const auto* rect = button.Object().GetComponent<engine::UIRect>();
    if (rect == nullptr || !button.IsActiveAndEnabled() || !button.interactable) {
        return false;
    }
    const engine::Vec2 point = rect->ScreenPosition();
    // Only where the press would land on this button, not on something drawn over it.
    const engine::UIGraphic* top = engine::UISystem::Current().RaycastAt(point);
    bool onButton = false;
    for (const engine::Transform* t = top != nullptr ? &top->GetTransform() : nullptr;
         t != nullptr && !onButton; t = t->Parent()) {
        onButton = t == &button.GetTransform();
    }
    if (!onButton || !rect->ContainsScreenPoint(point)) {
        return false;
    }
    engine::Pointer::Feed(true, point);
    engine::Pointer::Feed(false, point);
    wait_ = kFramesBetweenTaps;
    return true;
}

JokerButtonBase* AutoplayBot::ChoosePurchase() const {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->data == nullptr) {
        return nullptr;
    }
    for (const JokerKind& kind : kJokerKinds) {
        JokerButtonBase* joker = Joker(kind.id);
        if (joker == nullptr || joker->JokerDataSO == nullptr || Stock(*joker) != 0 ||
            !joker->buyJokerPanel) {
            continue;
        }
        const auto* buy = joker->buyJokerPanel->GetComponentInChildren<JokerBuyButton>(true);
        const int level = buy != nullptr ? buy->ClampedPriceLevel() : -1;
        if (level < 0) {
            continue;
        }
        const auto price = joker->JokerDataSO->PriceList[static_cast<std::size_t>(level)];
        if (manager->data->totalMoney >= static_cast<float>(price)) {
            return joker;
        }
    }
    return nullptr;
}

void AutoplayBot::RunErrand() {
    JokerButtonBase* joker = errandJoker_.Get();
    engine::SceneObject* panel = joker != nullptr ? joker->buyJokerPanel.Get() : nullptr;
    if (panel == nullptr || !panel->ActiveInHierarchy()) {
        // The panel did not open, or is closed: nothing left to do.
        errand_ = Errand::None;
        return;
    }
    if (errand_ == Errand::Buy) {
        errand_ = Errand::Close;
        auto* buy = panel->GetComponentInChildren<JokerBuyButton>();
        if (engine::Button* button = buy != nullptr ? buy->Button() : nullptr) {
            if (TapButton(*button)) {
                return;
            }
        }
    }
    auto* close = panel->GetComponentInChildren<ClosePanelButton>();
    engine::Button* button = close != nullptr ? close->Button() : nullptr;
    if (button == nullptr || !TapButton(*button)) {
        errand_ = Errand::None;  // no way to close it with a finger; give up on the errand
    }
    // Tapped: the next look finds the panel closed and ends the errand.
}

void AutoplayBot::HandOver() {
    if (handedOver_) {
        return;
    }
    engine::Button* button = nullptr;
    if (outcome_ == Outcome::Won) {
        if (NextButton* next = next_.Get()) {
            button = next->Button();
        }
    } else if (RestartButton* restart = restart_.Get()) {
        button = restart->Button();
    }
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->interactable) {
        panelShown_ = 0;
        return;
    }
    // A player reads the panel before pressing.
    if (++panelShown_ < kPanelReadFrames) {
        return;
    }
    handedOver_ = TapButton(*button);
}

JokerButtonBase* AutoplayBot::Usable(JokerId id) const {
    JokerButtonBase* joker = Joker(id);
    return joker != nullptr && Stock(*joker) > 0 ? joker : nullptr;
}

bool AutoplayBot::BarHoldsWhatNobodyWants(const Sight& sight) const {
    if (stuck_ < kStuckFrames || sight.free > 1 || sight.freePieces < 2) {
        return false;
    }
    int unwanted = 0;
    bool frontFits = false;
    for (std::size_t k = 1; k < kBaggageTypeCount; ++k) {
        if (!sight.atFront[k]) {
            unwanted += sight.held[k];
        } else if (sight.held[k] + sight.supply[k] >= 3 && 3 - sight.held[k] <= sight.free) {
            frontFits = true;
        }
    }
    return !frontFits && unwanted >= sight.open - 2;
}

JokerButtonBase* AutoplayBot::HintOrShuffle(const Sight& sight) const {
    if (stuck_ < kLongStuckFrames || !sight.anyFront) {
        return nullptr;
    }
    bool frontFinishable = false;
    bool frontHeld = false;
    bool backFinishable = false;
    for (std::size_t k = 1; k < kBaggageTypeCount; ++k) {
        const bool finishable = sight.held[k] + sight.supply[k] >= 3;
        if (sight.atFront[k]) {
            frontFinishable = frontFinishable || finishable;
            frontHeld = frontHeld || sight.held[k] > 0;
        } else if (sight.inRows[k] > 0) {
            backFinishable = backFinishable || finishable;
        }
    }
    if (frontFinishable) {
        return nullptr;
    }
    // The shuffle may bring forward a customer further back whose triple is in sight; the hint
    // completes one for a front customer. Either stands in when the other is out of stock.
    JokerButtonBase* hint = Usable(JokerId::Hint);
    JokerButtonBase* shuffle = sight.customers >= 2 ? Usable(JokerId::Shuffle) : nullptr;
    const bool shuffleFirst = backFinishable && !frontHeld;
    JokerButtonBase* first = shuffleFirst ? shuffle : hint;
    JokerButtonBase* second = shuffleFirst ? hint : shuffle;
    return first != nullptr ? first : second;
}

bool AutoplayBot::BeltCarriesNeedsPast() const {
    if (outOfReach_ < kStuckFrames) {
        return false;
    }
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    if (belt == nullptr || belt->allConveyor.empty()) {
        return false;
    }
    const auto* follower = belt->allConveyor.front()->GetComponent<engine::SplineFollower>();
    return follower == nullptr || follower->FollowSpeed() != 0.0f;
}

JokerButtonBase* AutoplayBot::ChooseJoker(const Sight& sight) const {
    if (sight.mergePending || AnyPanelShown()) {
        return nullptr;
    }
    if (BarHoldsWhatNobodyWants(sight)) {
        if (JokerButtonBase* back = Usable(JokerId::Back)) {
            return back;
        }
    }
    if (JokerButtonBase* joker = HintOrShuffle(sight)) {
        return joker;
    }
    return BeltCarriesNeedsPast() ? Usable(JokerId::Time) : nullptr;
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
            const float gameDt = std::min(1.0f / 60.0f, engine::Engine::kMaxFrameRealTime) *
                                 engine::Time::TimeScale();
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
    // A press on an interface graphic belongs to the interface, never to the item under it.
    if (engine::UISystem::Current().RaycastAt({screen.x, screen.y}) != nullptr) {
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

void AutoplayBot::Look(Sight& sight) const {
    onBelt_.clear();
    SlotManager* bar = SlotManager::Instance();
    AIManager* customers = AIManager::Instance();
    ConveyorBelt* belt = ConveyorBelt::Instance();
    if (bar == nullptr || customers == nullptr || belt == nullptr) {
        return;
    }
    sight.valid = true;

    for (Slot* slot : bar->allSlot) {
        sight.open += slot->isLock ? 0 : 1;
        if (slot->IsOpenAndFree()) {
            ++sight.free;
        } else if (!slot->IsFree()) {
            ++sight.held[Index(slot->baggageType)];
        }
    }
    customers->FrontAITypes(fronts_);
    for (BaggageType kind : fronts_) {
        sight.atFront[Index(kind)] = kind != BaggageType::None;
        sight.anyFront = sight.anyFront || kind != BaggageType::None;
    }
    for (AIRowControl* row : customers->allRow) {
        for (AIRowSlot* place : row->AIRowSlots) {
            ++sight.inRows[Index(place->AIType)];
            sight.customers += place->CurrentAI ? 1 : 0;
        }
    }
    // A triple already waiting for its merge means the bar is about to change: look again after.
    for (std::size_t k = 1; k < kBaggageTypeCount; ++k) {
        sight.mergePending = sight.mergePending || (sight.atFront[k] && sight.held[k] >= 3);
    }

    // What the belt and the ramp will still bring without new spawns: a player sees both.
    for (const auto& rampItem : belt->allRampBaggage) {
        if (engine::SceneObject* object = rampItem.Get()) {
            if (auto* item = object->GetComponent<Baggage>()) {
                const std::size_t k = Index(item->baggageType);
                ++sight.supply[k];
                sight.rampCompletes =
                    sight.rampCompletes || (sight.atFront[k] && sight.held[k] == 2);
            }
        }
    }
    for (const auto& pieceRef : belt->allConveyor) {
        engine::SceneObject* piece = pieceRef.Get();
        if (piece == nullptr) {
            continue;
        }
        if (piece->GetTransform().ChildCount() == 0) {
            sight.beltFull = false;
            ++sight.freePieces;
            continue;
        }
        auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
        if (item == nullptr || item->isSelect || item->isHaveSlot) {
            continue;
        }
        ++sight.supply[Index(item->baggageType)];
        onBelt_.push_back(item);
    }
}

namespace {

// How much room the item choice keeps, decided once per look.
struct Room {
    int needed = 3;  // commits the easiest front triple in sight still needs
    bool unjam = false;
    bool giveUp = false;
    bool lastResort = false;
    bool careless = false;
};

// What tapping an item of kind k is worth now, or -1 when it would leave too little room: a
// front triple that can be finished from what is in sight first, then a front kind whose rest
// has not come yet, then a kind held twice, then one further back, last anything (to unclog).
int ScoreOf(std::size_t k, const AutoplayBot::Sight& sight, const Room& room) {
    const int c = std::min(sight.held[k], 2);
    const int left = sight.free - 1;  // free places after this commit
    const int rest = 2 - c;           // commits after this one that the triple still needs
    const bool front = sight.atFront[k];
    if (room.careless) {
        // Whatever no front customer wants first, and never a third of a kind.
        return c == 2 ? 1 : (front ? 100 : 500) + 50 * c;
    }
    if (room.giveUp) {
        // Any item that leaves a place, or serves at once; at the last resort any item at all,
        // which ends a hopeless level with a loss rather than never.
        if (left < 1 && !(front && c == 2) && !room.lastResort) {
            return -1;
        }
        return front ? 700 + 100 * c : (sight.inRows[k] > 0 ? 400 : 100) + 50 * c;
    }
    if (front && c + sight.supply[k] >= 3) {
        // The triple can be finished from what is in sight; its last item may take the last
        // place, since it merges at once.
        return left < rest ? -1 : 1000 + 100 * c;
    }
    if (front) {
        // Wanted now, but the rest is not in sight yet: keep a place spare, unless the belt is
        // jammed and taking it is the only way to let the ramp's items down.
        return left < rest + (sight.beltFull ? 0 : 1) ? -1 : 700 + 100 * c;
    }
    // Unjamming only needs the last place kept for the completing item.
    if (left < (room.unjam ? 1 : room.needed + 1)) {
        return -1;
    }
    if (c == 2) {
        return 600;
    }
    if (sight.inRows[k] > 0) {
        return 400 + 50 * c;
    }
    return 100 + 10 * c;  // nobody wants it: only to unclog the belt
}

}  // namespace

Baggage* AutoplayBot::ChooseItem(const Sight& sight, engine::Vec2& screenPoint,
                                 bool& wantedOutOfReach) const {
    // The places every other commit must leave free: what the easiest front customer whose
    // triple is in sight still needs (three if there is none).
    Room room;
    for (std::size_t k = 1; k < sight.atFront.size(); ++k) {
        if (sight.atFront[k] && sight.held[k] + sight.supply[k] >= 3) {
            room.needed = std::min(room.needed, 3 - sight.held[k]);
        }
    }
    // The belt is jammed while every piece is taken; an item on the ramp that would complete a
    // triple can only come down once some piece is emptied.
    room.unjam = sight.beltFull && sight.rampCompletes;
    room.giveUp = stuck_ >= kGiveUpFrames;
    room.lastResort = stuck_ >= 2 * kGiveUpFrames;
    room.careless = careless_;

    std::array<Candidate, 64> candidates{};
    std::size_t count = 0;
    bool anyWanted = false;
    int order = 0;
    for (Baggage* item : onBelt_) {
        ++order;
        const int score = ScoreOf(Index(item->baggageType), sight, room);
        if (score < 0) {
            continue;
        }
        anyWanted = anyWanted || score >= 400;
        if (count < candidates.size()) {
            candidates[count++] = {item, score, order};
        }
    }
    const bool clogged = (sight.beltFull && !anyWanted) || room.unjam || room.giveUp || careless_;
    SortByScore(candidates.data(), candidates.data() + count);
    // The best item the finger can reach; below the wanted ones only when the belt is clogged.
    bool wantedSeen = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Candidate& candidate = candidates[i];
        if (candidate.score < 400 && !clogged) {
            break;
        }
        wantedSeen = wantedSeen || candidate.score >= 1000;
        if (Aim(*candidate.item, screenPoint)) {
            return candidate.item;
        }
    }
    wantedOutOfReach = wantedSeen;
    return nullptr;
}
