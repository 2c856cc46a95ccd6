// ScenePainter: the drawing tool every part of the scene's art shares — the lit shader, the unit
// parts (box, cylinder, sphere, disc, cone, a padlock's shackle) and the soft shadows gathered
// during a frame.
//
// Promises:
// - Init() needs a current GL context; it builds the shader and uploads the unit parts, and
//   returns false (with the reason in `error`) only when the shader does not build.
// - Begin() binds the shader with the frame's camera and light; Draw() then draws a mesh placed
//   by `model`, its colours multiplied by `tint`, at `alpha`, lit or flat.
// - AddShadow() queues a shadow disc; DrawShadows() draws the queued discs blended (depth writes
//   off) and empties the queue. Blending() switches that blended state on and off.
// - GL objects are released by the destructor, which needs the same context current.
#pragma once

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
    void Draw(const Mesh& mesh, const engine::Mat4& model, const engine::Vec3& tint,
              float alpha = 1.0f, bool lit = true) const;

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

    unsigned program_ = 0;
    int viewProjectionAt_ = -1;
    int modelAt_ = -1;
    int normalMatrixAt_ = -1;
    int tintAt_ = -1;
    int litAt_ = -1;
    int lightAt_ = -1;

    // Unit parts in white, tinted at draw time.
    Mesh box_;
    Mesh cylinder_;
    Mesh sphere_;
    Mesh disc_;
    Mesh cone_;
    Mesh shackle_;

    std::vector<Shadow> shadows_;
};

}  // namespace render
