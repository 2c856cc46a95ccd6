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

Vec3 Blend(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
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

double SplinePath::Length() const {
    Refresh();
    return cumulative_.empty() ? 0.0 : cumulative_.back();
}

SplinePath::Sample SplinePath::Evaluate(double distance) const {
    std::size_t entryHint = 0;
    return Evaluate(distance, entryHint);
}

std::size_t SplinePath::EntryAt(double distance, std::size_t& entryHint) const {
    // The last table entry at or before the distance; zero-length spans are stepped over. Motion
    // along the path finds it where it was or just after.
    const std::size_t last = cumulative_.size() - 2;
    for (std::size_t entry = entryHint; entry <= entryHint + 1 && entry <= last; ++entry) {
        if (cumulative_[entry] <= distance && cumulative_[entry + 1] > distance) {
            entryHint = entry;
            return entry;
        }
    }
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const std::size_t entry =
        std::min(static_cast<std::size_t>(
                     std::max(above - cumulative_.begin() - 1, static_cast<std::ptrdiff_t>(0))),
                 last);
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
        (bits * 0x9E3779B97F4A7C15ull) >> 59)];  // the top five bits: one of 32 places
    static_assert(kKeptTangents == 32);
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

    Sample sample{withPosition ? SegmentPoint(segment, u) : Vec3(0.0f), kDefaultTangent};
    constexpr float h = 1e-3f;
    Vec3 delta =
        SegmentPoint(segment, std::min(u + h, 1.0f)) - SegmentPoint(segment, std::max(u - h, 0.0f));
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

void SplinePath::Refresh() const {
    // A transform whose world values have not changed since the last look needs no comparison.
    if (!dirty_ && IsAttached() && GetTransform().WorldVersion() == keptVersion_) {
        return;
    }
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
        Vec3 previous = SegmentPoint(s, 0.0f);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 point =
                SegmentPoint(s, static_cast<float>(k) / static_cast<float>(kSamplesPerSegment));
            cumulative_[entry + 1] =
                cumulative_[entry] + static_cast<double>(glm::length(point - previous));
            previous = point;
            ++entry;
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

Vec3 SplinePath::SegmentPoint(int segment, float u) const {
    const Segment& curve = segments_[static_cast<std::size_t>(segment)];
    // The ends are returned exactly, so the curve meets every point without rounding.
    if (u <= 0.0f) {
        return curve.p1;
    }
    if (u >= 1.0f) {
        return curve.p2;
    }
    // Barry and Goldman's pyramid for a non-uniform Catmull-Rom segment.
    const float t0 = 0.0f;
    const float t1 = curve.t1;
    const float t2 = curve.t2;
    const float t3 = curve.t3;
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = Blend(curve.p0, curve.p1, t0, t1, t);
    const Vec3 a2 = Blend(curve.p1, curve.p2, t1, t2, t);
    const Vec3 a3 = Blend(curve.p2, curve.p3, t2, t3, t);
    const Vec3 b1 = Blend(a1, a2, t0, t2, t);
    const Vec3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

Mat4 SplinePath::WorldMatrix() const {
    return IsAttached() ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f);
}

}  // namespace engine
