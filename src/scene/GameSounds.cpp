#include "scene/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"

namespace {

using engine::Bus;
using engine::Clock;
using engine::EnvelopeShape;
using engine::NoiseBurst;
using engine::SoundBuffer;
using engine::SoundSettings;
using engine::Synth;
using engine::Tone;
using engine::Wave;

// Notes of C major, as MIDI numbers (60 is middle C).
constexpr float F2 = 41, G2 = 43, A2 = 45, C3 = 48, G3 = 55;
constexpr float C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
constexpr float C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
constexpr float C6 = 84, D6 = 86, E6 = 88, G6 = 91, C7 = 96, E7 = 100;

float Hz(float note) {
    return Synth::Note(note);
}

EnvelopeShape Shape(float attack, float decay, float sustain, float length, float release) {
    return {attack, decay, sustain, length, release};
}

// A struck, ringing note: bright at the strike, mellowing as it fades.
Tone Bell(float note, float length, float gain, float ratio = 2.0f, float depth = 0.3f) {
    Tone tone;
    tone.frequency = Hz(note);
    tone.envelope = Shape(0.002f, length * 0.5f, 0.0f, length, length * 0.6f);
    tone.gain = gain;
    tone.fmRatio = ratio;
    tone.fmDepth = depth;
    return tone;
}

// A short plucked note with a soft top.
Tone Pluck(float note, float length, float gain, Wave wave = Wave::Triangle) {
    Tone tone;
    tone.wave = wave;
    tone.frequency = Hz(note);
    tone.envelope = Shape(0.003f, length * 0.6f, 0.2f, length, 0.06f);
    tone.gain = gain;
    tone.lowpass = 3500.0f;
    return tone;
}

// A pitch that slides from one note to another.
Tone Slide(Wave wave, float from, float to, float length, float gain) {
    Tone tone;
    tone.wave = wave;
    tone.frequency = Hz(from);
    tone.endFrequency = Hz(to);
    tone.envelope = Shape(0.004f, 0.0f, 1.0f, length, length * 0.5f);
    tone.gain = gain;
    return tone;
}

// The same tone with a gentle vibrato.
Tone Wobbling(Tone tone, float rate, float depth) {
    tone.vibratoRate = rate;
    tone.vibratoDepth = depth;
    return tone;
}

// Notes one after another, `step` seconds apart from `start`; make(note, i) makes the i-th.
template <class Make>
void Run(SoundBuffer& out, float start, float step, std::initializer_list<float> notes, Make make) {
    int i = 0;
    for (const float note : notes) {
        Synth::Add(out, start + step * static_cast<float>(i), make(note, i));
        ++i;
    }
}

NoiseBurst Burst(float length, float gain, float lowpass, float highpass, std::uint32_t seed) {
    NoiseBurst burst;
    burst.envelope = Shape(0.001f, length * 0.4f, 0.0f, length, length * 0.5f);
    burst.gain = gain;
    burst.lowpass = lowpass;
    burst.highpass = highpass;
    burst.seed = seed;
    return burst;
}

// ---------------------------------------------------------------------------------------------
// Game events

// The item rises under the finger: a quick upward bloop.
void MakeLift(SoundBuffer& out) {
    Tone up = Slide(Wave::Sine, G5, C6, 0.05f, 0.6f);
    up.fmRatio = 2.0f;
    up.fmDepth = 0.1f;
    Synth::Add(out, 0.0f, up);
}

// The item drops into its slot: a soft falling plop with a tap on top.
void MakeCommit(SoundBuffer& out) {
    Tone plop = Slide(Wave::Triangle, C5, G4, 0.05f, 0.6f);
    plop.lowpass = 2500.0f;
    Synth::Add(out, 0.0f, plop);
    Synth::Add(out, 0.0f, Burst(0.006f, 0.25f, 5000.0f, 0.0f, 11));
    Synth::Add(out, 0.03f, Bell(E6, 0.04f, 0.12f));
}

// Three of a kind fly together: a quick rising arpeggio that rings out.
void MakeMerge(SoundBuffer& out) {
    Run(out, 0.0f, 0.05f, {C6, E6, G6},
        [](float note, int i) { return Bell(note, 0.1f + 0.06f * static_cast<float>(i), 0.35f); });
    Synth::Add(out, 0.0f, Slide(Wave::Sine, C5, C6, 0.12f, 0.2f));
}

// A customer takes the food: a happy ta-da.
void MakeServe(SoundBuffer& out) {
    Run(out, 0.0f, 0.07f, {C5, E5, G5}, [](float note, int) { return Pluck(note, 0.08f, 0.4f); });
    Run(out, 0.21f, 0.0f, {C6, E6},
        [](float note, int) { return Wobbling(Bell(note, 0.3f, 0.3f, 1.0f, 0.2f), 6.0f, 0.004f); });
    Synth::Add(out, 0.21f, Burst(0.25f, 0.05f, 0.0f, 7000.0f, 12));
}

// A slot unlocks: a latch click, a pop up, a little chime.
void MakeSlotOpen(SoundBuffer& out) {
    Synth::Add(out, 0.0f, Burst(0.01f, 0.4f, 0.0f, 2000.0f, 13));
    Synth::Add(out, 0.01f, Slide(Wave::Sine, G4, C5, 0.06f, 0.5f));
    Synth::Add(out, 0.08f, Bell(G6, 0.2f, 0.25f));
}

// Back to the belt: everything whooshes down and away.
void MakeBackToBelt(SoundBuffer& out) {
    NoiseBurst whoosh;
    whoosh.envelope = Shape(0.06f, 0.0f, 1.0f, 0.25f, 0.12f);
    whoosh.gain = 0.5f;
    whoosh.lowpass = 6000.0f;
    whoosh.endLowpass = 400.0f;
    whoosh.seed = 14;
    Synth::Add(out, 0.0f, whoosh);
    Tone fall = Slide(Wave::Triangle, C6, C5, 0.3f, 0.3f);
    fall.lowpass = 3000.0f;
    Synth::Add(out, 0.0f, fall);
}

// The hint: a magic twinkle climbing over a shimmering note.
void MakeHint(SoundBuffer& out) {
    Run(out, 0.0f, 0.05f, {E6, G6, C7, E7},
        [](float note, int) { return Bell(note, 0.12f, 0.25f, 3.0f, 0.2f); });
    Synth::Add(out, 0.0f, Wobbling(Bell(C6, 0.45f, 0.2f, 1.0f, 0.1f), 9.0f, 0.006f));
}

// The shuffle: customers trade places to a quick hopping figure and a shaker.
void MakeShuffle(SoundBuffer& out) {
    Run(out, 0.0f, 0.045f, {C5, G5, E5, C6, G5, E5}, [&out](float note, int i) {
        // Each hop with a shake of its own.
        Synth::Add(out, 0.045f * static_cast<float>(i),
                   Burst(0.015f, 0.08f, 0.0f, 6000.0f, 20u + static_cast<std::uint32_t>(i)));
        Tone hop = Pluck(note, 0.035f, 0.35f, Wave::Square);
        hop.lowpass = 2200.0f;
        return hop;
    });
}

// Time stops: a winding-down slide under an icy ring.
void MakeTimeStop(SoundBuffer& out) {
    Tone windDown = Slide(Wave::Saw, C6, C4, 0.45f, 0.25f);
    windDown.envelope = Shape(0.005f, 0.3f, 0.3f, 0.45f, 0.15f);
    windDown.lowpass = 1800.0f;
    Synth::Add(out, 0.0f, windDown);
    Synth::Add(out, 0.0f, Bell(G6, 0.5f, 0.18f, 3.5f, 0.25f));
    Synth::Add(out, 0.02f, Bell(C7, 0.5f, 0.12f, 3.5f, 0.25f));
}

// Refused: the bar is full; a dull double bump, low and short.
void MakeRefused(SoundBuffer& out) {
    for (int i = 0; i < 2; ++i) {
        for (const float detune : {1.0f, 1.012f}) {
            Tone bump;
            bump.wave = Wave::Square;
            bump.frequency = Hz(C4) * detune;
            bump.envelope = Shape(0.004f, 0.05f, 0.4f, 0.06f, 0.03f);
            bump.gain = 0.3f;
            bump.lowpass = 900.0f;
            Synth::Add(out, 0.11f * static_cast<float>(i), bump);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The interface and the rewards

// A purchase: the shop's cha-ching.
void MakePurchase(SoundBuffer& out) {
    Synth::Add(out, 0.0f, Burst(0.06f, 0.2f, 0.0f, 5000.0f, 15));
    Synth::Add(out, 0.05f, Bell(E6, 0.12f, 0.35f, 3.5f, 0.3f));
    Synth::Add(out, 0.12f, Bell(C7, 0.3f, 0.35f, 3.5f, 0.3f));
}

// A coin lands on the HUD: a small metallic tink.
void MakeCoinLand(SoundBuffer& out) {
    Synth::Add(out, 0.0f, Bell(G6, 0.07f, 0.4f, 3.5f, 0.3f));
    Synth::Add(out, 0.0f, Bell(C7, 0.05f, 0.15f, 3.5f, 0.2f));
}

// The balance counts up: the smallest tick.
void MakeCountTick(SoundBuffer& out) {
    Tone tick;
    tick.frequency = Hz(C7);
    tick.envelope = Shape(0.001f, 0.006f, 0.0f, 0.012f, 0.01f);
    tick.gain = 0.5f;
    Synth::Add(out, 0.0f, tick);
}

// The level is won: a bright rising fanfare settling on a C major chord.
void MakeWinJingle(SoundBuffer& out) {
    Run(out, 0.0f, 0.12f, {G5, C6, E6},
        [](float note, int) { return Bell(note, 0.12f, 0.3f, 1.0f, 0.25f); });
    Synth::Add(out, 0.36f, Wobbling(Bell(G6, 0.7f, 0.3f, 1.0f, 0.25f), 5.5f, 0.004f));
    for (const float note : {C5, E5, G5}) {
        Tone chord;
        chord.wave = Wave::Triangle;
        chord.frequency = Hz(note);
        chord.envelope = Shape(0.01f, 0.5f, 0.4f, 0.6f, 0.35f);
        chord.gain = 0.16f;
        chord.lowpass = 3000.0f;
        Synth::Add(out, 0.36f, chord);
    }
    Tone bass = Pluck(C4, 0.5f, 0.35f);
    Synth::Add(out, 0.36f, bass);
    Synth::Add(out, 0.36f, Burst(0.4f, 0.04f, 0.0f, 8000.0f, 16));
}

// The level is lost: a slow step down the scale to a wobbling low C.
void MakeLoseSting(SoundBuffer& out) {
    Run(out, 0.0f, 0.18f, {G4, F4, E4, D4}, [](float note, int) {
        Tone step = Pluck(note, 0.16f, 0.35f, Wave::Square);
        step.lowpass = 1200.0f;
        return step;
    });
    Tone last = Slide(Wave::Square, C4, G3, 0.5f, 0.35f);
    last.envelope = Shape(0.01f, 0.4f, 0.5f, 0.5f, 0.25f);
    last.lowpass = 1000.0f;
    Synth::Add(out, 0.72f, Wobbling(last, 5.0f, 0.012f));
}

// A button: a short, crisp click.
void MakeButtonClick(SoundBuffer& out) {
    Synth::Add(out, 0.0f, Burst(0.004f, 0.3f, 0.0f, 3000.0f, 17));
    Tone click;
    click.frequency = Hz(E6);
    click.envelope = Shape(0.001f, 0.008f, 0.0f, 0.015f, 0.015f);
    click.gain = 0.5f;
    Synth::Add(out, 0.0f, click);
}

// ---------------------------------------------------------------------------------------------
// Music: four bars of C, Am, F, G at 120 beats a minute, written wrapping so the loop has no seam.

constexpr float kBeat = 0.5f;
constexpr int kBars = 4;

// The music is made at half the mixer's rate (the mixer resamples it): it is soft and sits
// under the effects, and half the rate halves its share of the start-up synthesis.
constexpr int kMusicRate = engine::Mixer::kSampleRate / 2;

template <class Part>
SoundBuffer Made(const Part& part) {
    SoundBuffer sound;
    sound.sampleRate = kMusicRate;
    Synth::Add(sound, 0.0f, part);
    return sound;
}

// Every note comes back in the loop: each is made once and laid down wherever it sounds, which
// keeps the start-up synthesis of the whole tune to a few milliseconds.
void MakeMusic(SoundBuffer& out) {
    out = Synth::Silence(kBeat * 4 * kBars, 2, kMusicRate);
    Tone kickTone;
    kickTone.frequency = 110.0f;
    kickTone.endFrequency = 50.0f;
    kickTone.envelope = Shape(0.002f, 0.06f, 0.0f, 0.1f, 0.06f);
    kickTone.gain = 0.35f;
    const SoundBuffer kick = Made(kickTone);
    std::array<SoundBuffer, 4> shakers;
    for (std::size_t i = 0; i < shakers.size(); ++i) {
        shakers[i] = Made(Burst(0.025f, i % 2 == 1 ? 0.07f : 0.04f, 0.0f, 7000.0f,
                                100u + static_cast<std::uint32_t>(i)));
    }

    const float roots[kBars] = {C3, A2, F2, G2};
    const float chords[kBars][3] = {{E4, G4, C5}, {E4, A4, C5}, {F4, A4, C5}, {D4, G4, B4}};
    for (int bar = 0; bar < kBars; ++bar) {
        Tone root = Pluck(roots[bar], 0.22f, 0.5f);
        root.lowpass = 900.0f;
        Tone octave = Pluck(roots[bar] + 12, 0.12f, 0.3f);
        octave.lowpass = 900.0f;
        const SoundBuffer bass = Made(root);
        const SoundBuffer up = Made(octave);
        std::array<SoundBuffer, 3> chord;
        for (std::size_t note = 0; note < 3; ++note) {
            chord[note] = Made(Bell(chords[bar][note], 0.14f, 0.12f, 1.0f, 0.35f));
        }
        const float start = kBeat * 4 * static_cast<float>(bar);
        for (int beat = 0; beat < 4; ++beat) {
            const float at = start + kBeat * static_cast<float>(beat);
            const float offBeat = at + kBeat / 2;
            // Bass: the root on the beat, its octave on the off-beat of beats 2 and 4.
            Synth::Add(out, at, bass, 0.0f, true);
            if (beat % 2 == 1) {
                Synth::Add(out, offBeat, up, 0.0f, true);
            }
            // A soft kick on 1 and 3.
            if (beat % 2 == 0) {
                Synth::Add(out, at, kick, 0.0f, true);
            }
            // Chords on the off-beats, spread a little left and right.
            for (std::size_t note = 0; note < 3; ++note) {
                Synth::Add(out, offBeat, chord[note], 0.35f * (static_cast<float>(note) - 1.0f),
                           true);
            }
            // A shaker on every eighth, the off-beats stronger.
            Synth::Add(out, at, shakers[static_cast<std::size_t>(beat % 2) * 2], 0.4f, true);
            Synth::Add(out, offBeat, shakers[static_cast<std::size_t>(beat % 2) * 2 + 1], 0.4f,
                       true);
        }
    }
    // The tune, in beats from the start of the loop: a note and its length.
    struct Note {
        float beat;
        float note;
        float beats;
    };
    const Note tune[] = {
        {0.0f, E5, 0.5f},  {0.5f, G5, 0.5f},  {1.0f, C6, 1.0f},  {2.0f, G5, 0.5f},
        {2.5f, E5, 0.5f},  {3.0f, G5, 1.0f},  {4.0f, A5, 0.5f},  {4.5f, G5, 0.5f},
        {5.0f, E5, 1.0f},  {6.0f, C5, 0.5f},  {6.5f, D5, 0.5f},  {7.0f, E5, 1.0f},
        {8.0f, F5, 0.5f},  {8.5f, A5, 0.5f},  {9.0f, C6, 1.0f},  {10.0f, A5, 0.5f},
        {10.5f, F5, 0.5f}, {11.0f, A5, 1.0f}, {12.0f, G5, 0.5f}, {12.5f, B5, 0.5f},
        {13.0f, D6, 1.0f}, {14.0f, B5, 0.5f}, {14.5f, G5, 0.5f}, {15.0f, D5, 0.5f},
        {15.5f, G5, 0.5f},
    };
    struct LeadNote {
        float note;
        float beats;
        SoundBuffer sound;
    };
    std::vector<LeadNote> lead;
    for (const Note& note : tune) {
        auto found = std::find_if(lead.begin(), lead.end(), [&note](const LeadNote& made) {
            return made.note == note.note && made.beats == note.beats;
        });
        if (found == lead.end()) {
            const Tone tone = Wobbling(
                Bell(note.note, note.beats * kBeat * 0.8f, 0.22f, 2.0f, 0.15f), 5.0f, 0.003f);
            lead.push_back({note.note, note.beats, Made(tone)});
            found = lead.end() - 1;
        }
        Synth::Add(out, note.beat * kBeat, found->sound, 0.0f, true);
    }
}

// ---------------------------------------------------------------------------------------------
// The table

constexpr SoundSettings Effect(int maxVoices = 3) {
    SoundSettings settings;
    settings.maxVoices = maxVoices;
    return settings;
}

constexpr SoundSettings Interface(int maxVoices = 3, bool ducksMusic = false) {
    SoundSettings settings;
    settings.clock = Clock::Real;
    settings.maxVoices = maxVoices;
    settings.ducksMusic = ducksMusic;
    return settings;
}

constexpr SoundSettings MusicTrack() {
    SoundSettings settings;
    settings.bus = Bus::Music;
    settings.clock = Clock::Real;
    settings.gain = 0.45f;
    settings.maxVoices = 1;
    return settings;
}

struct SoundRow {
    Sound sound;
    std::string_view name;
    SoundSettings settings;
    float peak;  // the loudest sample once made
    void (*make)(SoundBuffer&);
};

constexpr std::array kSounds{
    SoundRow{Sound::Lift, "lift", Effect(), 0.5f, MakeLift},
    SoundRow{Sound::Commit, "commit", Effect(), 0.5f, MakeCommit},
    SoundRow{Sound::Merge, "merge", Effect(), 0.6f, MakeMerge},
    SoundRow{Sound::Serve, "serve", Effect(), 0.6f, MakeServe},
    SoundRow{Sound::SlotOpen, "slot-open", Effect(), 0.5f, MakeSlotOpen},
    SoundRow{Sound::BackToBelt, "back-to-belt", Effect(), 0.6f, MakeBackToBelt},
    SoundRow{Sound::Hint, "hint", Effect(), 0.6f, MakeHint},
    SoundRow{Sound::Shuffle, "shuffle", Effect(), 0.6f, MakeShuffle},
    SoundRow{Sound::TimeStop, "time-stop", Effect(), 0.6f, MakeTimeStop},
    SoundRow{Sound::Purchase, "purchase", Interface(), 0.6f, MakePurchase},
    SoundRow{Sound::CoinLand, "coin-land", Interface(4), 0.4f, MakeCoinLand},
    SoundRow{Sound::CountTick, "count-tick", Interface(2), 0.3f, MakeCountTick},
    SoundRow{Sound::WinJingle, "win-jingle", Interface(1, true), 0.65f, MakeWinJingle},
    SoundRow{Sound::LoseSting, "lose-sting", Interface(1, true), 0.6f, MakeLoseSting},
    SoundRow{Sound::ButtonClick, "button-click", Interface(), 0.4f, MakeButtonClick},
    SoundRow{Sound::Refused, "refused", Effect(), 0.45f, MakeRefused},
    SoundRow{Sound::Music, "music", MusicTrack(), 0.6f, MakeMusic},
};
static_assert(kSounds.size() == static_cast<std::size_t>(Sound::Count));

constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kSounds.size(); ++i) {
        if (static_cast<std::size_t>(kSounds[i].sound) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InEnumerationOrder(), "a sound's row sits at its enumerator's value");

// The C major scale from C: semitones above the tonic of each step.
constexpr std::array<int, 8> kScaleSteps{0, 2, 4, 5, 7, 9, 11, 12};

}  // namespace

engine::SoundBank GameSounds::Synthesise() {
    engine::SoundBank bank;
    for (const SoundRow& row : kSounds) {
        SoundBuffer buffer;
        row.make(buffer);
        Synth::Normalize(buffer, row.peak);
        bank.Add(std::move(buffer), row.settings);
    }
    return bank;
}

std::string_view GameSounds::Name(Sound sound) {
    const auto index = static_cast<std::size_t>(sound);
    return index < kSounds.size() ? kSounds[index].name : std::string_view("none");
}

engine::Mixer::VoiceId GameSounds::Play(Sound sound, float gain, float pitch) {
    return engine::Audio::Play(static_cast<int>(sound), gain, pitch);
}

void GameSounds::StartMusic() {
    engine::Audio::PlayMusic(static_cast<int>(Sound::Music), kMusicFadeInSeconds);
}

float GameSounds::ComboPitch(int combo) {
    const int step = std::clamp(combo, 0, static_cast<int>(kScaleSteps.size()) - 1);
    return std::pow(2.0f, static_cast<float>(kScaleSteps[static_cast<std::size_t>(step)]) / 12.0f);
}
