// FirstTimeTips: what the game tells a new player, once each, remembered in "Tips.txt" (Tips.h).
//
// - The pointing hand: on level 1, while fewer than Tips::kHandTaps taps have been guided, once
//   the fast first second is over (the time scale is back at 1), no buy panel has switched the
//   taps off and no result panel is up, `hand` points at an item on the belt whose kind a customer
//   at a front place wants (the kind the bar already holds most of first, so the triple fills up),
//   following it as the belt carries it, until the player commits an item; each commit counts one
//   guided tap and the hand moves on to the next such item. With no such item in view the hand
//   waits hidden.
// - Then, once, the line on the bar (kBarText, and kBarDetail under it) in the tip box for
// kTipSeconds of real time.
// - The first use of each joker (its stock falls) shows its title and its one-line explanation
//   (JokerKinds.h) in the tip box.
// - A place of the slot bar that opens at the level being played (its lockOpenLevel equals the
//   level) is announced the first time that level is reached: kSlotText (and kSlotDetail) in the
//   tip box and a ring
//   (`unlockRing`) that swells and fades over the place, once the fast second is over.
// - Every tip shown is written to "Tips.txt" at once, so it never comes back after a restart; a
//   tip in the box gives way to a newer one. The hand and the box never take a press.
// Editor-set fields are written by the scene builder only; each may be missing.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/BaggageType.h"
#include "data/JokerKinds.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"

class Baggage;
class GameData;
class Tips;

class FirstTimeTips : public engine::Behaviour {
public:
    static constexpr std::string_view kBarText = "Three of a kind serve a customer";
    static constexpr std::string_view kBarDetail = "Tap the food the front customers want";
    static constexpr std::string_view kSlotText = "A new place in the bar!";
    static constexpr std::string_view kSlotDetail = "It holds one more food from now on";
    static constexpr float kTipSeconds = 4.0f;

    // Editor-set.
    GameData* data = nullptr;
    Tips* tips = nullptr;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::SceneObject> tipBox;
    engine::Ref<engine::Label> tipTitle;
    engine::Ref<engine::Label> tipText;
    engine::Ref<engine::Transform> unlockRing;

    // Handler of GameEvent::OnSetSlotBaggage (the item committed).
    void OnSetSlotBaggage(void* item);
    void OnJoker();

    // The item the hand points at now, or nullptr.
    Baggage* HandTarget() const { return target_.Get(); }
    bool TipShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Ready() const;
    bool HandWanted() const;
    Baggage* ChooseTarget();
    void PlaceHand();
    void ShowTip(std::string_view title, std::string_view text);
    void AnnounceSlot();
    void Save() const;

    engine::Ref<Baggage> target_;
    int retargetIn_ = 0;
    std::vector<BaggageType> wanted_;  // the front kinds of the last look, kept for its room
    double tipEndsAt_ = 0.0;
    bool slotPending_ = false;
    engine::Vec3 slotAt_{0.0f};
    std::array<int, kJokerCount> stocks_{};
};
