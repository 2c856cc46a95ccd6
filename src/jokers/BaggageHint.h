// BaggageHint: the hint joker. One use serves a waiting customer at once: it takes the kind wanted
// at a row's front place, gathers the items of that kind already on the belt or in the slot bar,
// makes the missing ones near the camera so that there are three, and hands three to the slot
// bar's merge, which flies them together and delivers one exactly as a player's merge would.
//
// BaggageHintButton (the click listener, added at start), around the frame of JokerButtonBase.h:
// - The kind is the front wish of the LAST row in allRow whose front place is held. With no held
//   front place the use ends at once: nothing is made, merged or spent, and no event is sent.
// - Candidates, in this order: the item on the first child of each occupied belt piece, in
//   allConveyor order, then the items of allBaggage in commit order. Items on the ramp are never
//   taken. The first three of the chosen kind merge; any further ones stay where they are.
// - With m < 3 of the kind, 3 - m new items of it are spawned (BaggageFactory) at the main
//   camera's position + (0, -8, 5 + 2.5 j) for the j-th new one, unrotated, and follow the found
//   ones in the merge. So the merge point (the second item) is a new item only when m < 2.
// - The customer served is the merge's: the first row in allRow whose front wants the kind, which
//   may be another row than the one that chose it.
// - The use is spent once the merge has started; the flights run on in later frames.
#pragma once

#include "jokers/JokerButtonBase.h"

class BaggageHint : public JokerButtonBase {
public:
    // Where the j-th made item appears, relative to the main camera:
    // (0, -kSpawnDrop, kSpawnAhead + j * kSpawnStep).
    static constexpr float kSpawnDrop = 8.0f;
    static constexpr float kSpawnAhead = 5.0f;
    static constexpr float kSpawnStep = 2.5f;

    void BaggageHintButton();

protected:
    void Start() override;
};
