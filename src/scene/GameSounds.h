// GameSounds: the game's sound set, synthesised at start-up, and the calls that play it.
//
// Every sound is made by our own code (no sample files): short, soft-edged, and all in C major,
// so that any of them may sound together with the music and with each other. One table in
// GameSounds.cpp holds each sound's name, how it plays (bus, clock, level, voice limit, ducking)
// and the recipe that makes it; adding a sound is one enumerator and one row.
//
//     engine::SoundBank sounds = GameSounds::Synthesise();   // the front end, once
//     engine::Audio::SetBank(&sounds);
//     GameSounds::StartMusic();
//     GameSounds::Play(Sound::Merge, 1.0f, GameSounds::ComboPitch(combo));
//
// What each is for, and where it belongs:
// - game events (Clock::Game: held while the game is paused): Lift (a press lifts an item),
//   Commit (the release sends it to the bar), Merge (three of a kind fly together; rising),
//   Serve (a customer takes the food; happy), SlotOpen (a locked slot opens), one sound per joker
//   (BackToBelt, Hint, Shuffle, TimeStop), Refused (a tap while the bar is full);
// - the interface and the rewards (Clock::Real, as the coin show's waits): Purchase, CoinLand
//   (each coin reaching the HUD), CountTick (each step of the balance counting up), WinJingle
//   and LoseSting (both duck the music), ButtonClick;
// - Music: a cheerful 8-second loop (120 beats a minute, four bars) on the music bus, stereo,
//   well below the effects, fading in at start.
// Effects are mono; at most three voices of one sound play at once (coins and ticks: four and
// two), the oldest giving way, so a burst of events in the fast first second stays a few notes.
#pragma once

#include <string_view>

#include "core/SoundCue.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

class GameSounds {
public:
    static constexpr float kMusicFadeInSeconds = 2.0f;

    // Every sound, in the order of Sound (a sound's id in the bank is its enumerator's value).
    static engine::SoundBank Synthesise();
    // A short lower-case name ("merge", "win-jingle"), for files and messages.
    static std::string_view Name(Sound sound);

    static engine::Mixer::VoiceId Play(Sound sound, float gain = 1.0f, float pitch = 1.0f);
    static void StartMusic();

    // The pitch of a merge that follows `combo` quick merges in a row: up the C major scale one
    // step each (1 for the first merge), up to an octave.
    static float ComboPitch(int combo);
};
