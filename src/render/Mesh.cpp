/*
 * Builds coloured triangle meshes on the CPU and copies them to OpenGL buffers. Each part first
 * sets the matrices and colour it is placed by, then turns points of its unit shape into
 * mesh-space vertices, and then joins those into triangles, where winding is settled and slivers
 * dropped. That current-part state is shared, so a part that calls another part does so last.
 * Round parts first settle how many sides they need from the tolerance. The CPU lists stay as they
 * are when the mesh is uploaded, so more parts can be added and the whole sent again.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "render/GlCommon.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// The angle at boundary `step` of `steps` equal slices. Step 5 of 20 over a full turn gives 2 pi *
// 5 / 20, a quarter turn. Callers also ask for step == steps, which closes the sweep.
float Angle(int step, int steps, float sweepRadians = 2.0f * kPi) {
    return sweepRadians * static_cast<float>(step) / static_cast<float>(steps);
}

}  // namespace

Mesh::~Mesh() {
    Release();
}

// The member initialisers have already set the GL names to 0 here, so the assignment's Release()
// finds nothing to delete.
Mesh::Mesh(Mesh&& other) noexcept {
    *this = std::move(other);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // The GL objects held so far go first, since their names are overwritten below and could
        // not be deleted afterwards.
        Release();
        vertices_ = std::move(other.vertices_);
        indices_ = std::move(other.indices_);
        // Zeroing the source leaves each GL object with one owner, so the source's destructor
        // deletes nothing.
        vertexArray_ = std::exchange(other.vertexArray_, 0u);
        vertexBuffer_ = std::exchange(other.vertexBuffer_, 0u);
        indexBuffer_ = std::exchange(other.indexBuffer_, 0u);
        uploadedCount_ = std::exchange(other.uploadedCount_, 0);
    }
    return *this;
}

// Must come before the first Vertex() of a part, and again whenever another part has run in
// between, because Vertex() reads these three members.
void Mesh::BeginPart(const engine::Mat4& where, const engine::Vec3& colour) {
    partMatrix_ = where;
    // The inverse transpose keeps normals at right angles to a stretched surface. A scale of (2,
    // 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0), leaning away from the stretched axis as
    // the surface does.
    partNormalMatrix_ = glm::transpose(glm::inverse(glm::mat3(where)));
    partColour_ = colour;
}

// Returns the new vertex's index for use in Triangle(). The normal may come in at any length, as
// it is normalised here.
std::uint32_t Mesh::Vertex(const engine::Vec3& position, const engine::Vec3& normal) {
    const engine::Vec3 world = engine::Vec3(partMatrix_ * engine::Vec4(position, 1.0f));
    engine::Vec3 n = partNormalMatrix_ * normal;
    const float length = glm::length(n);
    // A normal with next to no length cannot be divided by it, so it becomes +y. A NaN length
    // fails the comparison too and ends up the same way.
    n = length > 1e-6f ? n / length : engine::Vec3(0.0f, 1.0f, 0.0f);
    vertices_.push_back({world, n, partColour_});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// The indices must come from vertices already added. Callers may give the corners in either
// direction, since the winding is settled here from the placed positions and normals.
void Mesh::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = vertices_[a];
    const MeshVertex& vb = vertices_[b];
    const MeshVertex& vc = vertices_[c];
    const engine::Vec3 ab = vb.position - va.position;
    const engine::Vec3 ac = vc.position - va.position;
    const engine::Vec3 face = glm::cross(ab, ac);
    // A triangle with no area (a sphere's pole, a part squashed flat) draws nothing: left out. The
    // test is on the sine of its angle at `a`, so it holds for parts of any size.
    const float sine = 1e-6f * glm::length(ab) * glm::length(ac);
    // The length of the cross product is |ab| |ac| sin(angle), and both sides are squared to save
    // a root. The test is <= so that coinciding corners, where both sides are 0, are dropped as
    // well.
    if (glm::dot(face, face) <= sine * sine) {
        return;
    }
    // Counter-clockwise seen from the side the normals face.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
        std::swap(b, c);
    }
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Finds the widest angle one side may span within the tolerance and divides the arc by it. A
// cylinder asked for 20 sides, unscaled with radius 0.5 and tolerance 0.01, gets acos(0.98) * 2 =
// about 0.401 radians a side; 6.283 / 0.401 is about 15.7, so 16 sides.
int Mesh::Sides(int asked, const engine::Mat4& where, float radius, float span, int fewest,
                float share) const {
    // Returning early when asked <= fewest also keeps the bounds of the clamp below in order,
    // which std::clamp requires.
    if (tolerance_ <= 0.0f || asked <= 6 || asked <= fewest) {
        return asked;
    }
    const glm::mat3 axes(where);
    // The longest column is the greatest stretch along an axis, so a squashed part is cut finely
    // enough for its widest direction.
    const float scale =
        std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
    const float placed = radius * scale;
    const float tolerance = tolerance_ * share;
    // Past this test the radius is above the tolerance, so the division is by a positive number
    // and the acos argument stays between 0 and 1.
    if (placed <= tolerance) {
        return fewest;
    }
    // A side spanning angle a lies r (1 - cos(a / 2)) inside the arc at its middle.
    const float widest = 2.0f * std::acos(1.0f - tolerance / placed);
    // The small subtraction stops a rounding error from adding a side when the quotient lands just
    // above a whole number.
    const auto needed = static_cast<int>(std::ceil(span / widest - 1e-4f));
    return std::clamp(needed, fewest, asked);
}

void Mesh::AddBox(const engine::Mat4& where, const engine::Vec3& colour) {
    BeginPart(where, colour);
    // Each face: its normal and two axes spanning it.
    const engine::Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Faces do not share corners, because each needs its own flat normal: four vertices and two
    // triangles a face. For +x the corners run from a = (0.5, -0.5, -0.5) to d = (0.5, 0.5, 0.5),
    // which form the diagonal both triangles share.
    for (const auto& face : faces) {
        const engine::Vec3 c = face[0] * 0.5f;
        const engine::Vec3 u = face[1] * 0.5f;
        const engine::Vec3 v = face[2] * 0.5f;
        const std::uint32_t a = Vertex(c - u - v, face[0]);
        const std::uint32_t b = Vertex(c + u - v, face[0]);
        const std::uint32_t d = Vertex(c + u + v, face[0]);
        const std::uint32_t e = Vertex(c - u + v, face[0]);
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
}

void Mesh::AddSweep(const std::vector<engine::Mat4>& frames,
                    const std::vector<engine::Vec2>& outline, const engine::Vec3& colour) {
    const std::size_t n = outline.size();
    if (frames.size() < 2 || n < 3) {
        return;
    }
    // The identity, because the lambdas below already place points and normals by their own frame;
    // a part matrix would move them twice.
    BeginPart(engine::Mat4(1.0f), colour);
    // Puts an outline point on the z = 0 plane of the given frame and carries it to mesh space.
    const auto at = [&](std::size_t frame, const engine::Vec2& p) {
        return engine::Vec3(frames[frame] * engine::Vec4(p.x, p.y, 0.0f, 1.0f));
    };
    // Normals through each frame's inverse transpose, right for a stretched frame too.
    std::vector<glm::mat3> normalOf;
    for (const engine::Mat4& frame : frames) {
        normalOf.push_back(glm::transpose(glm::inverse(glm::mat3(frame))));
    }
    const auto turned = [&](std::size_t frame, const engine::Vec3& v) {
        return normalOf[frame] * v;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const engine::Vec2 p = outline[k];
        // The modulo joins the last outline point back to the first, closing the tube.
        const engine::Vec2 q = outline[(k + 1) % n];
        // For p = (0, 0) and q = (1, 0), the bottom edge of such an outline, this gives (0, -1,
        // 0), pointing down and out. Its length is the edge's, which Vertex() evens out.
        const engine::Vec3 side(q.y - p.y, p.x - q.x, 0.0f);  // outward, for a CCW outline
        for (std::size_t f = 0; f + 1 < frames.size(); ++f) {
            // Flat across the outline's side, smooth along the sweep.
            const std::uint32_t a = Vertex(at(f, p), turned(f, side));
            const std::uint32_t b = Vertex(at(f, q), turned(f, side));
            const std::uint32_t c = Vertex(at(f + 1, q), turned(f + 1, side));
            const std::uint32_t d = Vertex(at(f + 1, p), turned(f + 1, side));
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }
    const std::size_t last = frames.size() - 1;
    // Both ends are fans from outline[0], n - 2 triangles each, which is why the outline has to be
    // convex. A square gives k = 1 and 2. The first end faces its frame's -z and the last its +z,
    // so the frames' z axes should run along the sweep.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::uint32_t a = Vertex(at(0, outline[0]), turned(0, {0, 0, -1}));
        const std::uint32_t b = Vertex(at(0, outline[k + 1]), turned(0, {0, 0, -1}));
        const std::uint32_t c = Vertex(at(0, outline[k]), turned(0, {0, 0, -1}));
        Triangle(a, b, c);
        const std::uint32_t d = Vertex(at(last, outline[0]), turned(last, {0, 0, 1}));
        const std::uint32_t e = Vertex(at(last, outline[k]), turned(last, {0, 0, 1}));
        const std::uint32_t g = Vertex(at(last, outline[k + 1]), turned(last, {0, 0, 1}));
        Triangle(d, e, g);
    }
}

void Mesh::AddCylinder(const engine::Mat4& where, const engine::Vec3& colour, int segments) {
    BeginPart(where, colour);
    if (segments < 3) {
        segments = 3;
    }
    // With 7 as the fewest, a count above 6 never falls to 6 or below, so lowering it cannot
    // switch a round cylinder to the flat shading chosen below.
    segments = Sides(segments, where, 0.5f, 2.0f * kPi, 7);
    // Sides: flat-shaded for prisms, smooth for round cylinders.
    const bool smooth = segments > 6;
    for (int i = 0; i < segments; ++i) {
        const float a0 = Angle(i, segments);
        const float a1 = Angle(i + 1, segments);
        const engine::Vec3 p0{0.5f * std::cos(a0), 0.0f, 0.5f * std::sin(a0)};
        const engine::Vec3 p1{0.5f * std::cos(a1), 0.0f, 0.5f * std::sin(a1)};
        const float mid = (a0 + a1) * 0.5f;
        const engine::Vec3 flat{std::cos(mid), 0.0f, std::sin(mid)};
        // The points lie at radius 0.5, so doubling gives a unit normal. A prism uses the
        // direction of the side's middle at both edges instead, which keeps the side evenly lit.
        const engine::Vec3 n0 = smooth ? p0 * 2.0f : flat;
        const engine::Vec3 n1 = smooth ? p1 * 2.0f : flat;
        const std::uint32_t a = Vertex(p0 + engine::Vec3(0, -0.5f, 0), n0);
        const std::uint32_t b = Vertex(p1 + engine::Vec3(0, -0.5f, 0), n1);
        const std::uint32_t c = Vertex(p1 + engine::Vec3(0, 0.5f, 0), n1);
        const std::uint32_t d = Vertex(p0 + engine::Vec3(0, 0.5f, 0), n0);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // The caps add rim vertices of their own: at the same positions as the sides' but with a
    // normal along y, so the edge stays sharp.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 0.5f : -0.5f;
        const engine::Vec3 n{0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f};
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, n);
        for (int i = 0; i < segments; ++i) {
            const float a0 = Angle(i, segments);
            const float a1 = Angle(i + 1, segments);
            const std::uint32_t a = Vertex({0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n);
            const std::uint32_t b = Vertex({0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n);
            Triangle(centre, a, b);
        }
    }
}

// The count is raised to 3 before Sides() sees it, and the result is then used unchanged.
void Mesh::AddDisc(const engine::Mat4& where, const engine::Vec3& colour, int segments) {
    AddDiscAsAsked(where, colour, Sides(std::max(segments, 3), where, 0.5f, 2.0f * kPi, 7));
}

// Leaves the count alone so that the rim matches the part it closes. Unscaled at tolerance 0.01, a
// dome keeps its 18 segments on half the tolerance, while Sides() would cut a plain disc of 18 to
// 16 and the two rims would not meet.
void Mesh::AddDiscAsAsked(const engine::Mat4& where, const engine::Vec3& colour, int segments) {
    BeginPart(where, colour);
    if (segments < 3) {
        segments = 3;
    }
    const engine::Vec3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t centre = Vertex({0.0f, 0.0f, 0.0f}, up);
    for (int i = 0; i < segments; ++i) {
        const float a0 = Angle(i, segments);
        const float a1 = Angle(i + 1, segments);
        const std::uint32_t a = Vertex({0.5f * std::cos(a0), 0.0f, 0.5f * std::sin(a0)}, up);
        const std::uint32_t b = Vertex({0.5f * std::cos(a1), 0.0f, 0.5f * std::sin(a1)}, up);
        Triangle(centre, a, b);
    }
}

void Mesh::AddSphere(const engine::Mat4& where, const engine::Vec3& colour, int rings, int segments,
                     bool top) {
    BeginPart(where, colour);
    if (rings < 2) {
        rings = 2;
    }
    if (segments < 3) {
        segments = 3;
    }
    // A quad's diagonal sinks by both ways' shortfalls: each way takes half the tolerance.
    rings = Sides(rings, where, 0.5f, top ? kPi * 0.5f : kPi, top ? 2 : 3, 0.5f);
    segments = Sides(segments, where, 0.5f, 2.0f * kPi, 6, 0.5f);
    // Latitude from the north pole (0) down to the south pole (pi), or the equator for a dome.
    const float lastLatitude = top ? kPi * 0.5f : kPi;
    // The grid starts after whatever the mesh already holds, so this is read before the first
    // vertex is added.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float lat = lastLatitude * static_cast<float>(r) / static_cast<float>(rings);
        // One column more than there are segments: the last comes round to the first's place, so
        // the triangles below need no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float lon = Angle(s, segments);
            const engine::Vec3 n{std::sin(lat) * std::cos(lon), std::cos(lat),
                                 std::sin(lat) * std::sin(lon)};
            Vertex(n * 0.5f, n);
        }
    }
    // Vertices were added ring by ring, so a + 1 is the next column and a + row the next ring.
    // With 18 segments a row is 19 long, and ring 1 starts at first + 19.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            Triangle(a, a + row, a + row + 1);
            // In the first ring a and a + 1 are both the pole, so Triangle() drops this one and
            // keeps the one above.
            Triangle(a, a + row + 1, a + 1);
        }
    }
    if (top) {
        // Flipping y leaves the disc's points at y = 0 and only turns its normal down, out of the
        // dome. It starts a new part, so it comes after the dome's own vertices.
        AddDiscAsAsked(where * glm::scale(engine::Mat4(1.0f), engine::Vec3(1.0f, -1.0f, 1.0f)),
                       colour, segments);
    }
}

void Mesh::AddTorus(const engine::Mat4& where, const engine::Vec3& colour, float major, float minor,
                    float sweep, int segments, int sides) {
    BeginPart(where, colour);
    if (segments < 3) {
        segments = 3;
    }
    if (sides < 3) {
        sides = 3;
    }
    const float sweepRadians = sweep * kPi / 180.0f;
    // As a sphere's, each way takes half the tolerance.
    segments = Sides(segments, where, major + minor, sweepRadians, 6, 0.5f);
    sides = Sides(sides, where, minor, 2.0f * kPi, 6, 0.5f);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int s = 0; s <= segments; ++s) {
        const float u = Angle(s, segments, sweepRadians);
        const engine::Vec3 out{std::cos(u), 0.0f, std::sin(u)};
        for (int t = 0; t <= sides; ++t) {
            const float v = Angle(t, sides);
            // The tube's circle lies in the plane of `out` and the y axis: v = 0 faces away from
            // the ring's centre and v = pi towards it.
            const engine::Vec3 n = out * std::cos(v) + engine::Vec3(0.0f, std::sin(v), 0.0f);
            Vertex(out * major + n * minor, n);
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(s) * row + static_cast<std::uint32_t>(t);
            Triangle(a, a + row, a + row + 1);
            Triangle(a, a + row + 1, a + 1);
        }
    }
    if (sweep < 360.0f) {
        // Round the open ends off so an arc does not show hollow tubes.
        const engine::Mat4 ball = glm::scale(engine::Mat4(1.0f), engine::Vec3(2.0f * minor));
        const engine::Vec3 start{major, 0.0f, 0.0f};
        const engine::Vec3 end{major * std::cos(sweepRadians), 0.0f,
                               major * std::sin(sweepRadians)};
        // These calls replace the current part's matrices, so the tube has to be complete by now.
        // They are scaled before they are moved, so the move is in the torus's own units.
        AddSphere(where * glm::translate(engine::Mat4(1.0f), start) * ball, colour, 6, 10);
        AddSphere(where * glm::translate(engine::Mat4(1.0f), end) * ball, colour, 6, 10);
    }
}

void Mesh::AddCone(const engine::Mat4& where, const engine::Vec3& colour, int segments) {
    BeginPart(where, colour);
    if (segments < 3) {
        segments = 3;
    }
    segments = Sides(segments, where, 0.5f, 2.0f * kPi, 7);
    // The side normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = Angle(i, segments);
        const float a1 = Angle(i + 1, segments);
        const float mid = (a0 + a1) * 0.5f;
        const engine::Vec3 n0 = glm::normalize(engine::Vec3(std::cos(a0), slope, std::sin(a0)));
        const engine::Vec3 n1 = glm::normalize(engine::Vec3(std::cos(a1), slope, std::sin(a1)));
        const engine::Vec3 nm = glm::normalize(engine::Vec3(std::cos(mid), slope, std::sin(mid)));
        const std::uint32_t a = Vertex({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, n0);
        const std::uint32_t b = Vertex({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, n1);
        // The apex has no single normal, so each side adds its own, facing the middle of that
        // side.
        const std::uint32_t apex = Vertex({0.0f, 0.5f, 0.0f}, nm);
        Triangle(a, b, apex);
    }
    // The matrices apply from the right: the disc is first flipped to face down, then lowered to
    // the base. It takes the sides' count, so the rims meet.
    AddDiscAsAsked(where * glm::translate(engine::Mat4(1.0f), engine::Vec3(0.0f, -0.5f, 0.0f)) *
                       glm::scale(engine::Mat4(1.0f), engine::Vec3(1.0f, -1.0f, 1.0f)),
                   colour, segments);
}

void Mesh::AddHalfDisc(const engine::Mat4& where, const engine::Vec3& colour, int segments) {
    BeginPart(where, colour);
    if (segments < 2) {
        segments = 2;
    }
    segments = Sides(segments, where, 0.5f, kPi, 4);
    // The round side: angles from pi to 2 pi in the xy plane (y <= 0).
    for (int i = 0; i < segments; ++i) {
        // At the middle of the arc the angle is 3 pi / 2 and the normal (0, -1, 0), the lowest
        // point of the round side.
        const float a0 = kPi + Angle(i, segments, kPi);
        const float a1 = kPi + Angle(i + 1, segments, kPi);
        const engine::Vec3 n0{std::cos(a0), std::sin(a0), 0.0f};
        const engine::Vec3 n1{std::cos(a1), std::sin(a1), 0.0f};
        const std::uint32_t a = Vertex(n0 * 0.5f + engine::Vec3(0, 0, -0.5f), n0);
        const std::uint32_t b = Vertex(n1 * 0.5f + engine::Vec3(0, 0, -0.5f), n1);
        const std::uint32_t c = Vertex(n1 * 0.5f + engine::Vec3(0, 0, 0.5f), n1);
        const std::uint32_t d = Vertex(n0 * 0.5f + engine::Vec3(0, 0, 0.5f), n0);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // The two D-shaped faces.
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? 0.5f : -0.5f;
        const engine::Vec3 n{0.0f, 0.0f, face == 0 ? 1.0f : -1.0f};
        // The fan's centre lies on the middle of the straight edge, so the half circle around it
        // fills the whole D.
        const std::uint32_t centre = Vertex({0.0f, 0.0f, z}, n);
        for (int i = 0; i < segments; ++i) {
            const float a0 = kPi + Angle(i, segments, kPi);
            const float a1 = kPi + Angle(i + 1, segments, kPi);
            const std::uint32_t a = Vertex({0.5f * std::cos(a0), 0.5f * std::sin(a0), z}, n);
            const std::uint32_t b = Vertex({0.5f * std::cos(a1), 0.5f * std::sin(a1), z}, n);
            Triangle(centre, a, b);
        }
    }
    // The flat top.
    const engine::Vec3 up{0.0f, 1.0f, 0.0f};
    // Joins the two ends of the arc, x = -0.5 and 0.5 at y = 0, over the full depth, which closes
    // the solid.
    const std::uint32_t a = Vertex({-0.5f, 0.0f, -0.5f}, up);
    const std::uint32_t b = Vertex({0.5f, 0.0f, -0.5f}, up);
    const std::uint32_t c = Vertex({0.5f, 0.0f, 0.5f}, up);
    const std::uint32_t d = Vertex({-0.5f, 0.0f, 0.5f}, up);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Does not go through BeginPart() and Vertex(), since each vertex keeps its own colour. Triangles
// are copied by index, not tested again for area.
void Mesh::Append(const Mesh& other, const engine::Mat4& where) {
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(where)));
    // Taken before any vertex is added, so the other mesh's index 0 lands on the first copied
    // vertex.
    const auto offset = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : other.vertices_) {
        const engine::Vec3 n = normals * v.normal;
        const float length = glm::length(n);
        vertices_.push_back({engine::Vec3(where * engine::Vec4(v.position, 1.0f)),
                             length > 1e-6f ? n / length : engine::Vec3(0, 1, 0), v.colour});
    }
    // A mirroring placement turns every triangle over; the winding is put right again.
    const bool mirrored = glm::determinant(glm::mat3(where)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
        indices_.push_back(other.indices_[i] + offset);
        // Swapping the last two corners, (0, 1, 2) to (0, 2, 1), reverses the winding while the
        // normals are already turned by their own matrix.
        indices_.push_back(other.indices_[i + (mirrored ? 2 : 1)] + offset);
        indices_.push_back(other.indices_[i + (mirrored ? 1 : 2)] + offset);
    }
}

// Only the CPU lists are emptied. The GPU buffers and IndexCount() keep the last upload until
// Upload() or Release().
void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
}

void Mesh::Upload() {
    // The names are made once and kept, so a later upload refills the same buffers under the same
    // vertex array.
    if (vertexArray_ == 0) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    // Parts meet and caps fan out in corners that repeat one another exactly: each is sent once,
    // so the driver shades it once.
    std::vector<MeshVertex> unique;
    std::vector<std::uint32_t> indices;
    // Maps each index in vertices_ to its place in `unique`. Corners A, B, A give unique A, B and
    // remap 0, 1, 0, so an index of 2 is sent as 0.
    std::vector<std::uint32_t> remap(vertices_.size());
    // Keyed by the bytes of the corner with -0 made 0, so equal corners are one.
    std::vector<MeshVertex> keys(vertices_);
    for (MeshVertex& key : keys) {
        for (engine::Vec3* v : {&key.position, &key.normal, &key.colour}) {
            *v += engine::Vec3(0.0f);
        }
    }
    // The views point into `keys`, which must therefore neither grow nor go away while the map is
    // in use.
    std::unordered_map<std::string_view, std::uint32_t> seen;
    seen.reserve(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const std::string_view bytes(reinterpret_cast<const char*>(&keys[i]), sizeof(MeshVertex));
        // When the bytes are already known, emplace changes nothing and returns the earlier entry,
        // whose slot is then reused.
        const auto [at, added] = seen.emplace(bytes, static_cast<std::uint32_t>(unique.size()));
        if (added) {
            unique.push_back(vertices_[i]);
        }
        remap[i] = at->second;
    }
    indices.reserve(indices_.size());
    for (const std::uint32_t index : indices_) {
        indices.push_back(remap[index]);
    }
    // Bound first because the element buffer binding is recorded in the bound vertex array.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(MeshVertex)),
                 unique.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    FloatAttribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, colour));
    // Unbound before anything else touches the element buffer binding, which would otherwise
    // change this mesh's.
    glBindVertexArray(0);
    // Merging corners does not change the number of indices, so this equals the size of indices_.
    uploadedCount_ = static_cast<int>(indices.size());
}

// Does nothing to GL when nothing was uploaded or the names were moved away, so such a mesh can be
// destroyed without a context. The CPU lists stay, and Upload() can make the buffers anew.
void Mesh::Release() {
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vertexArray_ = 0;
        vertexBuffer_ = 0;
        indexBuffer_ = 0;
    }
    uploadedCount_ = 0;
}

}  // namespace render
