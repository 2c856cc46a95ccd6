// SettingsData: the player's choices that are not progress — sound effects, music and vibration,
// each on or off (all on at first). Kept in its own save file, "Settings.txt" (SaveManager), so
// the five progress files never change for them.
//
// Apply() hands the choices to the running engine's services: the audio buses (a switched-off
// bus falls silent within milliseconds; the music goes on underneath, so switching it back on
// picks the tune up where it would be) and the vibration pulses. The audio and vibration
// services belong to one engine, so whoever starts an engine on the game applies them again.
#pragma once

struct SettingsData {
    bool effectsOn = true;
    bool musicOn = true;
    bool vibrationOn = true;

    void Apply() const;
};
