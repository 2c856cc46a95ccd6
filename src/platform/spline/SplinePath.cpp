#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/Transform.h"

namespace engine {
namespace {

constexpr Vec3 kDefaultTangent{0.0f, 0.0f, 1.0f};
constexpr std::size_t kNearEntries = 4;  // looked at one by one before a hinted search gallops

// Knot spacing of the centripetal parameterisation: the square root of the chord length. The
// floor keeps coincident points from dividing by zero; such a segment just stays on its point.
float KnotStep(const Vec3& a, const Vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Each lane takes the very operations, in the same order, that one float would: the answers are
// the same bits as one at a time, only sooner.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));  // all ones where true

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

// A blend's weights of its two points at four parameters: span is tb - ta, kept with the segment.
struct Weights {
    Lanes a, b;
};

Weights Weigh(Lanes ta, Lanes tb, Lanes span, Lanes t) {
    return {(tb - t) / span, (t - ta) / span};
}

Lanes Blend(Lanes a, Lanes b, const Weights& w) {
    return a * w.a + b * w.b;
}

// The same bits as another type of the same size (the browser's library has no std::bit_cast).
template <class To, class From>
To BitsAs(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Where the mask is set, `whereSet`, elsewhere `otherwise`: bits moved, not arithmetic.
Lanes Select(LaneMask mask, Lanes whereSet, Lanes otherwise) {
    return BitsAs<Lanes>((mask & BitsAs<LaneMask>(whereSet)) |
                         (~mask & BitsAs<LaneMask>(otherwise)));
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
    if (!dirty_ && transform_ != nullptr && transform_->WorldVersion() == keptVersion_) {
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
    // also at twenty times the speed in the fast first second. The first few entries after the
    // hint are looked at one by one, which is all a follower's step mostly needs.
    const auto begin = cumulative_.begin();
    const std::size_t size = cumulative_.size();
    std::size_t past = 0;  // the first entry past the distance, or size if none is
    if (entryHint >= size) {
        past =
            static_cast<std::size_t>(std::upper_bound(begin, cumulative_.end(), distance) - begin);
    } else if (cumulative_[entryHint] <= distance) {
        std::size_t below = entryHint;  // at or before the distance
        const std::size_t near = std::min(size, below + 1 + kNearEntries);
        while (below + 1 < near && cumulative_[below + 1] <= distance) {
            ++below;
        }
        if (below + 1 < near || near == size) {
            past = below + 1;  // the next entry is past the distance, or there is none
        } else {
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
        }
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
        distance = Wrapped(distance, length);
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
    Lanes points[3];
    SegmentPoints(segment, around, points);
    const Lanes& x = points[0];
    const Lanes& y = points[1];
    const Lanes& z = points[2];
    Sample sample{withPosition ? Vec3(x[0], y[0], z[0]) : Vec3(0.0f), kDefaultTangent};
    Vec3 delta = Vec3(x[1], y[1], z[1]) - Vec3(x[2], y[2], z[2]);
    float size = glm::length(delta);
    if (size < 1e-7f) {
        const std::size_t n = world_.size();
        const auto from = static_cast<std::size_t>(segment);
        delta = world_[(from + 1) % n] - world_[from];
        size = glm::length(delta);
    }
    if (size >= 1e-7f) {
        sample.tangent = delta * (1.0f / size);  // glm::normalize, its length already at hand
    }
    return sample;
}

void SplinePath::Rebuild() const {
    const Mat4 matrix = WorldMatrix();
    if (IsAttached()) {
        transform_ = &GetTransform();
        keptVersion_ = transform_->WorldVersion();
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
        const Vec3 p1 = at(s);
        const Vec3 p2 = at(s + 1);
        Vec3 p0;
        Vec3 p3;
        if (closed_) {
            p0 = at(s - 1);
            p3 = at(s + 2);
        } else {
            // Mirrored neighbours at the open ends give straight end tangents.
            p0 = s > 0 ? at(s - 1) : 2.0f * p1 - p2;
            p3 = s + 2 < n ? at(s + 2) : 2.0f * p2 - p1;
        }
        const float t1 = KnotStep(p0, p1);
        const float t2 = t1 + KnotStep(p1, p2);
        const float t3 = t2 + KnotStep(p2, p3);

        Segment& curve = segments_[static_cast<std::size_t>(s)];
        const Vec3 controls[4] = {p0, p1, p2, p3};
        for (int i = 0; i < 4; ++i) {
            curve.x[i] = Splat(controls[i].x);
            curve.y[i] = Splat(controls[i].y);
            curve.z[i] = Splat(controls[i].z);
        }
        curve.t1 = Splat(t1);
        curve.t2 = Splat(t2);
        curve.t3 = Splat(t3);
        // The knot before t1 is 0.
        curve.span10 = Splat(t1 - 0.0f);
        curve.span20 = Splat(t2 - 0.0f);
        curve.span21 = Splat(t2 - t1);
        curve.span31 = Splat(t3 - t1);
        curve.span32 = Splat(t3 - t2);
    }
    cumulative_.resize(static_cast<std::size_t>(segments * kSamplesPerSegment + 1));
    cumulative_[0] = 0.0;
    std::size_t entry = 0;
    for (int s = 0; s < segments; ++s) {
        const Segment& curve = segments_[static_cast<std::size_t>(s)];
        Vec3 previous(curve.x[1][0], curve.y[1][0], curve.z[1][0]);  // the curve at u = 0
        static_assert(kSamplesPerSegment % 4 == 0);
        for (int k = 1; k <= kSamplesPerSegment; k += 4) {
            float u[4];
            for (int lane = 0; lane < 4; ++lane) {
                u[lane] = static_cast<float>(k + lane) / static_cast<float>(kSamplesPerSegment);
            }
            Lanes points[3];
            SegmentPoints(s, u, points);
            for (int lane = 0; lane < 4; ++lane) {
                const Vec3 point(points[0][lane], points[1][lane], points[2][lane]);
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

void SplinePath::SegmentPoints(int segment, const float (&u)[4], Lanes (&points)[3]) const {
    const Segment& curve = segments_[static_cast<std::size_t>(segment)];
    // Barry and Goldman's pyramid for a non-uniform Catmull-Rom segment.
    const Lanes t0 = Splat(0.0f);
    const Lanes at = Lanes{u[0], u[1], u[2], u[3]};
    const Lanes t = curve.t1 + curve.span21 * at;
    const Weights w1 = Weigh(t0, curve.t1, curve.span10, t);
    const Weights w2 = Weigh(curve.t1, curve.t2, curve.span21, t);  // also the last blend's
    const Weights w3 = Weigh(curve.t2, curve.t3, curve.span32, t);
    const Weights w4 = Weigh(t0, curve.t2, curve.span20, t);
    const Weights w5 = Weigh(curve.t1, curve.t3, curve.span31, t);
    // The ends are returned exactly, so the curve meets every point without rounding.
    const LaneMask atStart = at <= t0;
    const LaneMask atEnd = at >= Splat(1.0f);
    const auto ends = BitsAs<std::array<std::uint64_t, 2>>(atStart | atEnd);
    const bool anyEnd = (ends[0] | ends[1]) != 0;
    const Lanes(*const coordinates[3])[4] = {&curve.x, &curve.y, &curve.z};
    for (int axis = 0; axis < 3; ++axis) {
        const Lanes(&p)[4] = *coordinates[axis];
        const Lanes a1 = Blend(p[0], p[1], w1);
        const Lanes a2 = Blend(p[1], p[2], w2);
        const Lanes a3 = Blend(p[2], p[3], w3);
        const Lanes c = Blend(Blend(a1, a2, w4), Blend(a2, a3, w5), w2);
        points[axis] = anyEnd ? Select(atStart, p[1], Select(atEnd, p[2], c)) : c;
    }
}

Mat4 SplinePath::WorldMatrix() const {
    return IsAttached() ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f);
}

}  // namespace engine
