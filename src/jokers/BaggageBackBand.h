// BaggageBackBand: the back-to-belt joker. One use empties the slot bar onto the conveyor belt:
// every item in the bar flies, in a staggered wave, onto its own randomly chosen free belt piece
// and becomes an ordinary belt item again.
//
// BaggageBack (the click listener, added at start), around the frame of JokerButtonBase.h:
// - Targets: free pieces (no child) drawn uniformly from the whole belt, a piece already taken or
//   occupied being drawn again, one per item, in the order taken. Item i of allBaggage goes to
//   target i: its slot is cleared, it becomes the piece's child keeping its world pose, and after
//   i * 0.1 s it turns to local (90, 0, 90) and moves onto the piece's centre, both over 0.5 s
//   with the default easing. It comes to rest there as an item landed from the ramp does: above
//   the centre, with the lowest point of its collider (turned as it lands, at its scale) on the
//   piece's origin, which lies on the belt's surface; so the whole flight stays above the table
//   and the body released at the end rests where it is. On arrival it is a belt item: not
//   selected, not committed, collider on and solid, body not kinematic. It keeps its scale and is
//   not pulled by the belt (isMoveBand stays false); it rides as the piece's child and can be
//   tapped into the bar again.
// - The use returns at once with the bar's list and slots already cleared for the items sent
//   back; no merge check follows. The use is spent even with an empty bar.
// - With fewer free pieces than items, only the first items of allBaggage (as many as there are
//   free pieces) are sent back; the rest stay in the bar, which closes up at once, and the use is
//   spent. So the draw always finishes, also on a full belt.
#pragma once

#include "jokers/JokerButtonBase.h"

class BaggageBackBand : public JokerButtonBase {
public:
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kStagger = 0.1f;

    void BaggageBack();

protected:
    void Start() override;
};
