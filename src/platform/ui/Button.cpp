#include "platform/ui/Button.h"

#include <algorithm>

namespace engine {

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
    // A copy: a listener may add or remove listeners while the click runs.
    const std::vector<Listener> calling = listeners_;
    for (const Listener& listener : calling) {
        listener.method();
    }
}

}  // namespace engine
