// GameAssets: the data assets of a run — the progress, one asset per joker of the joker table
// (JokerKinds.h), the level table, the three template catalogues and the player's settings — and
// the loading of their authored content.
//
// The constructor points GameData's references at the other members, so the assets must stay
// where they are: GameAssets cannot be copied or moved. Keep one for the whole run; every scene
// refers to it.
//
// LoadAuthoredContent reads the content we ship in assets/: "levels.json" (the level table),
// "jokers.json" (price lists and starting stock and price level of each joker, by field name) and
// "progress.json" (starting totalMoney and levelCount). These files are ours, so they are checked
// strictly: a missing or unknown member, a wrong type, an unknown food kind or a value out of range
// fails the load with one warning that names the file and the fault, and then nothing of the
// assets has changed. The catalogues are not its business: the scene's content fills them.
#pragma once

#include <string>

#include "data/AISO.h"
#include "data/BaggageSO.h"
#include "data/GameData.h"
#include "data/JokerDataSO.h"
#include "data/LevelDataSO.h"
#include "data/ParticleSO.h"
#include "data/SettingsData.h"
#include "data/Tips.h"

struct GameAssets {
    GameData gameData;
    JokerDataSO backJokerDataSO;
    JokerDataSO hintJokerDataSO;
    JokerDataSO shuffleJokerDataSO;
    JokerDataSO timeJokerDataSO;
    LevelDataSO levelDataSO;
    AISO aiSO;
    BaggageSO baggageSO;
    ParticleSO particleSO;
    SettingsData settings;  // not progress: Settings.txt, read by the scene's menus
    // The first-time tips already shown; not progress, kept in a file of its own.
    Tips tips;

    GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;
    GameAssets(GameAssets&&) = delete;
    GameAssets& operator=(GameAssets&&) = delete;
};

// True when all three files of `folder` were read and are sound; false (with a warning) otherwise.
bool LoadAuthoredContent(const std::string& folder, GameAssets& assets);
