// SoundCue: how game code asks for a sound without knowing how sounds are made or played.
//
// The sounds of the game are named by Sound. Whoever sees a game event happen plays its sound
// through the event bus: SoundCue::Play(Sound::Lift) broadcasts OnPlaySound with the Sound, and
// SoundCue::Play(sound, volume, pitch) broadcasts OnPlaySoundVolume with a SoundCue. The scene's
// sound player (SoundPlayer) is the one listener that turns them into voices; with no listener
// (a test scene without it) a cue does nothing.
//
// Promises:
// - The value of OnPlaySound is a `const Sound*`, that of OnPlaySoundVolume a `const SoundCue*`;
//   both point to the caller's stack and are valid only during the broadcast.
// - A cue allocates nothing: one broadcast.
#pragma once

enum class Sound {
    Lift,
    Commit,
    Merge,
    Serve,
    SlotOpen,
    BackToBelt,
    Hint,
    Shuffle,
    TimeStop,
    Purchase,
    CoinLand,
    CountTick,
    WinJingle,
    LoseSting,
    ButtonClick,
    Refused,
    Music,
    Count
};

struct SoundCue {
    Sound sound = Sound::ButtonClick;
    float volume = 1.0f;  // times the sound's own level
    float pitch = 1.0f;   // playback rate: 2 is an octave up

    static void Play(Sound sound);
    static void Play(Sound sound, float volume, float pitch);
};
