// JokerDataSO: the data asset of one joker — how many uses the player holds, which price the next
// purchase costs, and the list of prices.
//
// Stock and price level are changed by game code only through the two guarded setters:
// SetJokerCount ignores a negative value, SetPriceLevel ignores a value that is not below the
// number of prices (there is no lower bound, and with an empty list every value from 0 up is
// ignored). Loading a save file writes the fields directly, guards bypassed, so a reader of
// PriceLevel() must still clamp before it indexes PriceList. The last price is the price of every
// purchase after the list runs out, because a step past the last index is ignored.
//
// A negative stock can only come from a save file: JokerCount() counts it as 0, so no use is free
// and a use's "stock - 1" never overflows. The stored value itself stays as loaded and is saved
// back unchanged until the stock changes.
#pragma once

#include <cstdint>
#include <vector>

class SaveManager;

class JokerDataSO {
    // Kept first: the save file lists the members in this order.
    std::int32_t jokerCount = 0;
    std::int32_t priceLevel = 0;

public:
    std::vector<std::int32_t> PriceList;

    int JokerCount() const { return jokerCount < 0 ? 0 : jokerCount; }
    void SetJokerCount(int value);

    int PriceLevel() const { return priceLevel; }
    void SetPriceLevel(int value);

    // Stock 0 directly, price level 0 through the guard: an empty price list keeps the level.
    // The price list is not touched. An authoring aid; the game never calls it.
    void ResetData();

private:
    // The save files hold the stored values as they are, without the setters' guards.
    friend class SaveManager;
};
