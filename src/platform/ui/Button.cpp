#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/Borrowed.h"

namespace engine {
namespace {

std::vector<Button*>& Made() {
    static std::vector<Button*> made;
    return made;
}

}  // namespace

Button::Button() {
    Made().push_back(this);
}

Button::~Button() {
    std::vector<Button*>& made = Made();
    made.erase(std::find(made.begin(), made.end(), this));
}

std::span<Button* const> Button::All() {
    return Made();
}

void Button::RemoveListener(const BoundMethod<>& method) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return l.method == method; }),
                     listeners_.end());
}

void Button::Click() {
    // Destruction is deferred to the end of a frame, so what is alive now stays alive for the
    // click.
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(),
                       [](const Listener& l) { return l.watched && l.life.expired(); }),
        listeners_.end());
    // A copy: a listener may add or remove listeners while the click runs. Its list is kept
    // across clicks and buttons for its capacity.
    static SceneVector<Listener> kept;
    Borrowed calling(kept);
    calling->assign(listeners_.begin(), listeners_.end());
    for (const Listener& listener : *calling) {
        listener.method();
    }
}

}  // namespace engine
