// Mesh: a triangle mesh with a colour and a normal on every vertex, assembled from simple solid
// parts on the CPU and then drawn from GPU buffers.
//
// Every part is a unit shape placed by a matrix (a part may be squashed, stretched or turned):
// - box: the cube -0.5..0.5 on each axis;
// - cylinder: radius 0.5 round the y axis, y from -0.5 to 0.5, capped; with 3 or 4 segments it
//   is a triangular or square prism;
// - disc: a flat circle of radius 0.5 in the plane y = 0, facing +y (seen from above only where
// back
//   faces are culled);
// - sphere: radius 0.5; with `top` only the upper half (a dome, closed by a disc at y = 0);
// - torus: round the y axis, ring radius `major`, tube radius `minor`, swept over `sweep` degrees
//   from +x towards +z (360 is a full ring);
// - cone: base of radius 0.5 at y = -0.5, apex at y = 0.5, base capped;
// - half-disc: a D-shaped slab, the half of a cylinder (radius 0.5 round the z axis, z from -0.5
//   to 0.5) with y <= 0: the flat side up, the round side down.
// Promises:
// - Normals are carried through the inverse transpose of the part's matrix and renormalised, so
//   stretched parts stay lit correctly, mirrored ones too. Every triangle is wound
//   counter-clockwise seen from the side its vertices' normals face, placed by any matrix (also a
//   mirroring one) and appended by any matrix, so closed meshes may be drawn with back faces
//   culled; a triangle with no area is left out.
// - SetTolerance(t) with t > 0 lets the round parts added from then on have fewer flat sides than
//   asked, only as many as keep every side within t of the true surface (mesh units, measured on
//   the part's widest axis), so a part drawn a few pixels across is not cut finer than a pixel
//   shows. A count of 6 or fewer is kept as asked; no round outline falls under 6 sides, no
//   cylinder, disc or cone under 7 (a cylinder's side stays smooth-shaded), no sphere under 3
//   rings (a dome 2), no half-disc under 4 segments.
// - Upload() copies the parts to GPU buffers (needs a current context), each distinct vertex once
//   (the same triangles over fewer corners), and may be called again after more parts are added;
//   its vertex array holds the attribute layout 0 position, 1 normal,
//   2 colour, and the painter adds its per-copy attributes to it. A Mesh owns its GL objects and
//   releases them when destroyed (the context that made them must still be current then) or by
//   Release().
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/MathTypes.h"

namespace render {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec3 colour;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    void AddBox(const engine::Mat4& where, const engine::Vec3& colour);
    void AddCylinder(const engine::Mat4& where, const engine::Vec3& colour, int segments = 20);
    void AddDisc(const engine::Mat4& where, const engine::Vec3& colour, int segments = 24);
    void AddSphere(const engine::Mat4& where, const engine::Vec3& colour, int rings = 10,
                   int segments = 18, bool top = false);
    void AddTorus(const engine::Mat4& where, const engine::Vec3& colour, float major, float minor,
                  float sweep = 360.0f, int segments = 24, int sides = 10);
    void AddCone(const engine::Mat4& where, const engine::Vec3& colour, int segments = 20);
    void AddHalfDisc(const engine::Mat4& where, const engine::Vec3& colour, int segments = 16);
    // A convex outline (counter-clockwise in the x-y plane, seen from +z) swept through `frames`,
    // each frame placing one cross-section at its z = 0: one closed solid with flat sides, its
    // ends capped, and no seam where a bend turns one section against the next (as boxes laid
    // end to end would show). Fewer than two frames or three outline points add nothing.
    void AddSweep(const std::vector<engine::Mat4>& frames, const std::vector<engine::Vec2>& outline,
                  const engine::Vec3& colour);
    // Another mesh's parts, placed by `where`.
    void Append(const Mesh& other, const engine::Mat4& where);
    void Clear();
    void SetTolerance(float tolerance) { tolerance_ = tolerance; }

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    bool Empty() const { return indices_.empty(); }

    void Upload();
    // What was uploaded last, for drawing it (ScenePainter draws all copies of a mesh at once).
    unsigned VertexArray() const { return vertexArray_; }
    int IndexCount() const { return uploadedCount_; }
    void Release();

private:
    // Adds one vertex in the part's own space, carried to mesh space by the current part's
    // matrices.
    std::uint32_t Vertex(const engine::Vec3& position, const engine::Vec3& normal);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void BeginPart(const engine::Mat4& where, const engine::Vec3& colour);
    // A disc of exactly `segments`, to close a dome or a cone of as many.
    void AddDiscAsAsked(const engine::Mat4& where, const engine::Vec3& colour, int segments);
    // The sides to cut an arc of `span` radians and `radius` (in the part's unit space, placed
    // by `where`) into: `asked`, or fewer where the tolerance (times `share`) allows, never under
    // `fewest`.
    int Sides(int asked, const engine::Mat4& where, float radius, float span, int fewest,
              float share = 1.0f) const;

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;

    // The part being added.
    engine::Mat4 partMatrix_{1.0f};
    glm::mat3 partNormalMatrix_{1.0f};
    engine::Vec3 partColour_{1.0f};
    float tolerance_ = 0.0f;  // 0: every part as asked

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int uploadedCount_ = 0;
};

}  // namespace render
