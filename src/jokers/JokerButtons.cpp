/*
 * Adds the component that carries a joker's behaviour to the given object and hands it back as the
 * shared base, so the caller can set it up without knowing the concrete class.
 */
#include "jokers/JokerButtons.h"

#include <cstdlib>

#include "jokers/BaggageBackBand.h"
#include "jokers/BaggageHint.h"
#include "jokers/Shuffle.h"
#include "jokers/TimeJoker.h"
#include "platform/SceneObject.h"

JokerButtonBase& AddJokerButton(JokerId joker, engine::SceneObject& object) {
    switch (joker) {
        case JokerId::Back:
            return object.AddComponent<BaggageBackBand>();
        case JokerId::Hint:
            return object.AddComponent<BaggageHint>();
        case JokerId::Shuffle:
            return object.AddComponent<Shuffle>();
        case JokerId::Time:
            return object.AddComponent<TimeJoker>();
    }
    // Only a value outside the enumeration gets here, and the table holds none.
    std::abort();
}
