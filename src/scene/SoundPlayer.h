// SoundPlayer: the scene's one listener for sound cues (SoundCue.h); it turns each into a voice of
// the game's sound set (GameSounds.h), and adds the sounds that follow from events it hears.
//
// What it promises:
// - OnPlaySound and OnPlaySoundVolume play their sound, with the cue's volume and pitch. A merge
//   rises with quick merges: one that comes within kComboSeconds of game time after the last
//   goes one step further up the scale (GameSounds::ComboPitch), a slower one starts again at
//   the bottom. Each sound's own settings say on which clock it plays and how many of it may
//   sound at once, so the fast first second of a level stays a few notes.
// - The win jingle plays at the first OnWin of the scene (OnWin comes once per customer of the
//   level); the lose sting at an OnLose, but not again within kStingGapSeconds of real time (the
//   lose rule repeats while the bar stays full).
// - Every interface button of the scene clicks when tapped: at start it listens to each
//   engine::Button there is, hidden panels' included.
// - At start the music fades in (GameSounds::StartMusic); music already playing from the scene
//   before goes on without a break.
// Without a sound bank (a test, the balance tool) every cue is silent and costs a lookup.
#pragma once

#include "core/SoundCue.h"
#include "platform/Behaviour.h"

class SoundPlayer : public engine::Behaviour {
public:
    static constexpr double kComboSeconds = 3.0;
    static constexpr double kStingGapSeconds = 3.0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnPlaySound(void* sound);
    void OnPlaySoundVolume(void* cue);
    void OnWin();
    void OnLose();
    void OnButtonClick();

    // Quick merges in a row so far: 0 after the first of a run.
    int Combo() const { return combo_; }

private:
    void Play(Sound sound, float volume, float pitch);

    int combo_ = 0;
    double lastMerge_ = -1e9;  // game time
    double lastSting_ = -1e9;  // real time
    bool jinglePlayed_ = false;
};
