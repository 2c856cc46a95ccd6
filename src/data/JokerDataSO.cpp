#include "data/JokerDataSO.h"

void JokerDataSO::SetJokerCount(int value) {
    if (value >= 0) {
        jokerCount = value;
    }
}

void JokerDataSO::SetPriceLevel(int value) {
    // Compared in a wide signed type: the list size is unsigned, and a negative level must pass.
    if (static_cast<long long>(value) < static_cast<long long>(PriceList.size())) {
        priceLevel = value;
    }
}

void JokerDataSO::ResetData() {
    jokerCount = 0;
    SetPriceLevel(0);
}
