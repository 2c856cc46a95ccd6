/*
 * Gathers draws as per-instance records and sends them to OpenGL in instanced batches. Draw and
 * DrawChecker pack a placement and its colours into a Copy, and Note files it under its mesh,
 * winding and program. Flush lays the batches end to end in one vertex buffer and walks them in
 * the same order, so a running record index finds each batch's copies. Begin must come first in a
 * frame, because it rewinds that buffer and leaves the plain program bound, which Flush relies on.
 */
#include "render/ScenePainter.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "render/GlCommon.h"
#include "render/SceneArt.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;

// One source for both programs: the checkered one (CHECKER defined) also carries the ground
// position and the squares' tint, which no other copy needs.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aTint;
layout(location = 7) in float aLit;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColour;
flat out vec2 vAlphaLit;
#ifdef CHECKER
layout(location = 8) in vec4 aChecker;
out vec2 vGround;
flat out vec4 vChecker;
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
    // The normal goes through the cofactors of the placement's columns: the inverse transpose
    // times the determinant, so with the determinant's sign it points the same way, and the
    // fragment shader normalises it.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 c12 = cross(c1, c2);
    vec3 n = c12 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    vNormal = dot(c0, c12) < 0.0 ? -n : n;
    vColour = aColour * aTint.rgb;
    vAlphaLit = vec2(aTint.a, aLit);
#ifdef CHECKER
    vGround = world.xz;
    vChecker = aChecker;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The key light reaches about 20 degrees past the edge of the lit side: a dot product of 0 still
// gives 0.35 / 1.35, about 0.26. This range holds for a uLight of length 1, which is not
// normalised here. The squares also alternate below zero, since floor and mod both round down:
// square -1 + 0 gives mod 1, an odd one.
const char* const kFragmentShader = R"(
in vec3 vNormal;
in vec3 vColour;
flat in vec2 vAlphaLit;
#ifdef CHECKER
in vec2 vGround;
flat in vec4 vChecker;
#endif
uniform vec3 uLight;
out vec4 outColour;
void main() {
    vec3 base = vColour;
#ifdef CHECKER
    // Squares of the ground plane; every other one takes the odd tint.
    vec2 square = floor(vGround / vChecker.w);
    if (mod(square.x + square.y, 2.0) > 0.5) {
        base *= vChecker.rgb;
    }
#endif
    vec3 n = normalize(vNormal);
    // Soft key light wrapped round the shapes, plus sky and ground fill.
    float key = clamp((dot(n, uLight) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(vec3(0.42, 0.38, 0.36), vec3(0.62, 0.64, 0.7), 0.5 + 0.5 * n.y);
    vec3 lit = base * (ambient + key * vec3(0.62, 0.58, 0.52));
    outColour = vec4(mix(base, lit, vAlphaLit.y), vAlphaLit.x);
}
)";

// Goes in front of both stages, because vGround and vChecker must be declared on both sides. The
// line break is needed to end the directive before the shader text starts.
constexpr const char* kCheckerDefine = "#define CHECKER\n";

// Spheres at most this wide (world units) are drawn with the coarse model, and at most the second
// with the middle one.
constexpr float kSmallSphereSize = 0.21f;
constexpr float kMiddleSphereSize = 0.9f;

// The shadows' colour, a warm near-black.
const Vec3 kShadowColour{0.1f, 0.06f, 0.08f};

}  // namespace

