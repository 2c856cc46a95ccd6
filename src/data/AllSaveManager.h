// AllSaveManager: saves or loads all five save files of the progress in one fixed order —
// "GameData.txt" first, then the hint, back-to-belt, time-stop and shuffle jokers, each under the
// name of its field in AllJokerButtonData.
//
// GameData comes first because the joker assets are reached through its references, which
// loading never changes. A broken or missing file never stops the files after it (SaveManager).
#pragma once

class GameData;

class AllSaveManager {
public:
    static void Save(const GameData& data);
    static void Load(GameData& data);
};
