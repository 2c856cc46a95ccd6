// SplinePath: a smooth curve through a list of points, open or closed, measured by arc length.
//
// What it promises:
// - The points are in the path object's local space; the curve is laid through their world
//   positions (the object's current transform applied), so moving, turning or scaling the path
//   object moves the curve with it. A path that is not attached to an object reads its points as
//   world positions. Lengths and distances are world units.
// - The curve is a centripetal Catmull-Rom spline: it passes through every point, in order, has
//   no cusps or loops within a segment, and runs straight through points that lie on one line.
//   An open path runs from the first point to the last; its end tangents come from mirrored
//   neighbours. A closed path also joins the last point back to the first, smoothly.
// - Positions are looked up by distance along the curve through an arc-length table
//   (kSamplesPerSegment chords per segment), so equal steps of distance are equal steps along the
//   curve. The table is rebuilt when the points, the closed flag or the object's world transform
//   change, found out at the next query; a steady path never allocates. A caller stepping along
//   the curve passes a hint and the table is searched from where it last found its place.
// - TangentAt keeps its last answers for the current table: asking again at the very same
//   distance (a queue weighing the same pair of places again) costs a look-up, and gives the
//   same bits as working it out.
// - Evaluate(distance): an open path clamps the distance into [0, Length()]; a closed one wraps it.
//   With no point the curve is the object's position (the origin if unattached), with one point
//   that point; both have length 0 and the tangent +z.
// - Two equal neighbouring points make a segment of length 0 that motion passes at once.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace engine {

class SplinePath : public Component {
public:
    static constexpr int kSamplesPerSegment = 32;

    struct Sample {
        Vec3 position;
        Vec3 tangent;  // unit length, in the direction of increasing distance
    };

    void SetPoints(std::vector<Vec3> points);
    const std::vector<Vec3>& Points() const { return points_; }
    void SetClosed(bool closed);
    bool Closed() const { return closed_; }

    // World length of the whole curve.
    double Length() const;
    Sample Evaluate(double distance) const;
    // The same, for a caller that moves along the path in small steps: `entryHint` keeps where in
    // the arc-length table the last answer was found, and the search starts there.
    Sample Evaluate(double distance, std::size_t& entryHint) const;
    // Evaluate's tangent alone, for a caller that needs no position.
    Vec3 TangentAt(double distance, std::size_t& entryHint) const;

    // A distance round a closed loop of that length brought back onto one round: what is left
    // over after whole rounds, plus the length if that is negative (which may round up to the
    // length itself). A distance already in [0, length) is its own answer (the remainder is
    // exact), so motion within one round costs no division.
    static double Wrapped(double distance, double length) {
        if (distance >= 0.0 && distance < length) {
            return distance;
        }
        const double left = std::fmod(distance, length);
        return left < 0.0 ? left + length : left;
    }

private:
    // Four floats worked on side by side (the compiler's vector extension: SSE on x86-64, wasm
    // SIMD or plain code in the browser).
    using Lanes = float __attribute__((vector_size(16)));

    // A segment as SegmentPoints reads it, made once per table build: every value it needs is
    // already repeated in four lanes, and the knot spans it divides by are already taken.
    struct Segment {
        // The four control points, by coordinate: the segment runs from the second to the third.
        Lanes x[4], y[4], z[4];
        Lanes t1, t2, t3;                              // the knots (the first is 0)
        Lanes span10, span20, span21, span31, span32;  // tb - ta of each blend
    };

    // A tangent TangentAt worked out, for the table it was worked out on.
    struct KeptTangent {
        std::uint64_t distanceBits = 0;
        std::uint64_t table = 0;  // 0: nothing kept
        Vec3 tangent{0.0f};
    };
    static constexpr int kKeptTangentBits = 7;
    static constexpr std::size_t kKeptTangents = std::size_t{1} << kKeptTangentBits;
    static constexpr std::size_t kNoHint = ~std::size_t{0};  // EntryAt searches the whole table

    Sample Sampled(double distance, std::size_t& entryHint, bool withPosition) const;
    void Refresh() const;
    void Rebuild() const;  // Refresh's work when the curve may have changed
    // The table entry at or before the distance (already wrapped or clamped into the length).
    std::size_t EntryAt(double distance, std::size_t& entryHint) const;
    int SegmentCount() const;
    // The curve at four parameters u in [0, 1] of a segment, worked out side by side: the points'
    // x, y and z, one point a lane.
    void SegmentPoints(int segment, const float (&u)[4], Lanes (&points)[3]) const;
    Mat4 WorldMatrix() const;

    std::vector<Vec3> points_;
    bool closed_ = false;

    // Derived from the above and the object's transform, rebuilt on demand.
    mutable bool dirty_ = true;
    // The object's transform once attached (an owner is for life), and its world version when
    // last checked.
    mutable const Transform* transform_ = nullptr;
    mutable std::uint64_t keptVersion_ = 0;
    mutable Mat4 matrix_{1.0f};
    mutable std::vector<Vec3> world_;
    mutable std::vector<Segment> segments_;
    mutable std::vector<double> cumulative_;  // distance at each table entry
    mutable std::uint64_t table_ = 1;         // counts the table's rebuilds
    mutable std::array<KeptTangent, kKeptTangents> keptTangents_{};
};

}  // namespace engine
