#include "data/GameData.h"

#include "data/JokerDataSO.h"

void GameData::ResetData() {
    totalMoney = 0.0f;
    levelCount = 1;
    for (JokerDataSO* joker :
         {AllJokerButtonSO.BackJokerDataSO, AllJokerButtonSO.HintJokerDataSO,
          AllJokerButtonSO.ShuffleJokerDataSO, AllJokerButtonSO.TimeJokerDataSO}) {
        if (joker != nullptr) {
            joker->ResetData();
        }
    }
}

void GameData::FullSource() {
    totalMoney = 10000.0f;
}
