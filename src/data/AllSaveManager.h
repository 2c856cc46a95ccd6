// AllSaveManager: saves or loads all the save files of the progress — "GameData.txt" and one per
// joker of the joker table (JokerKinds.h): hint, back-to-belt, time-stop and shuffle, in this
// order, each under the name of its field in AllJokerButtonData.
//
// Load reads "GameData.txt" first, because the joker assets are reached through its references,
// which loading never changes. Save writes the joker files first and "GameData.txt" last: a
// purchase adds to a joker's stock and takes from the balance, and a program that dies between
// the two writes must leave the player the stock, never only the payment. (The other changes of
// play touch one file each: a joker use its joker, a level advance the level and the reward,
// both in "GameData.txt".) A broken or missing file never stops the files after it
// (SaveManager).
#pragma once

class GameData;

class AllSaveManager {
public:
    static void Save(const GameData& data);
    static void Load(GameData& data);
};
