/*
 * Guides a new player with a pointing hand and a single tip box. Awake loads the saved progress
 * and the joker stocks, and Start uses that progress to decide whether a new slot is to be
 * announced. From then on Update moves the hand, releases the waiting announcement and closes an
 * expired tip, while the two event handlers count guided taps and notice used jokers. ShowTip is
 * the common way into the box, and progress is saved whenever it changes.
 */
#include "ui/FirstTimeTips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/EventManager.h"
#include "customers/AIManager.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/SaveManager.h"
#include "data/Tips.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIRect.h"
#include "ui/UIManager.h"

namespace {

// Frames between two looks for the hand's item while it has none.
constexpr int kRetargetFrames = 15;

// The row's field is a pointer to member that selects this joker's entry in AllJokerButtonSO. An
// entry that is not set counts as a stock of 0.
int StockOf(const GameData& data, const JokerKind& kind) {
    const JokerDataSO* joker = data.AllJokerButtonSO.*kind.field;
    return joker != nullptr ? joker->JokerCount() : 0;
}

engine::Engine& Now() {
    return engine::Engine::Current();
}

}  // namespace

void FirstTimeTips::Awake() {
    // Room in the labels for the longest tip, so showing one in play takes no heap.
    std::size_t titleRoom = std::max(kBarText.size(), kSlotText.size());
    std::size_t detailRoom = std::max(kBarDetail.size(), kSlotDetail.size());
    for (const JokerKind& kind : kJokerKinds) {
        titleRoom = std::max(titleRoom, kind.title.size());
        detailRoom = std::max(detailRoom, kind.explanation.size());
    }
    if (engine::Label* label = tipTitle.Get()) {
        label->text.reserve(titleRoom);
    }
    if (engine::Label* label = tipText.Get()) {
        label->text.reserve(detailRoom);
    }
    // Loaded here because Start already compares slotsAnnounced with the level.
    if (tips != nullptr) {
        SaveManager::LoadData(*tips);
    }
    if (data != nullptr) {
        for (const JokerKind& kind : kJokerKinds) {
            // The starting point for OnJoker. Left at 0, the first use would go unnoticed, since a
            // drop from 3 to 2 is not below 0. The ids serve as indexes, so they must stay within
            // 0 to kJokerCount - 1.
            stocks_[static_cast<std::size_t>(kind.id)] = StockOf(*data, kind);
        }
    }
}

void FirstTimeTips::Start() {
    if (engine::Transform* shown = hand.Get()) {
        shown->Object().SetActive(false);
    }
    if (engine::SceneObject* box = tipBox.Get()) {
        box->SetActive(false);
    }
    if (engine::Transform* ring = unlockRing.Get()) {
        // The ring is hidden by its scale rather than switched off, so AnnounceSlot only has to
        // scale it up.
        ring->SetLocalScale(engine::Vec3(0.0f));
    }
    // A place that opens at this very level is announced the first time the level is reached.
    const SlotManager* bar = SlotManager::Instance();
    if (tips == nullptr || data == nullptr || bar == nullptr) {
        return;
    }
    const std::int32_t level = LevelManager::PlayedLevel(*data);
    for (const Slot* slot : bar->allSlot) {
        // Level 1 is left out, so places open from the beginning are not called new. With
        // slotsAnnounced at 3, a place opening at level 5 is announced and the mark becomes 5;
        // playing level 3 or 5 again then announces nothing. If several places match, slotAt_
        // keeps the last one.
        if (slot != nullptr && slot->lockOpenLevel == static_cast<float>(level) &&
            static_cast<float>(level) > 1.0f && tips->slotsAnnounced < level) {
            slotPending_ = true;
            slotAt_ = slot->GetTransform().Position();
        }
    }
}

void FirstTimeTips::OnEnable() {
    EventManager::AddHandler(GameEvent::OnSetSlotBaggage, this, &FirstTimeTips::OnSetSlotBaggage);
    EventManager::AddHandler(GameEvent::OnJoker, this, &FirstTimeTips::OnJoker);
}

void FirstTimeTips::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage, this,
                                &FirstTimeTips::OnSetSlotBaggage);
    EventManager::RemoveHandler(GameEvent::OnJoker, this, &FirstTimeTips::OnJoker);
}

// A time scale of 0 also counts as ready, so only a speed above normal holds the tips back.
bool FirstTimeTips::Ready() const {
    return Now().TimeScale() <= 1.0f;
}

