// Tips: which first-time tips the player has already been shown, kept in "Tips.txt" beside the
// progress files so that a tip never comes back after a restart.
//
// Every field is a whole number, so the file is read by the same rules as the others (SaveManager):
// a member of the wrong type is ignored with a warning, a broken file is set aside as
// "Tips.txt.bad" and the tips start afresh from memory. Values come back as stored; the readers
// below count anything out of range as "seen" or "not seen" and never index with it.
#pragma once

#include <cstdint>

class Tips {
public:
    // How many taps the pointing hand of the first level guides.
    static constexpr std::int32_t kHandTaps = 3;

    // Taps guided by the hand so far.
    std::int32_t handTaps = 0;
    // 1 once the line on how the bar works has been shown.
    std::int32_t barExplained = 0;
    // One bit per joker (bit i for JokerId i) whose first use has been explained.
    std::int32_t jokersExplained = 0;
    // The highest level whose new place in the slot bar has been announced.
    std::int32_t slotsAnnounced = 0;

    bool HandDone() const { return handTaps >= kHandTaps || handTaps < 0; }
    bool BarDone() const { return barExplained != 0; }
    bool JokerDone(int joker) const {
        return joker < 0 || joker >= 31 || (jokersExplained & (std::int32_t{1} << joker)) != 0;
    }
    void SetJokerDone(int joker) {
        if (joker >= 0 && joker < 31) {
            jokersExplained |= std::int32_t{1} << joker;
        }
    }
};
