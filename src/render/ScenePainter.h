// ScenePainter: the drawing tool every part of the scene's art shares — the lit shader, the unit
// parts (box, cylinder, sphere, disc, cone, a padlock's shackle) and the soft shadows gathered
// during a frame.
//
// A frame draws each mesh once for all its copies: Draw() only notes a copy (its placement, tint,
// alpha and lighting) and Flush() draws what was noted, one instanced draw call per mesh, the
// meshes in the order of their first Draw() since the last Flush() and each mesh's copies in the
// order given (a mesh's mirrored copies, whose triangles are turned over, come as a batch of their
// own, drawn with the front face flipped so that culling keeps the right side). So a blended pass
// keeps its order as long as one mesh's copies need not interleave with another's (shadows are all
// discs, puffs all spheres). The copies live in one vertex buffer that persists from frame to frame
// and only ever grows. Promises:
// - Init() needs a current GL context; it builds the shader and uploads the unit parts, and
//   returns false (with the reason in `error`) only when the shader does not build.
// - Begin() binds the shader with the frame's camera and light and starts the frame's copies;
//   Draw() notes a mesh placed by `model`, its colours multiplied by `tint`, at `alpha`, lit or
//   flat (a Sphere() placed at most a fifth of a unit wide, or nine tenths, is drawn with a
//   coarser model that looks the same at that size); DrawChecker() notes one tinted by a
//   checkerboard of `tile` squares on the ground plane (world x and z), every other square
//   multiplied by `oddTint`. Flush() draws them and leaves the shader bound; the caller calls it
//   before changing blend or depth state and at the frame's end.
// - AddShadow() queues a shadow disc; DrawShadows() notes the queued discs and empties the queue
//   (draw them with blending on: Blending() switches that state, depth writes off, on and off).
// - GL objects are released by the destructor, which needs the same context current.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/MathTypes.h"
#include "render/Mesh.h"

namespace render {

class ScenePainter {
public:
    ScenePainter() = default;
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    bool Init(std::string& error);
    bool Ready() const { return program_ != 0; }

    void Begin(const engine::Mat4& viewProjection, const engine::Vec3& light);
    // Draw() is const so the art classes can hold the painter as a tool; what it changes is the
    // list of copies waiting for Flush().
    void Draw(const Mesh& mesh, const engine::Mat4& model, const engine::Vec3& tint,
              float alpha = 1.0f, bool lit = true) const;
    void DrawChecker(const Mesh& mesh, const engine::Mat4& model, const engine::Vec3& tint,
                     float tile, const engine::Vec3& oddTint) const;
    void Flush();

    const Mesh& Box() const { return box_; }
    const Mesh& Cylinder() const { return cylinder_; }
    const Mesh& Sphere() const { return sphere_; }
    const Mesh& Disc() const { return disc_; }
    const Mesh& Cone() const { return cone_; }
    // A half ring standing up, like a padlock's shackle.
    const Mesh& Shackle() const { return shackle_; }

    // A soft dark disc on the ground at `position`, of `radius`, at `strength` opacity.
    void AddShadow(const engine::Vec3& position, float radius, float strength);
    void DrawShadows();
    static void Blending(bool on);

private:
    struct Shadow {
        engine::Vec3 position;
        float radius;
        float strength;
    };

    // One copy of a mesh as the vertex shader reads it, one record per instance.
    struct Copy {
        engine::Vec4 row0, row1, row2;  // the placement's first three rows
        engine::Vec4 tint;              // colour and alpha
        engine::Vec4 checker;           // odd squares' tint, the side (0: no squares)
        float lit;                      // 1 lit, 0 flat
    };
    struct Batch {
        const Mesh* mesh;
        bool mirrored;  // placed by mirroring matrices, so its triangles are turned over
        bool checker;   // drawn by the checkered program
        std::vector<Copy> copies;
    };

    static Copy CopyOf(const engine::Mat4& model, const engine::Vec4& tint,
                       const engine::Vec4& checker, bool lit);
    void Note(const Mesh& mesh, const engine::Mat4& model, const Copy& copy) const;

    // Two builds of one shader: the plain one, and one that checkers the ground for
    // DrawChecker() copies (the only ones that need the ground position).
    unsigned program_ = 0;
    unsigned checkerProgram_ = 0;
    // Where a program takes the frame's view-projection and light: looked up once, at Init.
    struct FrameUniforms {
        int viewProjection = -1;
        int light = -1;
    };
    FrameUniforms uniforms_;
    FrameUniforms checkerUniforms_;
    bool viewMirrors_ = false;
    unsigned copyBuffer_ = 0;
    std::size_t copyCapacity_ = 0;  // copies the buffer holds
    std::size_t copiesUsed_ = 0;    // copies of this frame already in the buffer

    // The batches waiting for Flush(); their vectors keep their memory from frame to frame.
    mutable std::vector<Batch> batches_;
    mutable std::size_t batchCount_ = 0;
    std::vector<Copy> upload_;

    // Unit parts in white, tinted at draw time.
    Mesh box_;
    Mesh cylinder_;
    Mesh sphere_;
    Mesh smallSphere_;   // drawn for Sphere() where it is placed small
    Mesh middleSphere_;  // and where it is placed head-sized
    Mesh disc_;
    Mesh cone_;
    Mesh shackle_;

    std::vector<Shadow> shadows_;
};

}  // namespace render
