// PooledObjectInfo: one bucket of the object pool, for the objects of one template name.
#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

class PooledObjectInfo {
public:
    // The template name this bucket serves.
    std::string LookupString;
    // Objects returned for reuse, oldest first; in scene memory, so the list grows in play without
    // the heap.
    engine::SceneVector<engine::Ref<engine::SceneObject>> InactiveObjects;
};
