#include "render/BeltArt.h"

#include <algorithm>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplinePath.h"
#include "render/SceneArt.h"
#include "scene/SceneLayout.h"

namespace render {

using namespace art;
using engine::Mat4;
using engine::Vec3;

namespace {

// The counter the belt stands on, and the darker inlay that keeps its rim visible.
const Vec3 kTableWood{0.8f, 0.58f, 0.36f};
const Vec3 kTableInlay{0.72f, 0.5f, 0.3f};
// The belt's rubber bands and its two rails; a piece's slat and its yellow stripe.
const Vec3 kBand{0.22f, 0.23f, 0.27f};
const Vec3 kRail{0.72f, 0.75f, 0.8f};
const Vec3 kSlat{0.5f, 0.53f, 0.58f};
const Vec3 kSlatStripe{0.98f, 0.78f, 0.2f};
// The ramp: an orange chute with white rims on steel legs, out of a wooden kitchen hatch.
const Vec3 kChute{0.96f, 0.6f, 0.22f};
const Vec3 kChuteRim{0.98f, 0.95f, 0.9f};
const Vec3 kSteel{0.5f, 0.5f, 0.55f};
const Vec3 kHatchWood{0.62f, 0.36f, 0.22f};
const Vec3 kHatchDark{0.15f, 0.1f, 0.08f};
const Vec3 kHatchRoof{0.88f, 0.24f, 0.2f};

// Path samples evenly spaced along a spline: position and unit tangent.
std::vector<engine::SplinePath::Sample> Samples(const engine::SplinePath& path, int count) {
    std::vector<engine::SplinePath::Sample> samples;
    const double length = path.Length();
    const int last = path.Closed() ? count : count - 1;
    for (int i = 0; i <= last; ++i) {
        samples.push_back(path.Evaluate(length * static_cast<double>(i) / count));
    }
    return samples;
}

// A cross-section for Mesh::AddSweep: the rectangle from left to right across, bottom to top.
std::vector<engine::Vec2> Rectangle(float left, float right, float bottom, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// How far (world units) a swept solid may stray from the path's own bend where frames are left
// out of it: a fraction of a pixel.
constexpr float kSweepTolerance = 0.004f;

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float along = glm::dot(ab, ab) > 0.0f ? glm::dot(p - a, ab) / glm::dot(ab, ab) : 0.0f;
    return glm::length(p - (a + ab * std::clamp(along, 0.0f, 1.0f)));
}

// The frames a sweep needs: a frame is left out where the solid swept straight past it, from the
// last frame kept to the next, stays within kSweepTolerance of where it runs through that frame,
// at the centre, `reach` to either side and above. Straight runs keep only their ends; the ends
// of the path are always kept.
std::vector<Mat4> Thinned(const std::vector<Mat4>& frames, float reach) {
    if (frames.size() < 3) {
        return frames;
    }
    const Vec3 probes[] = {Vec3(0.0f), Vec3(-reach, 0.0f, 0.0f), Vec3(reach, 0.0f, 0.0f),
                           Vec3(0.0f, reach, 0.0f)};
    const auto at = [](const Mat4& frame, const Vec3& p) {
        return Vec3(frame * engine::Vec4(p, 1.0f));
    };
    const auto passes = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from + 1; k < to; ++k) {
            for (const Vec3& p : probes) {
                if (DistanceToSegment(at(frames[k], p), at(frames[from], p), at(frames[to], p)) >
                    kSweepTolerance) {
                    return false;
                }
            }
        }
        return true;
    };
    std::vector<Mat4> kept{frames.front()};
    std::size_t from = 0;
    for (std::size_t to = 2; to < frames.size(); ++to) {
        if (!passes(from, to)) {
            from = to - 1;
            kept.push_back(frames[from]);
        }
    }
    kept.push_back(frames.back());
    return kept;
}

std::vector<Vec3> PathKey(const engine::SplinePath& path) {
    std::vector<Vec3> key;
    const double length = path.Length();
    for (int i = 0; i <= 4; ++i) {
        key.push_back(path.Evaluate(length * i / 4.0).position);
    }
    key.push_back(Vec3(static_cast<float>(path.Points().size()), path.Closed() ? 1.0f : 0.0f,
                       static_cast<float>(length)));
    return key;
}

}  // namespace

