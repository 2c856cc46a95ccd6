// SpriteNames: the names of the interface's sprites. The interface sets them on its images, the
// interface renderer draws each by its name, so both read them from here. A joker's icon is named
// in its row of the joker table (JokerKinds.h). An image without a sprite is a plain rectangle.
#pragma once

class SpriteNames {
public:
    SpriteNames() = delete;

    static constexpr const char* kPanel = "panel";  // a result or buy panel's card
    static constexpr const char* kBox = "box";      // the HUD's coin and level boxes
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kBadge = "badge";         // a joker's stock count
    static constexpr const char* kBadgeAdd = "badge_add";  // a joker out of stock
    static constexpr const char* kStar = "star";           // a piece of the win's burst
    static constexpr const char* kRing = "ring";           // a new place's unlock ring
    static constexpr const char* kHand = "hand";           // the first level's pointing hand
    static constexpr const char* kGear = "gear";           // the settings button's icon
    // Buttons share a prefix: the renderer gives every "button_" sprite the look of a button.
    static constexpr const char* kButtonPrefix = "button_";
    static constexpr const char* kButtonBuy = "button_buy";
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonNext = "button_next";
    static constexpr const char* kButtonRetry = "button_retry";
    static constexpr const char* kButtonMenu = "button_menu";  // the HUD's pause and settings
    static constexpr const char* kButtonMenuDark = "button_menu_dark";
    static constexpr const char* kButtonOn = "button_on";    // a switch that is on
    static constexpr const char* kButtonOff = "button_off";  // a switch that is off
};
