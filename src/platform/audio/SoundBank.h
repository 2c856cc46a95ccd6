// SoundBank: the game's sounds, each a buffer with how it plays, reached by a small integer id.
//
// The ids are the order of Add, from 0, so a game keeps its sounds in an enumeration and adds them
// in that order. Entries never move once added (voices point into them), and a bank must outlive
// every voice playing from it: the front end makes it once, at start-up, and keeps it.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Routine.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBuffer.h"

namespace engine {

struct SoundSettings {
    Bus bus = Bus::Effects;
    // Game: held while the game is paused (world sounds); Real: plays on (interface, music).
    Clock clock = Clock::Game;
    float gain = 1.0f;  // multiplies the gain of each play
    int maxVoices = 3;  // of this sound at once, the oldest stolen
    bool ducksMusic = false;
};

class SoundBank {
public:
    struct Entry {
        SoundBuffer buffer;
        SoundSettings settings;
    };

    // The new sound's id.
    int Add(SoundBuffer buffer, const SoundSettings& settings) {
        entries_.push_back(std::make_unique<Entry>(Entry{std::move(buffer), settings}));
        return static_cast<int>(entries_.size()) - 1;
    }
    // nullptr for an id that was never added.
    const Entry* Find(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < entries_.size()
                   ? entries_[static_cast<std::size_t>(id)].get()
                   : nullptr;
    }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::unique_ptr<Entry>> entries_;  // each in place for good
};

}  // namespace engine
