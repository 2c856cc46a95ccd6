/*
 * Turns a 64-bit seed into repeatable draws. Reseed fills the four state words, Next steps them,
 * and the range functions map its output onto their bounds. The static functions share one
 * generator, so each draw from it, including the seed a SystemRandom takes, shifts the draws that
 * follow.
 */
#include "platform/Random.h"

#include <chrono>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomEngine::Reseed(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
        // SplitMix advances seed and maps distinct inputs to distinct outputs, so at most one word
        // is zero; from an all-zero state Next would return 0 forever.
        word = SplitMix(seed);
    }
}

std::uint64_t RandomEngine::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomEngine::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x = Next();
    // limit is a multiple of span, so below it each remainder is equally likely. For span 10,
    // UINT64_MAX % 10 is 5, and the top six values are drawn again.
    while (x >= limit) {
        x = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

double RandomEngine::Unit() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

RandomEngine& Random::Current() {
    static RandomEngine shared(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

int Random::Range(int a, int b) {
    return Current().Range(a, b);
}

float Random::Range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive, so both bounds can come out.
    const double t = static_cast<double>(Current().Next() % ((1u << 24) + 1)) / (1u << 24);
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

void Random::Seed(std::uint64_t seed) {
    Current().Reseed(seed);
}

std::uint64_t Random::NextSeed() {
    return Current().Next();
}

SystemRandom::SystemRandom() : engine_(Random::NextSeed()) {}

}  // namespace engine
