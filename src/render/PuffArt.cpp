/*
 * Records where each merge effect stands and how old it is, then draws it as a swelling ball and a
 * ring of blobs whose sizes, spread and fading follow from that age as a fraction of kLife.
 */
#include "render/PuffArt.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "render/SceneArt.h"

namespace render {

using namespace art;
using engine::Vec3;

namespace {

const Vec3 kGlow{1.0f, 0.95f, 0.7f};
const Vec3 kGoldBlob{1.0f, 0.85f, 0.35f};
constexpr int kBlobs = 8;

}  // namespace

void PuffArt::Add(const engine::SceneObject& effect, double now, std::uint64_t frame) {
    puffs_.push_back(
        {effect.GetTransform().Position(), static_cast<float>(clocks_.Age(effect, now, frame))});
}

void PuffArt::Draw(const ScenePainter& painter) {
    for (const Puff& puff : puffs_) {
        const float t = puff.age / kLife;
        if (t >= 1.0f) {
            continue;
        }
        const float fade = 1.0f - Smooth(t);
        painter.Draw(painter.Sphere(), At(puff.position) * Size(Vec3(0.3f + 0.9f * t)), kGlow,
                     0.45f * fade);
        for (int i = 0; i < kBlobs; ++i) {
            const float a = static_cast<float>(i) * kPi * 0.25f;
            const float reach = 0.25f + 0.75f * Smooth(t);
            // The blobs stand 45 degrees apart and the tripled angle makes the ring wavy: at i = 2
            // its sine is -1, so that blob sits 0.15 below the shared rise of 0.3 * t.
            const Vec3 at =
                puff.position + Vec3(std::cos(a) * reach, 0.15f * std::sin(a * 3.0f) + 0.3f * t,
                                     std::sin(a) * reach);
            painter.Draw(painter.Sphere(), At(at) * Size(Vec3(0.26f * (1.0f - 0.5f * t))),
                         i % 2 == 0 ? Vec3(1.0f) : kGoldBlob, 0.85f * fade);
        }
    }
    puffs_.clear();
}

}  // namespace render
