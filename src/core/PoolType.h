// PoolType: which holder object a newly made pooled object is put under.
#pragma once

#include <cstdint>

enum class PoolType : std::int32_t { None = 0, Gameobject = 1, ParticleSystem = 2 };