bool FirstTimeTips::HandWanted() const {
    if (tips == nullptr || data == nullptr || tips->HandDone() || !Ready()) {
        return false;
    }
    const RaySelectionManager* selection = RaySelectionManager::Instance();
    const UIManager* hud = UIManager::Instance();
    // A missing HUD counts as no panel up, and a missing selection manager below as taps allowed,
    // so the hand still works in a scene without them.
    const bool panelUp = hud != nullptr && ((hud->winPanel && hud->winPanel->ActiveSelf()) ||
                                            (hud->losePanel && hud->losePanel->ActiveSelf()));
    return LevelManager::PlayedLevel(*data) == 1 && !panelUp &&
           (selection == nullptr || selection->canSelect);
}

bool FirstTimeTips::TipShown() const {
    const engine::SceneObject* box = tipBox.Get();
    return box != nullptr && box->ActiveSelf();
}

void FirstTimeTips::OnSetSlotBaggage(void*) {
    // Tested before the count goes up, so commits made while the hand is not wanted are not
    // counted. The item itself is not compared with the target: a commit of any other food counts
    // too.
    if (!HandWanted()) {
        return;
    }
    ++tips->handTaps;
    target_ = nullptr;
    // Makes the next PlaceHand search at once instead of waiting out the rest of the interval.
    retargetIn_ = 0;
    // True only on the tap that completes the count, because HandWanted turns false from then on.
    if (tips->HandDone() && !tips->BarDone()) {
        tips->barExplained = 1;
        ShowTip(kBarText, kBarDetail);
    }
    Save();
}

// The event does not say which joker was used, so each stock is compared with the one last seen: 3
// falling to 2 is a use, while a rise only becomes the new reference.
void FirstTimeTips::OnJoker() {
    if (data == nullptr || tips == nullptr) {
        return;
    }
    for (const JokerKind& kind : kJokerKinds) {
        const auto index = static_cast<std::size_t>(kind.id);
        const int stock = StockOf(*data, kind);
        const bool used = stock < stocks_[index];
        // Stored even for a joker already explained, so that later comparisons start from the
        // current stock.
        stocks_[index] = stock;
        if (used && !tips->JokerDone(static_cast<int>(kind.id))) {
            tips->SetJokerDone(static_cast<int>(kind.id));
            ShowTip(kind.title, kind.explanation);
            Save();
        }
    }
}

Baggage* FirstTimeTips::ChooseTarget() {
    const ConveyorBelt* belt = ConveyorBelt::Instance();
    const AIManager* rows = AIManager::Instance();
    const SlotManager* bar = SlotManager::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (belt == nullptr || rows == nullptr || bar == nullptr || camera == nullptr) {
        return nullptr;
    }
    rows->FrontAITypes(wanted_);
    const engine::Vec2 screen = engine::Screen::Size();
    Baggage* best = nullptr;
    // Starts below zero so that a food with none of its kind in the bar can still be chosen.
    int bestHeld = -1;
    for (const engine::Ref<engine::SceneObject>& piece : belt->allConveyor) {
        if (!piece || piece->GetTransform().ChildCount() == 0) {
            continue;
        }
        auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
        // Skips pieces whose child is not food, and food that is no longer riding the belt or is
        // already selected or placed.
        if (item == nullptr || !item->IsMoveBand() || item->isSelect || item->isHaveSlot) {
            continue;
        }
        bool front = false;
        for (BaggageType kind : wanted_) {
            front = front || kind == item->baggageType;
        }
        const engine::Vec3 at = camera->WorldToScreenPoint(item->GetTransform().Position());
        // Well inside the picture, so the hand below it shows whole.
        if (!front || at.z <= 0.0f || at.x < 40.0f || at.x > screen.x - 40.0f ||
            at.y < screen.y * 0.25f || at.y > screen.y - 40.0f) {
            continue;
        }
        int held = 0;
        for (const engine::Ref<Baggage>& inBar : bar->allBaggage) {
            held += inBar && inBar->baggageType == item->baggageType ? 1 : 0;
        }
        // Strictly greater, so a tie keeps the item found first: held counts of 0, 2, 2 choose the
        // second.
        if (held > bestHeld) {
            best = item;
            bestHeld = held;
        }
    }
    return best;
}

