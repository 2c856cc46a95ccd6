#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Transform.h"

namespace engine {
namespace {

constexpr Vec3 kDefaultTangent{0.0f, 0.0f, 1.0f};

// Knot spacing of the centripetal parameterisation: the square root of the chord length. The
// floor keeps coincident points from dividing by zero; such a segment just stays on its point.
float KnotStep(const Vec3& a, const Vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Four lanes of floats worked on at once. Each lane takes the very operations, in the same
// order, that one float would: the answers are the same bits as one at a time, only sooner.
using Lanes = float __attribute__((vector_size(16)));

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

// Four points, by coordinate.
struct LanePoints {
    Lanes x, y, z;
};

LanePoints Splat(const Vec3& point) {
    return {Splat(point.x), Splat(point.y), Splat(point.z)};
}

LanePoints Blend(const LanePoints& a, const LanePoints& b, Lanes ta, Lanes tb, Lanes t) {
    const Lanes wa = (tb - t) / (tb - ta);
    const Lanes wb = (t - ta) / (tb - ta);
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void SplinePath::SetClosed(bool closed) {
    if (closed_ != closed) {
        closed_ = closed;
        dirty_ = true;
    }
}

void SplinePath::Refresh() const {
    // A transform whose world values have not changed since the last look needs no comparison.
    // Asked several times for each follower in a frame: the check is kept small enough to inline.
    if (!dirty_ && IsAttached() && GetTransform().WorldVersion() == keptVersion_) {
        return;
    }
    Rebuild();
}

double SplinePath::Length() const {
    Refresh();
    return cumulative_.empty() ? 0.0 : cumulative_.back();
}

SplinePath::Sample SplinePath::Evaluate(double distance) const {
    std::size_t entryHint = kNoHint;
    return Evaluate(distance, entryHint);
}

std::size_t SplinePath::EntryAt(double distance, std::size_t& entryHint) const {
    // The last table entry at or before the distance (zero-length spans are stepped over): one
    // before the first entry past it, found by a plain binary search without a hint. With one,
    // the search gallops from the hint towards the distance, 1, 2, 4... entries at a time, and
    // searches the last stride: motion along the path finds it at the hint or a few entries on,
    // also at twenty times the speed in the fast first second.
    const auto begin = cumulative_.begin();
    const std::size_t size = cumulative_.size();
    std::size_t past = 0;  // the first entry past the distance, or size if none is
    if (entryHint >= size) {
        past =
            static_cast<std::size_t>(std::upper_bound(begin, cumulative_.end(), distance) - begin);
    } else if (cumulative_[entryHint] <= distance) {
        std::size_t below = entryHint;  // at or before the distance
        std::size_t stride = 1;
        std::size_t above = below + stride;
        while (above < size && cumulative_[above] <= distance) {
            below = above;
            stride *= 2;
            above = below + stride;
        }
        above = std::min(above, size);
        past = static_cast<std::size_t>(
            std::upper_bound(begin + static_cast<std::ptrdiff_t>(below) + 1,
                             begin + static_cast<std::ptrdiff_t>(above), distance) -
            begin);
    } else {
        std::size_t above = entryHint;  // past the distance
        std::size_t stride = 1;
        std::size_t below = above > stride ? above - stride : 0;
        while (below > 0 && cumulative_[below] > distance) {
            above = below;
            stride *= 2;
            below = above > stride ? above - stride : 0;
        }
        past = static_cast<std::size_t>(std::upper_bound(begin + static_cast<std::ptrdiff_t>(below),
                                                         begin + static_cast<std::ptrdiff_t>(above),
                                                         distance) -
                                        begin);
    }
    const std::size_t entry = std::min(past > 0 ? past - 1 : 0, size - 2);
    entryHint = entry;
    return entry;
}

SplinePath::Sample SplinePath::Evaluate(double distance, std::size_t& entryHint) const {
    return Sampled(distance, entryHint, true);
}

Vec3 SplinePath::TangentAt(double distance, std::size_t& entryHint) const {
    Refresh();
    // Kept by the distance's bits: the answer is a function of the distance and the table alone.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    KeptTangent& kept = keptTangents_[static_cast<std::size_t>(
        (bits * 0x9E3779B97F4A7C15ull) >> (64 - kKeptTangentBits))];  // the product's top bits
    if (kept.table != table_ || kept.distanceBits != bits) {
        kept.tangent = Sampled(distance, entryHint, false).tangent;
        kept.distanceBits = bits;
        kept.table = table_;
    }
    return kept.tangent;
}

SplinePath::Sample SplinePath::Sampled(double distance, std::size_t& entryHint,
                                       bool withPosition) const {
    Refresh();
    if (world_.empty()) {
        return {Vec3(matrix_[3]), kDefaultTangent};
    }
    const double length = cumulative_.empty() ? 0.0 : cumulative_.back();
    if (!(length > 0.0)) {
        return {world_.front(), kDefaultTangent};
    }
    if (!std::isfinite(distance)) {
        distance = 0.0;
    }
    if (closed_) {
        distance = std::fmod(distance, length);
        if (distance < 0.0) {
            distance += length;
        }
    } else {
        distance = std::clamp(distance, 0.0, length);
    }

    const std::size_t entry = EntryAt(distance, entryHint);
    const double span = cumulative_[entry + 1] - cumulative_[entry];
    const double within =
        span > 0.0 ? std::clamp((distance - cumulative_[entry]) / span, 0.0, 1.0) : 0.0;
    const int segment = static_cast<int>(entry / kSamplesPerSegment);
    const double step = static_cast<double>(entry % kSamplesPerSegment) + within;
    const float u = static_cast<float>(step / kSamplesPerSegment);

    // The point, and the two either side of it whose difference gives the tangent.
    constexpr float h = 1e-3f;
    const float around[4] = {u, std::min(u + h, 1.0f), std::max(u - h, 0.0f), u};
    Vec3 points[4];
    SegmentPoints(segment, around, points);
    Sample sample{withPosition ? points[0] : Vec3(0.0f), kDefaultTangent};
    Vec3 delta = points[1] - points[2];
    if (glm::length(delta) < 1e-7f) {
        const std::size_t n = world_.size();
        const auto from = static_cast<std::size_t>(segment);
        delta = world_[(from + 1) % n] - world_[from];
    }
    if (glm::length(delta) >= 1e-7f) {
        sample.tangent = glm::normalize(delta);
    }
    return sample;
}

void SplinePath::Rebuild() const {
    const Mat4 matrix = WorldMatrix();
    if (IsAttached()) {
        keptVersion_ = GetTransform().WorldVersion();
    }
    if (!dirty_ && matrix == matrix_) {
        return;
    }
    dirty_ = false;
    ++table_;
    matrix_ = matrix;
    world_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        world_[i] = Vec3(matrix * Vec4(points_[i], 1.0f));
    }

