// TimeJoker: the time-stop joker. One use freezes the belt and the feed ramp for 3 s of real time:
// belt pieces and ramp items stop and no new item enters the ramp, while taps, customers, merges
// and the slot bar go on.
//
// TimeStop (the click listener, added at start), around the frame of JokerButtonBase.h:
// - The follow speed of every ramp item's and every belt piece's spline follower becomes 0. The
//   stop has no state of its own: the belt's first piece at speed 0 is what keeps ramp items from
//   being restarted by their ray check (BaggageRay::TimeStop) and new items from being spawned
//   (ConveyorBelt::CanSpawnBaggage).
// - The resume is a delayed call of the tween layer on REAL time, kResumeDelay after the use,
//   whatever the time scale (the first second of a scene runs at 20); nothing cancels it. It sets
//   the follow speed of every belt piece and of every item on the ramp at that moment to 1; each
//   ramp item's ray check then sets its own ramp speed again.
// - Every use is spent, also while already stopped; the first scheduled resume ends the stop, and
//   a later one finds the belt moving.
// - The resume does not need the button: it reaches the belt as a singleton, so it runs even if
//   the button is gone by then (a scene load ends it with the scene).
#pragma once

#include "jokers/JokerButtonBase.h"

class TimeJoker : public JokerButtonBase {
public:
    static constexpr float kResumeDelay = 3.0f;  // real seconds
    static constexpr float kRunningSpeed = 1.0f;

    void TimeStop();
    // Real seconds until the belt moves again, while the stop lasts (0 while it runs): 3 s from
    // the use that stopped it, whatever later uses add.
    float SecondsLeft() const;

protected:
    void Start() override;

private:
    static void TimeContinue();

    double resumeAt_ = 0.0;
};
