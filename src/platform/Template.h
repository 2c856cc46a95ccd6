// Template: a named recipe that builds a scene object (and its children and components).
//
// Instantiating one (Engine.h) creates an object named "<name>(Clone)", runs the recipe on it, and
// only then, with the whole tree built, runs the creation and enable steps of its behaviours.
#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

}  // namespace engine
