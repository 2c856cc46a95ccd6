// Random: the shared draws of the game and independent generator objects.
//
// One shared generator serves Random::Range. It is seeded from the clock at program start; only
// the front end reseeds it (--seed), so a seeded run repeats exactly. The generator and the
// mapping onto ranges are our own (not <random>'s distributions, whose results differ between
// standard libraries), so a seed gives the same draws in the native and the browser build.
#pragma once

#include <cstdint>

namespace engine {

// A small, fast, well-mixed 64-bit generator (splitmix64 seeding into xoshiro256**).
class RandomEngine {
public:
    explicit RandomEngine(std::uint64_t seed = 0) { Reseed(seed); }
    void Reseed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [0, 1).
    double Unit();

private:
    std::uint64_t state_[4] = {};
};

class Random {
public:
    // Uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // Uniform float between a and b, both included; the bounds may come in either order.
    static float Range(float a, float b);
    static void Seed(std::uint64_t seed);
    static std::uint64_t NextSeed();

private:
    static RandomEngine& Current();
};

// A generator object; a default-constructed one draws its seed from the shared generator.
class SystemRandom {
public:
    SystemRandom();
    // Uniform integer in [min, max); min when max <= min.
    int Next(int min, int max) { return engine_.Range(min, max); }
    // Uniform integer in [0, max).
    int Next(int max) { return engine_.Range(0, max); }

private:
    RandomEngine engine_;
};

}  // namespace engine
