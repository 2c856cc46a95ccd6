// ContinueButton: the lose panel's way on. A lost level is not over while the player can clear
// the bar: "Continue" spends a back-to-belt joker, which sends the bar's food back to the belt,
// and closes the panel, so play goes on where it stood.
//
// What it promises:
// - Each time it is enabled (the lose panel opens), and whenever the answer changes while it is
//   shown, it refreshes: interactable exactly when the belt has a free piece for the food to go
//   back to (a joker spent on a belt with none would send nothing back and leave the bar full) and
//   the back-to-belt joker has stock, or has none and the balance covers its current price;
//   costText then reads "x<stock>" or "<price> coins", and is empty when it cannot go on.
// - A click (listener added at start), when that holds: with stock 0 it first buys the joker
//   through its buy panel's purchase button (three uses for the price, as the panel would), then
//   uses it (BaggageBackBand::BaggageBack: one use spent, the bar emptied onto the belt) and hides
//   losePanel. When it cannot go on a click does nothing and the panel stays (Retry remains).
// - The lose rule shows the panel again if the bar fills again.
// Editor-set fields are written by the scene builder only.
#pragma once

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

class BaggageBackBand;
class JokerBuyButton;

class ContinueButton : public ButtonBase {
public:
    // Editor-set.
    engine::Ref<BaggageBackBand> backJoker;
    engine::Ref<engine::SceneObject> losePanel;
    engine::Ref<engine::Label> costText;

    void OnContinueButtonClicked();
    // Whether a click can go on now, and the cost line to show.
    bool CanContinue() const;
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    JokerBuyButton* Purchase() const;
    static bool BeltHasRoom();
};
