// JokerBuyButton: the purchase button inside a joker's buy panel. One tap buys three more uses of
// its joker at the current price; the price rises one step per purchase until the list runs out,
// after which every purchase costs the last price.
//
// What it promises:
// - InteractableCheckAndTextUpdate: moneyText shows the current price in plain digits and the
//   button is interactable exactly when the balance (a float) is at least that price. It runs
//   when a joker opens the panel and after each purchase of this button only, so a balance that
//   grows while the panel is open does not re-enable it.
// - JokerBuy (the click listener, added at start): stock + 3, balance - the current price, price
//   level + 1 (the guard keeps it at the last price), OnJoker broadcast, then the price and flag
//   above again. It trusts the interactable flag for the balance, does not close the panel and
//   does not save (the periodic save does).
// - The price level is clamped into the price list wherever it is read, since a save file can
//   hold any level; a purchase from an out-of-range level first brings the stored level back into
//   the list. A joker with an empty price list cannot be bought: the button is never interactable,
//   the price text is empty, and JokerBuy changes nothing.
// - notEnoughCoins, when set, is shown exactly while a price is shown and the balance is below it
//   (the button is dimmed then), so the player reads why the purchase cannot be made.
// - Disabling the button (hiding its panel) switches the tap selection back on.
#pragma once

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

class JokerDataSO;

class JokerBuyButton : public ButtonBase {
public:
    // Editor-set: the same asset as the joker button whose panel holds this button.
    ::JokerDataSO* JokerDataSO = nullptr;
    // Editor-set: shows the current price.
    engine::Ref<engine::Label> moneyText;
    // Editor-set: the line that says the balance is too low.
    engine::Ref<engine::SceneObject> notEnoughCoins;

    void JokerBuy();
    void InteractableCheckAndTextUpdate();

    // The current price index, clamped into the price list; -1 when the list is empty.
    int ClampedPriceLevel() const;
    // The current price, -1 when the joker cannot be bought.
    int Price() const;

protected:
    void Start() override;
    void OnDisable() override;
};
