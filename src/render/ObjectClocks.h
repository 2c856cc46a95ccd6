// ObjectClocks: when the renderer first saw each of some scene objects (a merge puff, a customer
// starting to carry), so an animation can run from that moment; the game keeps no such clock.
//
// Promises: Age() starts an object's clock the first frame it is asked for (and again after the
// object was missed for a frame or more: a new spawn or a reuse) and returns its age in game
// seconds; Forget() drops the clocks of objects not seen in the last frame. The objects are only
// compared by address, never reached through.
#pragma once

#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace engine {
class SceneObject;
}

namespace render {

class ObjectClocks {
public:
    struct Seen {
        double since;         // game time the clock started
        std::uint64_t frame;  // the last frame the object was seen
    };

    double Age(const engine::SceneObject& object, double now, std::uint64_t frame) {
        auto [entry, added] = clocks_.try_emplace(&object, Seen{now, frame});
        if (!added && entry->second.frame + 1 < frame) {
            entry->second.since = now;
        }
        entry->second.frame = frame;
        return now - entry->second.since;
    }

    // Starts the clock of `object` at `since`, seen in `frame`.
    void Start(const engine::SceneObject& object, double since, std::uint64_t frame) {
        clocks_[&object] = Seen{since, frame};
    }

    // The clock of `object`, or nullptr when it has none.
    Seen* Find(const engine::SceneObject& object) {
        auto found = clocks_.find(&object);
        return found != clocks_.end() ? &found->second : nullptr;
    }

    void Forget(std::uint64_t frame) {
        for (auto it = clocks_.begin(); it != clocks_.end();) {
            it = it->second.frame + 1 < frame ? clocks_.erase(it) : std::next(it);
        }
    }

private:
    std::unordered_map<const engine::SceneObject*, Seen> clocks_;
};

}  // namespace render
