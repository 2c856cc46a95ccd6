// AutoplayBot: plays the game scene like a careful player with one finger.
//
// Its only way into the game is the pointer entry (engine::Pointer::Feed): a tap is a press and a
// release fed at one screen point, aimed through the main camera (Camera::WorldToScreenPoint) at an
// item riding the belt. It reads what a player sees — the items on the belt and on the ramp, the
// slot bar, what the customers in the rows want — and chooses:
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
// that item first) and that lie inside the screen, and leaves a few frames between taps so that the
// lift and the commit have happened before it looks again.
//
// Level end: it listens to OnWin and OnLose on the event bus (registered for its lifetime); the
// first of either ends the level for it. Deterministic: the same scene and seed give the same taps.
#pragma once

#include <cstdint>

#include "data/BaggageType.h"
#include "platform/MathTypes.h"

class Baggage;

class AutoplayBot {
public:
    enum class Outcome { Playing, Won, Lost };

    // Frames the bot waits after feeding a tap before it looks again (press, release, placement).
    static constexpr int kFramesBetweenTaps = 4;

    AutoplayBot();
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Called once before each engine step: may feed one tap, which the next frames act on.
    void Think();

    Outcome Result() const { return outcome_; }
    int Taps() const { return taps_; }
    // Jokers used; the bot does not use any yet.
    int Jokers() const { return 0; }
    // Starts counting afresh for a new level.
    void Reset();

    void OnWin();
    void OnLose();

private:
    // The item to tap now, or nullptr.
    Baggage* ChooseItem(engine::Vec2& screenPoint) const;
    static bool Aim(Baggage& item, engine::Vec2& screenPoint);

    Outcome outcome_ = Outcome::Playing;
    int taps_ = 0;
    int wait_ = 0;
};
