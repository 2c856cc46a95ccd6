// AllJokerButtonData: the joker assets of the game, one field per joker; each row of the joker
// table (JokerKinds.h) names its field.
//
// The pointers are set once when the assets are wired (GameAssets) and designate the same assets
// for the whole run; loading a save file never changes them. The field names are also the names
// of the joker save files ("HintJokerDataSO" -> "HintJokerDataSO.txt").
#pragma once

class JokerDataSO;

struct AllJokerButtonData {
    JokerDataSO* BackJokerDataSO = nullptr;     // back to belt
    JokerDataSO* HintJokerDataSO = nullptr;     // hint
    JokerDataSO* ShuffleJokerDataSO = nullptr;  // shuffle
    JokerDataSO* TimeJokerDataSO = nullptr;     // time stop
};