void FirstTimeTips::PlaceHand() {
    engine::Transform* shown = hand.Get();
    if (shown == nullptr) {
        return;
    }
    Baggage* item = target_.Get();
    // The item may have been taken or have left the belt since the last frame, so it is dropped
    // before the hand is placed on it.
    if (item != nullptr && (item->isSelect || item->isHaveSlot || !item->IsMoveBand())) {
        item = nullptr;
        target_ = nullptr;
    }
    // The countdown runs only while there is no target, which keeps the scan of belt and bar from
    // running every frame. From 15, the next search comes on the fifteenth frame without one.
    if (item == nullptr && --retargetIn_ <= 0) {
        retargetIn_ = kRetargetFrames;
        item = ChooseTarget();
        target_ = item;
    }
    const engine::Camera* camera = engine::Camera::Main();
    shown->Object().SetActive(item != nullptr && camera != nullptr);
    if (item == nullptr || camera == nullptr) {
        return;
    }
    // The fingertip rests just under the item and taps at it, twice a second.
    const engine::Vec3 at = camera->WorldToScreenPoint(item->GetTransform().Position());
    // bob swings between 0 and 1, so the hand sits 6 to 20 canvas units below the item; the canvas
    // scale turns these into screen pixels.
    const float bob = 0.5f + 0.5f * std::sin(static_cast<float>(Now().RealTime()) * 12.0f);
    const float scale = engine::UIRect::CanvasScale();
    if (auto* rect = shown->Object().GetComponent<engine::UIRect>()) {
        rect->SetScreenPosition(engine::Vec2(at.x, at.y - (6.0f + 14.0f * bob) * scale));
    }
}

void FirstTimeTips::ShowTip(std::string_view title, std::string_view text) {
    if (tipTitle) {
        tipTitle->text.assign(title);
    }
    if (tipText) {
        tipText->text.assign(text);
    }
    if (engine::SceneObject* box = tipBox.Get()) {
        box->SetActive(true);
    }
    // Set anew for each tip, so one that replaces another gets its full time.
    tipEndsAt_ = Now().RealTime() + kTipSeconds;
}

// Uses tips and data unchecked; Update tests both before calling.
void FirstTimeTips::AnnounceSlot() {
    slotPending_ = false;
    tips->slotsAnnounced = LevelManager::PlayedLevel(*data);
    ShowTip(kSlotText, kSlotDetail);
    // Saved before the ring is looked up, so the announcement counts as made even when there is no
    // ring or camera to show it with.
    Save();
    engine::Transform* ring = unlockRing.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (ring == nullptr || camera == nullptr) {
        return;
    }
    const engine::Vec3 at = camera->WorldToScreenPoint(slotAt_);
    if (auto* rect = ring->Object().GetComponent<engine::UIRect>()) {
        rect->SetScreenPosition(engine::Vec2(at.x, at.y));
    }
    ring->SetLocalScale(engine::Vec3(0.2f));
    // The swell ends at 0.6 s and the fade runs from 1.2 to 1.6 s, so the two tweens on the same
    // scale do not overlap. Both use real time, like the tip's own timer.
    engine::Tween::Scale(*ring, 1.3f, 0.6f).SetEase(engine::Ease::OutBack).SetRealTime();
    engine::Tween::Scale(*ring, 0.0f, 0.4f)
        .SetDelay(1.2f)
        .SetEase(engine::Ease::InQuad)
        .SetRealTime();
}

void FirstTimeTips::Update() {
    if (HandWanted()) {
        PlaceHand();
    } else if (engine::Transform* shown = hand.Get();
               shown != nullptr && shown->Object().ActiveSelf()) {
        // Clearing the target keeps HandTarget from reporting an item while the hand is hidden,
        // and makes a later return choose afresh.
        target_ = nullptr;
        shown->Object().SetActive(false);
    }
    if (slotPending_ && Ready() && tips != nullptr && data != nullptr) {
        AnnounceSlot();
    }
    // Checked after the announcement, which moves tipEndsAt_ forward; the other way round, an old
    // tip expiring in this frame would close the box just before it is reopened.
    if (engine::SceneObject* box = tipBox.Get();
        box != nullptr && box->ActiveSelf() && Now().RealTime() >= tipEndsAt_) {
        box->SetActive(false);
    }
}

void FirstTimeTips::Save() const {
    if (tips != nullptr) {
        SaveManager::SaveData(*tips);
    }
}
