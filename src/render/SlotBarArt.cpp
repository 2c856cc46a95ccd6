/*
 * Draws the bar of places by collecting as it goes: each drawn slot also leaves its ground
 * position in places_, and the bar is then measured from that list. The bar must therefore follow
 * the frame's last slot, and the list must be emptied before the next frame, or old places would
 * stretch it.
 */
#include "render/SlotBarArt.h"

#include <algorithm>

#include "baggage/Slot.h"
#include "render/SceneArt.h"

namespace render {

using namespace art;
using engine::Mat4;
using engine::Vec3;

namespace {

const Vec3 kPlaceFloor{0.9f, 0.92f, 0.97f};
const Vec3 kLid{0.42f, 0.44f, 0.52f};
const Vec3 kLidTop{0.34f, 0.35f, 0.42f};
const Vec3 kPadlock{0.98f, 0.76f, 0.18f};
const Vec3 kShackle{0.78f, 0.8f, 0.85f};
const Vec3 kBarRim{0.16f, 0.2f, 0.34f};
const Vec3 kBarTop{0.24f, 0.34f, 0.58f};

}  // namespace

void SlotBarArt::DrawSlot(const ScenePainter& painter, const Slot& slot) {
    const Vec3 p = slot.GetTransform().Position();
    const Vec3 base(p.x, 0.0f, p.z);
    // Locked or open, the place counts towards the bar, so it is recorded before the early return
    // below.
    places_.push_back(base);
    const Mesh& box = painter.Box();
    painter.Draw(box, At(base + Vec3(0, 0.02f, 0)) * Size(Vec3(0.78f, 0.02f, 0.78f)), kPlaceFloor);
    if (!slot.isLock) {
        return;
    }
    // The lock cover: a grey lid with a padlock standing on it, facing the player.
    painter.Draw(box, At(base + Vec3(0, 0.08f, 0)) * Size(Vec3(0.8f, 0.14f, 0.8f)), kLid);
    painter.Draw(box, At(base + Vec3(0, 0.155f, 0)) * Size(Vec3(0.66f, 0.01f, 0.66f)), kLidTop);
    const Mat4 lock = At(base + Vec3(0, 0.16f, -0.05f));
    painter.Draw(box, lock * At(Vec3(0, 0.15f, 0)) * Size(Vec3(0.34f, 0.28f, 0.14f)), kPadlock);
    painter.Draw(painter.Shackle(), lock * At(Vec3(0, 0.29f, 0)) * Size(Vec3(0.24f, 0.24f, 0.24f)),
                 kShackle);
    painter.Draw(box, lock * At(Vec3(0, 0.14f, -0.075f)) * Size(Vec3(0.06f, 0.11f, 0.01f)), kInk);
}

void SlotBarArt::DrawBar(const ScenePainter& painter) const {
    if (places_.empty()) {
        return;
    }
    float left = places_.front().x;
    float right = left;
    float z = 0.0f;
    for (const Vec3& p : places_) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        z += p.z;
    }
    // The bar lies at the mean depth of the places, so one place set forward shifts it by only its
    // share.
    z /= static_cast<float>(places_.size());
    // The span runs between the centres of the outermost places, so the extra 1.05 covers their
    // halves and a margin: centres at -1.5 and 1.5 give a width of 4.05, and a rim of 4.25.
    const float width = right - left + 1.05f;
    const Vec3 centre((left + right) * 0.5f, 0.0f, z);
    painter.Draw(painter.Box(),
                 At(centre + Vec3(0, -0.01f, 0)) * Size(Vec3(width + 0.2f, 0.04f, 1.25f)), kBarRim);
    painter.Draw(painter.Box(), At(centre + Vec3(0, 0.0f, 0)) * Size(Vec3(width, 0.03f, 1.05f)),
                 kBarTop);
}

}  // namespace render