    const int segments = SegmentCount();
    if (segments == 0) {
        cumulative_.clear();
        segments_.clear();
        return;
    }
    segments_.resize(static_cast<std::size_t>(segments));
    const int n = static_cast<int>(world_.size());
    auto at = [&](int i) { return world_[static_cast<std::size_t>(((i % n) + n) % n)]; };
    for (int s = 0; s < segments; ++s) {
        Segment& curve = segments_[static_cast<std::size_t>(s)];
        curve.p1 = at(s);
        curve.p2 = at(s + 1);
        if (closed_) {
            curve.p0 = at(s - 1);
            curve.p3 = at(s + 2);
        } else {
            // Mirrored neighbours at the open ends give straight end tangents.
            curve.p0 = s > 0 ? at(s - 1) : 2.0f * curve.p1 - curve.p2;
            curve.p3 = s + 2 < n ? at(s + 2) : 2.0f * curve.p2 - curve.p1;
        }
        curve.t1 = KnotStep(curve.p0, curve.p1);
        curve.t2 = curve.t1 + KnotStep(curve.p1, curve.p2);
        curve.t3 = curve.t2 + KnotStep(curve.p2, curve.p3);
    }
    cumulative_.resize(static_cast<std::size_t>(segments * kSamplesPerSegment + 1));
    cumulative_[0] = 0.0;
    std::size_t entry = 0;
    for (int s = 0; s < segments; ++s) {
        Vec3 previous = segments_[static_cast<std::size_t>(s)].p1;  // the curve at u = 0
        static_assert(kSamplesPerSegment % 4 == 0);
        for (int k = 1; k <= kSamplesPerSegment; k += 4) {
            float u[4];
            for (int lane = 0; lane < 4; ++lane) {
                u[lane] = static_cast<float>(k + lane) / static_cast<float>(kSamplesPerSegment);
            }
            Vec3 points[4];
            SegmentPoints(s, u, points);
            for (const Vec3& point : points) {
                cumulative_[entry + 1] =
                    cumulative_[entry] + static_cast<double>(glm::length(point - previous));
                previous = point;
                ++entry;
            }
        }
    }
}

int SplinePath::SegmentCount() const {
    const int n = static_cast<int>(world_.size());
    if (n < 2) {
        return 0;
    }
    return closed_ ? n : n - 1;
}

void SplinePath::SegmentPoints(int segment, const float (&u)[4], Vec3 (&points)[4]) const {
    const Segment& curve = segments_[static_cast<std::size_t>(segment)];
    // Barry and Goldman's pyramid for a non-uniform Catmull-Rom segment.
    const Lanes t0 = Splat(0.0f);
    const Lanes t1 = Splat(curve.t1);
    const Lanes t2 = Splat(curve.t2);
    const Lanes t3 = Splat(curve.t3);
    const Lanes t = t1 + (t2 - t1) * Lanes{u[0], u[1], u[2], u[3]};
    const LanePoints p0 = Splat(curve.p0);
    const LanePoints p1 = Splat(curve.p1);
    const LanePoints p2 = Splat(curve.p2);
    const LanePoints p3 = Splat(curve.p3);
    const LanePoints a1 = Blend(p0, p1, t0, t1, t);
    const LanePoints a2 = Blend(p1, p2, t1, t2, t);
    const LanePoints a3 = Blend(p2, p3, t2, t3, t);
    const LanePoints b1 = Blend(a1, a2, t0, t2, t);
    const LanePoints b2 = Blend(a2, a3, t1, t3, t);
    const LanePoints c = Blend(b1, b2, t1, t2, t);
    for (int lane = 0; lane < 4; ++lane) {
        // The ends are returned exactly, so the curve meets every point without rounding.
        points[lane] = u[lane] <= 0.0f   ? curve.p1
                       : u[lane] >= 1.0f ? curve.p2
                                         : Vec3(c.x[lane], c.y[lane], c.z[lane]);
    }
}

Mat4 SplinePath::WorldMatrix() const {
    return IsAttached() ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f);
}

}  // namespace engine