// Names still at 0 were never created, so a painter that was never initialised makes no GL call in
// this body.
ScenePainter::~ScenePainter() {
    if (copyBuffer_ != 0) {
        glDeleteBuffers(1, &copyBuffer_);
    }
    for (unsigned program : {program_, checkerProgram_}) {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
}

// A second call after success does nothing. The checkered program is built first and program_
// last, so a non-zero program_, which Ready() tests, means that both exist. If the second build
// fails, the first is deleted and zeroed, and a later call starts afresh.
bool ScenePainter::Init(std::string& error) {
    if (program_ != 0) {
        return true;
    }
    checkerProgram_ = BuildProgram(std::string(kCheckerDefine) + kVertexShader,
                                   std::string(kCheckerDefine) + kFragmentShader, &error);
    if (checkerProgram_ == 0) {
        return false;
    }
    program_ = BuildProgram(kVertexShader, kFragmentShader, &error);
    if (program_ == 0) {
        glDeleteProgram(checkerProgram_);
        checkerProgram_ = 0;
        return false;
    }
    const auto frameUniforms = [](unsigned program) {
        return FrameUniforms{glGetUniformLocation(program, "uViewProjection"),
                             glGetUniformLocation(program, "uLight")};
    };
    uniforms_ = frameUniforms(program_);
    checkerUniforms_ = frameUniforms(checkerProgram_);
    // Only the name is made here; with copyCapacity_ at 0, the first Flush that has copies
    // allocates the storage.
    glGenBuffers(1, &copyBuffer_);

    const Mat4 one(1.0f);
    box_.AddBox(one, Vec3(1.0f));
    cylinder_.AddCylinder(one, Vec3(1.0f), 14);
    sphere_.AddSphere(one, Vec3(1.0f), 10, 16);
    smallSphere_.AddSphere(one, Vec3(1.0f), 5, 8);
    middleSphere_.AddSphere(one, Vec3(1.0f), 8, 12);
    disc_.AddDisc(one, Vec3(1.0f), 24);
    cone_.AddCone(one, Vec3(1.0f), 14);
    shackle_.AddTorus(glm::rotate(one, -art::kPi * 0.5f, Vec3(1, 0, 0)), Vec3(1.0f), 0.5f, 0.16f,
                      180.0f, 12, 8);
    for (Mesh* mesh :
         {&box_, &cylinder_, &sphere_, &smallSphere_, &middleSphere_, &disc_, &cone_, &shackle_}) {
        mesh->Upload();
    }
    return true;
}

// Copies noted but not flushed, and shadows queued before this call, are dropped.
void ScenePainter::Begin(const Mat4& viewProjection, const Vec3& light) {
    shadows_.clear();
    batchCount_ = 0;
    copiesUsed_ = 0;
    // A perspective projection alone has a negative determinant; a positive one means the
    // camera's view mirrors the world (as a left-handed scene's does), which turns every
    // triangle over on screen.
    viewMirrors_ = glm::determinant(viewProjection) > 0.0f;
    const std::pair<unsigned, FrameUniforms> programs[] = {{checkerProgram_, checkerUniforms_},
                                                           {program_, uniforms_}};
    // Uniform values belong to a program, so each one needs its own copy of the camera and light.
    // The plain program comes last so that it stays bound.
    for (const auto& [program, at] : programs) {
        glUseProgram(program);
        glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(at.light, 1, &light[0]);
    }
}

// Only the mesh's address is kept, so the mesh must stay alive and in place until Flush.
void ScenePainter::Note(const Mesh& mesh, const Mat4& model, const Copy& copy) const {
    // A negative determinant means an odd number of axes are flipped, as with the door sign's
    // Size(-1, 1, 1); flipping two axes is only a rotation and keeps the winding.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    // The w part holds the square's side; Draw passes 0 there, which selects the plain program.
    const bool checker = copy.checker.w > 0.0f;
    // Most copies follow one of the same mesh, so the last batches are looked at first.
    for (std::size_t i = batchCount_; i-- > 0;) {
        if (batches_[i].mesh == &mesh && batches_[i].mirrored == mirrored &&
            batches_[i].checker == checker) {
            batches_[i].copies.push_back(copy);
            return;
        }
    }
    // Slots past batchCount_ are left from earlier flushes and are reused before the list grows.
    // Growing can move the batches, so the reference is taken afterwards.
    if (batchCount_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& batch = batches_[batchCount_++];
    batch.mesh = &mesh;
    batch.mirrored = mirrored;
    batch.checker = checker;
    // A reused slot still holds its old copies; clearing drops them but keeps their memory.
    batch.copies.clear();
    batch.copies.push_back(copy);
}

ScenePainter::Copy ScenePainter::CopyOf(const Mat4& model, const engine::Vec4& tint,
                                        const engine::Vec4& checker, bool lit) {
    // The rows of the placement (its last row is 0 0 0 1).
    const Mat4 rows = glm::transpose(model);
    // GLM stores columns, so the transpose is what makes rows[0] a row. The translation ends up in
    // the w parts: At(2, 3, 4) gives (1, 0, 0, 2), (0, 1, 0, 3) and (0, 0, 1, 4).
    return Copy{rows[0], rows[1], rows[2], tint, checker, lit ? 1.0f : 0.0f};
}

void ScenePainter::Draw(const Mesh& mesh, const Mat4& model, const Vec3& tint, float alpha,
                        bool lit) const {
    // A small sphere (a hand, an eye, a knob) is a few pixels across, a head a dozen: coarser
    // ones look the same there at a fraction of the corners.
    const glm::mat3 axes(model);
    // The column lengths are the scales along the three axes, whatever the rotation, and the
    // largest one decides the model. A puff blob starts at 0.26 with the middle sphere and changes
    // to the small one once it shrinks to 0.21.
    const float across =
        std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
    const Mesh* drawn = &mesh;
    // The test is by address, so only the painter's own sphere is swapped. Note groups by the mesh
    // chosen here, so spheres of different sizes can fall into different batches.
    if (&mesh == &sphere_ && across <= kSmallSphereSize) {
        drawn = &smallSphere_;
    } else if (&mesh == &sphere_ && across <= kMiddleSphereSize) {
        drawn = &middleSphere_;
    }
    Note(*drawn, model, CopyOf(model, engine::Vec4(tint, alpha), engine::Vec4(0.0f), lit));
}

void ScenePainter::DrawChecker(const Mesh& mesh, const Mat4& model, const Vec3& tint, float tile,
                               const Vec3& oddTint) const {
    // The odd tint multiplies the base tint, so a caller passes a ratio: the floor gives dark /
    // light, and 0.95 * (0.86 / 0.95) comes out as the dark tile's 0.86.
    Note(mesh, model, CopyOf(model, engine::Vec4(tint, 1.0f), engine::Vec4(oddTint, tile), true));
}

void ScenePainter::Flush() {
    if (batchCount_ == 0) {
        return;
    }
    // This flush's copies go after the ones already drawn this frame, so no draw still waiting
    // in the driver reads a record that is being overwritten.
    upload_.clear();
    for (std::size_t i = 0; i < batchCount_; ++i) {
        upload_.insert(upload_.end(), batches_[i].copies.begin(), batches_[i].copies.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    // With 300 copies used, 100 new and room for 350, the capacity becomes 800. The new storage
    // starts empty, so writing restarts at 0; draws already issued keep the old storage.
    if (copiesUsed_ + upload_.size() > copyCapacity_) {
        // Grown rarely: room for this frame's copies so far and as many again.
        copyCapacity_ = 2 * (copiesUsed_ + upload_.size());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copyCapacity_ * sizeof(Copy)),
                     nullptr, GL_DYNAMIC_DRAW);
        copiesUsed_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(copiesUsed_ * sizeof(Copy)),
                    static_cast<GLsizeiptr>(upload_.size() * sizeof(Copy)), upload_.data());
    std::size_t first = copiesUsed_;
    // Matches the plain program that Begin or the previous Flush left bound, so a program switch
    // happens only where the kind of batch changes.
    bool checkered = false;
    for (std::size_t i = 0; i < batchCount_; ++i) {
        const Batch& batch = batches_[i];
        const auto count = static_cast<int>(batch.copies.size());
        // A mesh without a vertex array or indices is skipped, but its records were uploaded, so
        // first still moves past them below.
        if (batch.mesh->VertexArray() != 0 && batch.mesh->IndexCount() > 0) {
            if (batch.checker != checkered) {
                checkered = batch.checker;
                glUseProgram(checkered ? checkerProgram_ : program_);
            }
            glBindVertexArray(batch.mesh->VertexArray());
            // The copy attributes start at this batch's first record.
            const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
                FloatAttribute(index, size, sizeof(Copy), first * sizeof(Copy) + offset, true);
            };
            // These offsets are stored in the bound vertex array and refer to the bound
            // copyBuffer_, so both must be bound by now. They are set again for each batch because
            // first changes. The locations must match the vertex shader's.
            attribute(3, 4, offsetof(Copy, row0));
            attribute(4, 4, offsetof(Copy, row1));
            attribute(5, 4, offsetof(Copy, row2));
            attribute(6, 4, offsetof(Copy, tint));
            attribute(7, 1, offsetof(Copy, lit));
            if (batch.checker) {
                attribute(8, 4, offsetof(Copy, checker));
            }
            // Two mirrorings cancel out: a mirrored copy in a mirroring view is counter-clockwise
            // again.
            glFrontFace(batch.mirrored != viewMirrors_ ? GL_CW : GL_CCW);
            DrawIndexed(batch.mesh->IndexCount(), count);
        }
        first += static_cast<std::size_t>(count);
    }
    if (checkered) {
        glUseProgram(program_);
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The next Flush of this frame appends here: after 40 copies from the start of the buffer, it
    // writes from record 40.
    copiesUsed_ = first;
    batchCount_ = 0;
}

void ScenePainter::AddShadow(const Vec3& position, float radius, float strength) {
    shadows_.push_back({position, radius, strength});
}

// This only turns the queue into noted discs, so blending has to be on at the Flush that follows.
// The disc is one unit wide, hence the doubled radius, and it is drawn unlit so that the light
// does not change the shadow's colour.
void ScenePainter::DrawShadows() {
    for (const Shadow& s : shadows_) {
        Draw(disc_, art::At(s.position) * art::Size(Vec3(s.radius * 2.0f, 1.0f, s.radius * 2.0f)),
             kShadowColour, s.strength, false);
    }
    shadows_.clear();
}

void ScenePainter::Blending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended shapes still test against the depth buffer but do not write to it, so they
        // cannot hide one another.
        glDepthMask(GL_FALSE);
    } else {
        // Depth writes must come back on before the next depth clear too, since glClear obeys this
        // mask.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

}  // namespace render
