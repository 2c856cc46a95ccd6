// GameManager: holds the player's progress, loads it when created, saves it every 0.1 s of game
// time, and runs the first 20 s of game time of every scene (one real second) at twenty times
// speed.
//
// Created with the scene, so the load is complete before any start step reads the data. At start:
// "SaveData" repeats first after 1 s, then every 0.1 s of game time, writing all five save files;
// the time scale becomes 20, and "TimeScaleNormal" sets it back to 1 after 20 s of game time. At
// time scale 20 a 1/60 s frame holds 0.33 s of game time, so the save timer fires about three times
// a frame (see Behaviour.h: repeating calls fire once per elapsed period).
#pragma once

#include "core/InstanceManager.h"

class GameData;

class GameManager : public InstanceManager<GameManager> {
public:
    // The one GameData asset of the run; set by the scene builder, never by game code.
    GameData* data = nullptr;

    void SaveData();
    void TimeScaleNormal();

protected:
    void Awake() override;
    void Start() override;
};
