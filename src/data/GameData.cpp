/*
 * Sets the progress in memory to fixed values, skipping a joker whose reference is null; no file
 * is written.
 */
#include "data/GameData.h"

#include "data/JokerDataSO.h"
#include "data/JokerKinds.h"

void GameData::ResetData() {
    totalMoney = 0.0f;
    levelCount = 1;
    for (const JokerKind& row : kJokerKinds) {
        if (JokerDataSO* joker = AllJokerButtonSO.*row.field; joker != nullptr) {
            joker->ResetData();
        }
    }
}

void GameData::FullSource() {
    totalMoney = 10000.0f;
}
