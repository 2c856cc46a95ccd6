// AutoplayBot: plays the game scene like a careful player with one finger.
//
// Its only way into the game is the pointer entry (engine::Pointer::Feed): a tap is a press and a
// release fed at one screen point. Items are aimed at through the main camera
// (Camera::WorldToScreenPoint); interface buttons at their UIRect's screen position. It reads what
// a player sees — the items on the belt and on the ramp, the slot bar, what the customers in the
// rows want, the joker badges, the balance — and chooses an item:
//   1. a kind wanted at a row's front place whose triple can be finished from the items in sight,
//      the one it holds most of first (completing a triple serves at once);
//   2. a kind wanted at a front place whose rest is not in sight yet;
//   3. then a kind it already holds two of;
//   4. then a kind some customer further back wants;
//   5. anything else only when the belt is clogged (every piece carries an item nobody wants).
// It keeps room: a front kind is taken only if the places left can hold the rest of its triple
// (plus one spare when that rest is not in sight), any other kind only if a place stays free
// beyond what the easiest front triple in sight still needs. When every piece is taken and an item
// waiting on the ramp would complete a triple, it empties a piece with any item that leaves one
// place free, so that item can come down.
// It aims only at items that the tap would actually hit (the camera's ray through the point reaches
// that item first, no interface graphic takes the press) and that lie inside the screen, and
// leaves a few frames between taps so that the lift and the commit have happened before it looks
// again. An item that stays lifted after its tap (the release landed on something that commits
// nothing, such as an item still on the ramp) it taps again after kHeldPatience frames; a triple
// in the bar that a front customer wants but that has not merged within kMergePatience frames (a
// shuffle brought its customer forward) it leaves to the next commit, and taps on.
//
// Jokers, only once the fast first second is over, one at a time with a pause after each, and only
// with stock left:
// - back-to-belt when it has found nothing to tap for kStuckFrames and the bar has at most one
//   free place, mostly filled with kinds no front customer wants, and no front triple fits;
// - hint or shuffle when it has found nothing to tap for kLongStuckFrames and no front triple can
//   be finished from the bar, the belt and the ramp (so certainly when no kind wanted at a front
//   place is in sight): shuffle when it holds nothing a front customer wants and a customer
//   further back could be served from what is in sight (the shuffle may bring them forward), hint
//   otherwise; the other one when its stock is out;
// - time stop when items that would finish a front triple ride the belt out of its reach (none of
//   them can be aimed at) for kStuckFrames and the belt is moving.
// With nothing to tap for kGiveUpFrames and no joker to help, it stops keeping room and takes the
// best item that still leaves a place (or completes a triple); after twice as long, any item: a
// jammed level ends, won or lost, instead of running to the runner's cap.
// Purchases: when a joker's stock is 0 and the balance covers its current price, it taps the joker
// (its buy panel opens), taps the purchase button and then the panel's close control.
//
// Level end: it listens to OnWin and OnLose on the event bus (registered for its lifetime); the
// first of either ends the level for it. After a win it taps the win panel's next-level button once
// it is shown and interactable, after a loss the lose panel's retry button; each once a level.
// Taps() counts item taps, Jokers() joker uses that were spent (not purchases, not interface
// taps). Deterministic: the same scene and seed give the same taps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/BaggageType.h"
#include "data/JokerKinds.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/SceneMemory.h"

class Baggage;
class GameManager;
class JokerButtonBase;
class JokerDataSO;
class NextButton;
class RaySelectionManager;
class RestartButton;
namespace engine {
class Button;
class Transform;
}  // namespace engine

class AutoplayBot {
public:
    enum class Outcome { Playing, Won, Lost };

    // Frames the bot waits after feeding a tap before it looks again (press, release, placement).
    static constexpr int kFramesBetweenTaps = 4;
    // A person's pace for the belt: about two taps a second (the screenshot plays at it, so the
    // picture shows the belt as a player sees it rather than swept clean by a machine).
    static constexpr int kHumanFramesBetweenTaps = 30;

    // Whether it uses and buys jokers (on unless switched off): off, it plays with the bar, the
    // belt and its patience alone, which measures how hard a level is in itself.
    void SetJokersAllowed(bool allowed) { jokersAllowed_ = allowed; }

    // Careless, it plays to lose: it takes what no front customer wants first, never the third
    // item of a kind, and keeps no room, so the bar fills (the lose picture is made so).
    void SetCareless(bool careless) { careless_ = careless; }

