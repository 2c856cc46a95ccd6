// ParticleType: the particle effects the game can spawn.
#pragma once

#include <cstdint>

enum class ParticleType : std::int32_t { BaggageMerge = 0 };
