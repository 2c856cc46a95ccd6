// ParticleSO: the catalogue of effect templates — for now only the effect shown where three items
// merge. Filled by the scene's content (src/scene); may be null until then.
#pragma once

#include "platform/Template.h"

class ParticleSO {
public:
    const engine::Template* baggageMerge_Part = nullptr;
};