    // Frames to wait after each item tap; kFramesBetweenTaps unless set.
    void SetTapPause(int frames) {
        tapPause_ = frames > kFramesBetweenTaps ? frames : kFramesBetweenTaps;
    }
    // Frames with nothing to tap before back-to-belt or time stop, and before hint or shuffle.
    static constexpr int kStuckFrames = 30;
    static constexpr int kLongStuckFrames = 180;
    // Frames with nothing to tap after which it gives up keeping room and takes any item that
    // fits, as a player would rather than wait forever on a jammed belt.
    static constexpr int kGiveUpFrames = 420;
    // Frames after a joker use before the next joker (its effect settles first).
    static constexpr int kJokerPause = 90;
    // Frames the bot looks at a shown result panel before it taps its button.
    static constexpr int kPanelReadFrames = 20;
    // Frames an item may stay lifted before the bot taps it again. A release that lands on an
    // item still on the ramp (or flying in from a joker) commits nothing and the lifted item
    // stays up; a player taps it again, and so does the bot.
    static constexpr int kHeldPatience = 30;
    // Frames it waits for the merge of a triple in the bar that a front customer wants before it
    // taps on (its next commit lets the bar merge it).
    static constexpr int kMergePatience = 30;

    AutoplayBot();
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Called once before each engine step: may feed one tap, which the next frames act on.
    void Think();

    Outcome Result() const { return outcome_; }
    int Taps() const { return taps_; }
    int Jokers() const;
    // Whether it has tapped the next-level or retry button of this level.
    bool HandedOver() const { return handedOver_; }
    // Starts counting afresh for a new level.
    void Reset();

    void OnWin();
    void OnLose();

    // Taps the button at its screen position when the press would reach it (the next frames see
    // the press and the click); false, and no tap, when something else would take the press.
    bool TapButton(engine::Button& button);

    // What the bot sees of the level in one look.
    struct Sight;

private:
    enum class Errand { None, Buy, Close };

    // Finds the interface of a newly loaded scene (once per scene: a search walks every object).
    void FindInterface();
    // The button of a joker of the joker table, while it is active; nullptr otherwise.
    JokerButtonBase* Joker(JokerId id) const;
    bool AnyPanelShown() const;

    void Look(Sight& sight) const;
    // The item to tap now, or nullptr; `wantedOutOfReach` tells whether items that would finish a
    // front triple ride the belt but none could be aimed at.
    Baggage* ChooseItem(const Sight& sight, engine::Vec2& screenPoint,
                        bool& wantedOutOfReach) const;
    // The joker button to use now, or nullptr: back-to-belt, then hint or shuffle, then time stop,
    // each when its case below holds and it has stock.
    JokerButtonBase* ChooseJoker(const Sight& sight) const;
    JokerButtonBase* Usable(JokerId id) const;
    // Back-to-belt's case: stuck, the bar nearly full of kinds no front customer wants, and no
    // front triple that fits.
    bool BarHoldsWhatNobodyWants(const Sight& sight) const;
    // Hint's or shuffle's case: long stuck and no front triple can be finished from what is in
    // sight; the one that suits (see above), else the other.
    JokerButtonBase* HintOrShuffle(const Sight& sight) const;
    // Time stop's case: the moving belt has carried what a front triple needs out of reach.
    bool BeltCarriesNeedsPast() const;
    // A joker with stock 0 whose price the balance covers, or nullptr.
    JokerButtonBase* ChoosePurchase() const;
    void RunErrand();
    void HandOver();
    static bool Aim(Baggage& item, engine::Vec2& screenPoint);
    // Whether an item is lifted (nothing else to do then); one lifted for kHeldPatience frames is
    // tapped again.
    bool WaitsOnLifted(const RaySelectionManager& selection);
    // Taps the item that stays lifted, so that its release commits it.
    void RetapHeld(const engine::Transform& held);
    // Stops waiting for the merge of a front triple once kMergePatience frames have gone by.
    void GiveUpOnLateMerge(Sight& sight);

    Outcome outcome_ = Outcome::Playing;
    int taps_ = 0;
    int jokers_ = 0;
    int wait_ = 0;
    int tapPause_ = kFramesBetweenTaps;
    bool jokersAllowed_ = true;
    bool careless_ = false;
    int stuck_ = 0;
    int outOfReach_ = 0;
    int jokerPause_ = 0;
    int panelShown_ = 0;
    int heldFrames_ = 0;
    int mergeWait_ = 0;
    bool handedOver_ = false;
    // A joker use fed but not yet seen in its stock.
    JokerDataSO* pendingUse_ = nullptr;
    int stockBefore_ = 0;
    Errand errand_ = Errand::None;
    engine::Ref<JokerButtonBase> errandJoker_;
    mutable engine::SceneVector<Baggage*> onBelt_;  // grows in play without the heap
    mutable std::vector<BaggageType> fronts_;       // Look's working list, kept for its capacity
    // The scene the interface below was found in (its GameManager), and that interface.
    engine::Ref<GameManager> scene_;
    std::array<engine::Ref<JokerButtonBase>, kJokerCount> jokerButtons_;
    engine::Ref<NextButton> next_;
    engine::Ref<RestartButton> restart_;
};
