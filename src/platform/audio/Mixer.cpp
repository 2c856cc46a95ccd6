/*
 * Mixes a fixed set of voices into stereo through two buses. Play fills a slot; Render and Skip
 * both run Process, which cuts the time into blocks, and a null output means that voices and
 * levels advance without samples being made. Each block first moves the shared levels (ducking,
 * game clock, buses), then adds each voice to its bus, then sums the buses through SoftClip. A
 * slot is free when its sound is null, whatever its other fields still hold.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

constexpr float kMaxGain = 16.0f;
constexpr float kMinPitch = 1.0f / 16.0f;
constexpr float kMaxPitch = 16.0f;

// The step that crosses the full range from 0 to 1 in the given time: 0.5 s gives 1/24000 at 48
// kHz. Seconds must be above 0, which callers check first.
float PerFrame(float seconds) {
    return 1.0f / (seconds * static_cast<float>(Mixer::kSampleRate));
}

float ClampGain(float gain) {
    return gain >= 0.0f ? std::min(gain, kMaxGain) : 0.0f;  // NaN fails the test: silence
}

}  // namespace

// Samples up to the knee pass unchanged. Above it, an excess as large as the room between knee and
// 1 gives u = 1 and lands halfway through that room.
float Mixer::SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) {
        return x;
    }
    // u / (1 + u) has slope 1 at 0 and tends to 1: the curve leaves the line without a kink.
    const float u = (magnitude - kKnee) / (1.0f - kKnee);
    const float bent = kKnee + (1.0f - kKnee) * (u / (1.0f + u));
    return x < 0.0f ? -bent : bent;
}

// Leaves the block's start level in from and its end level in value, so the block can ramp between
// them. With value 1, target 0 and a reach of 0.25, it ramps from 1 to 0.75; min and max stop it
// from passing the target.
void Mixer::Glide::Move(float target, float perFrame, int frames) {
    from = value;
    const float reach = perFrame * static_cast<float>(frames);
    if (value < target) {
        value = std::min(target, value + reach);
    } else {
        value = std::max(target, value - reach);
    }
}

void Mixer::SetBusGain(Bus bus, float gain) {
    busGain_[Index(bus)] = ClampGain(gain);
}

void Mixer::SetBusEnabled(Bus bus, bool enabled) {
    busEnabled_[Index(bus)] = enabled;
    // With nothing on the bus there is no sound to click, so the level jumps and the next voice
    // starts without a leftover ramp. Otherwise Block glides it there.
    const bool busy = std::any_of(voices_.begin(), voices_.end(), [bus](const Voice& voice) {
        return voice.sound != nullptr && voice.bus == bus;
    });
    if (!busy) {
        Glide& level = busLevel_[Index(bus)];
        level.value = enabled ? busGain_[Index(bus)] : 0.0f;
        level.from = level.value;
    }
}

void Mixer::SetDuckLevel(float level) {
    duckLevel_ = level >= 0.0f ? std::min(level, 1.0f) : 0.0f;
}

// The voice keeps a pointer to the sound, so the buffer must stay alive and in place while the
// voice uses it.
Mixer::VoiceId Mixer::Play(const SoundBuffer& sound, const PlayOptions& options) {
    if (sound.Frames() == 0 || sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0) {
        return 0;
    }
    if (options.maxVoices > 0) {
        // Each Release takes one voice out of the SoundingVoices count, so the loop ends. The
        // search uses the same test as that count, so oldest is found whenever the count is above
        // 0.
        while (SoundingVoices(sound) >= options.maxVoices) {
            Voice* oldest = nullptr;
            for (Voice& voice : voices_) {
                if (voice.sound == &sound && !voice.releasing &&
                    (oldest == nullptr || voice.id < oldest->id)) {
                    oldest = &voice;
                }
            }
            Release(*oldest, kStealSeconds);
        }
    }
    Voice& voice = FreeSlot();
    // NaN differs from itself and would pass through clamp into the position, so it becomes 1.
    float pitch = options.pitch == options.pitch ? options.pitch : 1.0f;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    voice = Voice{};
    voice.sound = &sound;
    voice.id = nextId_++;
    // Source frames per output frame: a 24 kHz sound at pitch 1 moves 0.5 a frame.
    voice.step = static_cast<double>(pitch) * sound.sampleRate / kSampleRate;
    voice.gain = ClampGain(options.gain);
    if (options.fadeIn > 0.0f) {
        voice.fade = 0.0f;
        voice.fadeStep = PerFrame(options.fadeIn);
    }
    voice.loop = options.loop;
    voice.ducksMusic = options.ducksMusic;
    voice.bus = options.bus;
    voice.clock = options.clock;
    // Without this, a sound begun just after the pause would lose its first samples to the game
    // clock's fade-out.
    voice.bornPaused = gamePaused_ && options.clock == Clock::Game;
    return voice.id;
}

Mixer::Voice& Mixer::FreeSlot() {
    Voice* pick = nullptr;
    int pickRank = 0;
    for (Voice& voice : voices_) {
        if (voice.sound == nullptr) {
            return voice;
        }
        // Fading voices go first, then effects, then the rest; the oldest of a rank first.
        const int rank = voice.releasing ? 3 : (voice.bus == Bus::Effects ? 2 : 1);
        if (pick == nullptr || rank > pickRank || (rank == pickRank && voice.id < pick->id)) {
            pick = &voice;
            pickRank = rank;
        }
    }
    // With the pool full, the picked voice is cut at once, without a fade, and its id no longer
    // finds anything.
    pick->sound = nullptr;
    return *pick;
}

void Mixer::Release(Voice& voice, float seconds) {
    voice.releasing = true;
    if (seconds <= 0.0f) {
        voice.sound = nullptr;
        return;
    }
    // The fade continues from where it stands, so a voice still at 0.5 of its fade-in is silent
    // after half the given time.
    voice.fadeStep = -PerFrame(seconds);
}

void Mixer::Stop(VoiceId id, float fadeOut) {
    if (Voice* voice = FindVoice(id)) {
        Release(*voice, fadeOut >= 0.0f ? fadeOut : 0.0f);
    }
}

Mixer::Voice* Mixer::FindVoice(VoiceId id) {
    for (Voice& voice : voices_) {
        // A freed slot keeps its old id, so the id alone is not enough.
        if (voice.sound != nullptr && voice.id == id) {
            return &voice;
        }
    }
    return nullptr;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId id) const {
    return const_cast<Mixer*>(this)->FindVoice(id);
}

// A voice fading out still counts as playing until its slot is freed.
bool Mixer::IsPlaying(VoiceId id) const {
    return id != 0 && FindVoice(id) != nullptr;
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.sound != nullptr; }));
}

int Mixer::SoundingVoices(const SoundBuffer& sound) const {
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(),
        [&sound](const Voice& voice) { return voice.sound == &sound && !voice.releasing; }));
}

void Mixer::Render(float* out, int frames) {
    Process(out, frames);
}

void Mixer::Skip(int frames) {
    if (Resting()) {
        return;  // each block would leave every bit as it is
    }
    Process(nullptr, frames);
}

bool Mixer::Resting() const {
    for (const Voice& voice : voices_) {
        if (voice.sound != nullptr) {
            return false;
        }
    }
    // A glide whose level and block start both hold its target's bits keeps them through Move.
    const auto rests = [](const Glide& glide, float target) {
        // The block start counts too: when a glide has just landed, from still holds the earlier
        // level, and one more block is needed to settle it.
        const float held[2] = {glide.value, glide.from};
        const float wanted[2] = {target, target};
        return std::memcmp(held, wanted, sizeof held) == 0;
    };
    // No voice: nothing ducks.
    if (!rests(duck_, 1.0f) || !rests(gameClock_, gamePaused_ ? 0.0f : 1.0f)) {
        return false;
    }
    for (int bus = 0; bus < 2; ++bus) {
        if (!rests(busLevel_[bus], busEnabled_[bus] ? busGain_[bus] : 0.0f)) {
            return false;
        }
    }
    return true;
}

void Mixer::Process(float* out, int frames) {
    while (frames > 0) {
        const int count = std::min(frames, kBlockFrames);
        Block(out, count);
        if (out != nullptr) {
            out += static_cast<std::ptrdiff_t>(count) * kChannels;
        }
        frames -= count;
    }
}

void Mixer::Block(float* out, int frames) {
    bool ducking = false;
    for (const Voice& voice : voices_) {
        // A voice being released no longer ducks, so the music starts to rise under its tail.
        ducking = ducking || (voice.sound != nullptr && voice.ducksMusic && !voice.releasing);
    }
    // The times are for a full sweep from 0 to 1: falling from 1 to a duck level of 0.5 takes half
    // the attack time.
    duck_.Move(ducking ? duckLevel_ : 1.0f,
               PerFrame(ducking ? kDuckAttackSeconds : kDuckReleaseSeconds), frames);
    gameClock_.Move(gamePaused_ ? 0.0f : 1.0f, PerFrame(kSwitchSeconds), frames);
    for (int bus = 0; bus < 2; ++bus) {
        busLevel_[bus].Move(busEnabled_[bus] ? busGain_[bus] : 0.0f, PerFrame(kSwitchSeconds),
                            frames);
    }
    const bool listening = out != nullptr;
    const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
    if (listening) {
        for (auto& mix : busMix_) {
            std::fill_n(mix.begin(), samples, 0.0f);
        }
    }
    // Voices on the game clock keep moving while that clock fades out, and are held only once it
    // is silent.
    const bool gameHeld = gamePaused_ && gameClock_.Silent();

    for (Voice& voice : voices_) {
        if (voice.sound == nullptr) {
            continue;
        }
        const bool onGameClock = voice.clock == Clock::Game;
        voice.bornPaused = voice.bornPaused && gamePaused_;
        if (onGameClock && (gameHeld || voice.bornPaused)) {
            // Skips the fade as well as the position, so a voice stopped with a fade while held
            // finishes that fade after the resume.
            continue;
        }
        const float clockFrom = onGameClock ? gameClock_.from : 1.0f;
        const float clockTo = onGameClock ? gameClock_.value : 1.0f;
        const float fadeFrom = voice.fade;
        voice.fade =
            std::clamp(voice.fade + voice.fadeStep * static_cast<float>(frames), 0.0f, 1.0f);
        // On a silent bus the voice still advances, so it is at the right place when the bus comes
        // back.
        const bool audible = listening && !busLevel_[Index(voice.bus)].Silent();
        float* acc = audible ? busMix_[Index(voice.bus)].data() : nullptr;
        // Fade and game clock go into the voice's own ramp. Bus level and ducking are left for the
        // final sum, where they apply once per bus.
        const bool going = Advance(voice, acc, frames, voice.gain * fadeFrom * clockFrom,
                                   voice.gain * voice.fade * clockTo);
        if (!going || (voice.releasing && voice.fade <= 0.0f)) {
            voice.sound = nullptr;
        }
    }

    if (!listening) {
        return;
    }
    const Glide& effects = busLevel_[Index(Bus::Effects)];
    const Glide& music = busLevel_[Index(Bus::Music)];
    const float step = 1.0f / static_cast<float>(frames);
    const float effectsFrom = effects.from;
    const float effectsDelta = (effects.value - effects.from) * step;
    const float musicFrom = music.from * duck_.from;
    // Ramps between the products at both ends of the block. With the music level at 1 and ducking
    // going from 1 to 0.5, m falls from 1 toward 0.5, and the next block starts at 0.5.
    const float musicDelta = (music.value * duck_.value - musicFrom) * step;
    const float* effectsMix = busMix_[Index(Bus::Effects)].data();
    const float* musicMix = busMix_[Index(Bus::Music)].data();
    for (int i = 0; i < frames; ++i) {
        const float e = effectsFrom + effectsDelta * static_cast<float>(i);
        const float m = musicFrom + musicDelta * static_cast<float>(i);
        const std::size_t at = static_cast<std::size_t>(i) * kChannels;
        out[at] = SoftClip(effectsMix[at] * e + musicMix[at] * m);
        out[at + 1] = SoftClip(effectsMix[at + 1] * e + musicMix[at + 1] * m);
    }
}

// Adds the voice into acc, or only moves its position when acc is null. Returns false when a sound
// that does not loop has run out.
bool Mixer::Advance(Voice& voice, float* acc, int frames, float gainFrom, float gainTo) {
    const SoundBuffer& sound = *voice.sound;
    const std::size_t length = sound.Frames();
    const double end = static_cast<double>(length);
    double position = voice.position;
    const double step = voice.step;

    if (acc == nullptr) {
        position += step * frames;
    } else {
        const float* data = sound.samples.data();
        const float gainStep = (gainTo - gainFrom) / static_cast<float>(frames);
        float gain = gainFrom;
        const bool stereo = sound.channels == 2;
        for (int i = 0; i < frames; ++i) {
            if (position >= end) {
                if (!voice.loop) {
                    // The position stays at or past the end, so the check after the loop reports
                    // the voice as finished.
                    break;
                }
                // A remainder rather than one subtraction, as a step can be longer than a very
                // short sound.
                position = std::fmod(position, end);
            }
            const auto at = static_cast<std::size_t>(position);
            // The fraction blends two neighbouring frames: at position 2.25, samples of 0.4 and
            // 0.8 give 0.5.
            const auto along = static_cast<float>(position - static_cast<double>(at));
            // The frame after the last is silence, or the first again when the sound loops.
            const bool last = at + 1 >= length;
            const std::size_t next = last ? 0 : at + 1;
            const float keep = last && !voice.loop ? 0.0f : 1.0f;
            float* frame = acc + static_cast<std::size_t>(i) * kChannels;
            if (stereo) {
                const float l0 = data[at * 2];
                const float r0 = data[at * 2 + 1];
                const float l1 = data[next * 2] * keep;
                const float r1 = data[next * 2 + 1] * keep;
                frame[0] += (l0 + (l1 - l0) * along) * gain;
                frame[1] += (r0 + (r1 - r0) * along) * gain;
            } else {
                const float s0 = data[at];
                const float s1 = data[next] * keep;
                const float s = (s0 + (s1 - s0) * along) * gain;
                frame[0] += s;
                frame[1] += s;
            }
            gain += gainStep;
            position += step;
        }
    }
    if (position >= end) {
        if (!voice.loop) {
            return false;
        }
        // A silent advance may pass the end several times in one jump: position 250 in a loop of
        // 100 frames becomes 50.
        position = std::fmod(position, end);
    }
    voice.position = position;
    return true;
}

}  // namespace engine
