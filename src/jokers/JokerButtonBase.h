// JokerButtonBase: what the four joker buttons share — the joker's data asset, its buy panel, the
// stock badges, and the frame around every use.
//
// Badges: while enabled the button listens to GameEvent::OnJoker and refreshes on each broadcast:
// Corner_Count reads the stock in plain digits up to kLargestBadge, "99+" beyond, and its object is
// shown only above 0; Corner_Count_Add is shown only at exactly 0. Enabling a button registers it
// and then broadcasts OnJoker once, so every enabled joker button (this one included) shows the
// current stocks.
//
// The frame of a use, which each joker's click listener runs around its own effect:
//   if (OpenBuyPanelWhenEmpty()) return;   // stock 0: the buy panel opens, nothing is spent
//   ... start the effect (or return early, spending nothing, when there is nothing to do) ...
//   SpendJoker();                          // stock - 1 (never below 0), then OnJoker
// Opening the buy panel finds the JokerBuyButton among the panel's descendants even while the
// panel is hidden, refreshes its price and interactable flag, shows the panel and switches the tap
// selection off (RaySelectionManager::canSelect); hiding the panel again switches it back on
// (JokerBuyButton.h). Each joker adds its own click listener in its Start.
//
// Editor-set fields are written by the scene builder only. No joker plays a sound or a haptic
// pulse, and nothing here reads or writes files: the game manager's periodic save stores the stock.
#pragma once

#include <string>

#include "core/ButtonBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Label.h"

class JokerDataSO;

class JokerButtonBase : public ButtonBase {
public:
    // Editor-set. The data asset lives for the whole run; the field carries its type's name, so
    // the type is named from the global scope.
    ::JokerDataSO* JokerDataSO = nullptr;
    engine::Ref<engine::SceneObject> buyJokerPanel;
    engine::Ref<engine::SceneObject> Corner_Count_Add;
    engine::Ref<engine::Label> Corner_Count;

    // Handler of GameEvent::OnJoker: the badge refresh.
    void OnJoker();

    // The stock of this joker (0 without a data asset).
    int Stock() const;

    // The badge's text for a stock: the badge holds two digits and a plus.
    static constexpr int kLargestBadge = 99;
    static std::string BadgeText(int stock);

protected:
    JokerButtonBase() = default;

    void OnEnable() override;
    void OnDisable() override;

    // At stock 0: opens the buy panel and returns true, and the use must end there. Otherwise
    // returns false and changes nothing.
    bool OpenBuyPanelWhenEmpty();
    // Shows the buy panel with its price refreshed and switches tap selection off.
    void OpenBuyPanel();
    // Pays for a use whose effect has been started: stock - 1 through the guarded setter, then
    // OnJoker so every joker button's badges follow.
    void SpendJoker();
};
