// JokerButtons: puts the behaviour of a joker of the joker table (JokerKinds.h) on its button's
// scene object, so the interface can build the joker bar by walking the table.
//
// There is no default: a joker added to JokerId without its behaviour here does not compile
// (-Wswitch). The caller sets the editor fields of the returned button.
#pragma once

#include "data/JokerKinds.h"

namespace engine {
class SceneObject;
}

class JokerButtonBase;

JokerButtonBase& AddJokerButton(JokerId joker, engine::SceneObject& object);