void BeltArt::Refresh(const engine::SplinePath* path, bool belt) {
    Mesh& mesh = belt ? loop_ : ramp_;
    std::vector<Vec3>& key = belt ? loopKey_ : rampKey_;
    if (path == nullptr || path->Points().size() < 2) {
        return;
    }
    std::vector<Vec3> now = PathKey(*path);
    if (now == key && !mesh.Empty()) {
        return;
    }
    key = std::move(now);
    mesh.Clear();
    const Vec3 up(0, 1, 0);
    if (belt) {
        const auto samples = Samples(*path, 160);
        // Strips of the band and the two rails, each swept along the loop as one solid, so no
        // bend shows a seam.
        struct Strip {
            float offset;
            float width;
            float height;
            float y;
            Vec3 colour;
        };
        const Vec3 band = kBand;
        const Vec3 rail = kRail;
        const Strip strips[] = {
            {-0.42f, 0.3f, 0.03f, 0.015f, band}, {-0.14f, 0.3f, 0.03f, 0.015f, band},
            {0.14f, 0.3f, 0.03f, 0.015f, band},  {0.42f, 0.3f, 0.03f, 0.015f, band},
            {-0.62f, 0.12f, 0.1f, 0.05f, rail},  {0.62f, 0.12f, 0.1f, 0.05f, rail}};
        std::vector<Mat4> frames;
        for (const auto& sample : samples) {
            frames.push_back(Along(sample.position, sample.tangent, up));
        }
        frames = Thinned(frames, 0.7f);
        for (const Strip& strip : strips) {
            const float half = strip.width * 0.5f;
            const float rise = strip.height * 0.5f;
            mesh.AddSweep(
                frames,
                Rectangle(strip.offset - half, strip.offset + half, strip.y - rise, strip.y + rise),
                strip.colour);
        }
    } else {
        const auto samples = Samples(*path, 48);
        const float drop = SceneLayout::kItemSize * 0.5f;
        // One frame at every sample, its origin where the food's bottom rides: the chute and its
        // rims are swept through them as single solids, so no bend shows a seam.
        std::vector<Mat4> frames;
        for (const auto& sample : samples) {
            Mat4 frame = Along(sample.position, sample.tangent, up);
            frames.push_back(At(-Vec3(frame[1]) * drop) * frame);
        }
        const std::vector<Mat4> swept = Thinned(frames, 0.5f);
        mesh.AddSweep(swept, Rectangle(-0.4f, 0.4f, -0.06f, 0.0f), kChute);
        for (float side : {-0.43f, 0.43f}) {
            mesh.AddSweep(swept, Rectangle(side - 0.035f, side + 0.035f, -0.03f, 0.17f), kChuteRim);
        }
        // Legs down to the floor every few steps, where the chute is off the ground, each under the
        // chute's middle and ending below its surface.
        for (std::size_t i = 4; i < frames.size(); i += 8) {
            const Vec3 base = Vec3(frames[i][3]) - Vec3(0, 0.1f, 0);
            if (base.y > 0.15f) {
                mesh.AddCylinder(Limb(Vec3(base.x, 0.0f, base.z), base, 0.09f), kSteel, 8);
            }
        }
        // The kitchen hatch the food comes out of, behind the head of the chute.
        const auto& head = samples.front();
        Vec3 back = -head.tangent;
        back.y = 0.0f;
        back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0, 0, 1);
        const Mat4 hatch = Along(head.position + back * 0.55f + Vec3(0, 0.05f, 0), -back, up);
        mesh.AddBox(hatch * Size(Vec3(1.2f, 1.1f, 0.5f)), kHatchWood);
        mesh.AddBox(hatch * At(Vec3(0, -0.05f, -0.22f)) * Size(Vec3(0.86f, 0.62f, 0.1f)),
                    kHatchDark);
        mesh.AddBox(hatch * At(Vec3(0, 0.62f, 0)) * Size(Vec3(1.4f, 0.12f, 0.7f)), kHatchRoof);
        mesh.AddCylinder(
            Limb(Vec3(head.position.x + back.x * 0.55f, 0.0f, head.position.z + back.z * 0.55f),
                 head.position + back * 0.55f - Vec3(0, 0.5f, 0), 0.3f),
            kSteel, 10);
    }
    mesh.Upload();
}

void BeltArt::DrawPaths(const ScenePainter& painter, const Vec3& tint) const {
    painter.Draw(loop_, Mat4(1.0f), tint);
    painter.Draw(ramp_, Mat4(1.0f), tint);
}

void BeltArt::DrawTable(const ScenePainter& painter, const engine::SceneObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const engine::Transform& t = object.GetTransform();
    const Vec3 size = box->Size() * t.LossyScale();
    const Vec3 centre = t.TransformPoint(box->Center());
    // The inlay first, so the top it lies on is not shaded under it.
    painter.Draw(painter.Box(),
                 At(centre + Vec3(0, size.y * 0.5f + 0.002f, 0)) *
                     Size(Vec3(size.x - 0.5f, 0.002f, size.z - 0.5f)),
                 kTableInlay);
    painter.Draw(painter.Box(), At(centre) * Size(size), kTableWood);
}

void BeltArt::DrawPiece(const ScenePainter& painter, const engine::SceneObject& object,
                        const Vec3& tint) {
    const engine::Transform& t = object.GetTransform();
    const Mat4 frame = At(t.Position()) * glm::mat4_cast(t.Rotation());
    painter.Draw(painter.Box(), frame * At(Vec3(0, 0.04f, 0)) * Size(Vec3(1.04f, 0.025f, 0.34f)),
                 kSlat * tint);
    painter.Draw(painter.Box(),
                 frame * At(Vec3(0, 0.045f, 0.13f)) * Size(Vec3(1.0f, 0.025f, 0.05f)),
                 kSlatStripe * tint);
}

}  // namespace render
