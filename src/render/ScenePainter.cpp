#include "render/ScenePainter.h"

#include "render/GlCommon.h"
#include "render/SceneArt.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;

const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vColour;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kFragmentShader = R"(
in vec3 vNormal;
in vec3 vColour;
uniform vec4 uTint;
uniform float uLit;
uniform vec3 uLight;
out vec4 outColour;
void main() {
    vec3 base = vColour * uTint.rgb;
    vec3 n = normalize(vNormal);
    // Soft key light wrapped round the shapes, plus sky and ground fill.
    float key = clamp((dot(n, uLight) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(vec3(0.42, 0.38, 0.36), vec3(0.62, 0.64, 0.7), 0.5 + 0.5 * n.y);
    vec3 lit = base * (ambient + key * vec3(0.62, 0.58, 0.52));
    outColour = vec4(mix(base, lit, uLit), uTint.a);
}
)";

// The shadows' colour, a warm near-black.
const Vec3 kShadowColour{0.1f, 0.06f, 0.08f};

}  // namespace

ScenePainter::~ScenePainter() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool ScenePainter::Init(std::string& error) {
    if (program_ != 0) {
        return true;
    }
    program_ = BuildProgram(kVertexShader, kFragmentShader, &error);
    if (program_ == 0) {
        return false;
    }
    viewProjectionAt_ = glGetUniformLocation(program_, "uViewProjection");
    modelAt_ = glGetUniformLocation(program_, "uModel");
    normalMatrixAt_ = glGetUniformLocation(program_, "uNormalMatrix");
    tintAt_ = glGetUniformLocation(program_, "uTint");
    litAt_ = glGetUniformLocation(program_, "uLit");
    lightAt_ = glGetUniformLocation(program_, "uLight");

    const Mat4 one(1.0f);
    box_.AddBox(one, Vec3(1.0f));
    cylinder_.AddCylinder(one, Vec3(1.0f), 14);
    sphere_.AddSphere(one, Vec3(1.0f), 10, 16);
    disc_.AddDisc(one, Vec3(1.0f), 24);
    cone_.AddCone(one, Vec3(1.0f), 14);
    shackle_.AddTorus(glm::rotate(one, -art::kPi * 0.5f, Vec3(1, 0, 0)), Vec3(1.0f), 0.5f, 0.16f,
                      180.0f, 12, 8);
    for (Mesh* mesh : {&box_, &cylinder_, &sphere_, &disc_, &cone_, &shackle_}) {
        mesh->Upload();
    }
    return true;
}

void ScenePainter::Begin(const Mat4& viewProjection, const Vec3& light) {
    shadows_.clear();
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(lightAt_, light.x, light.y, light.z);
}

void ScenePainter::Draw(const Mesh& mesh, const Mat4& model, const Vec3& tint, float alpha,
                        bool lit) const {
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(modelAt_, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(normalMatrixAt_, 1, GL_FALSE, &normals[0][0]);
    glUniform4f(tintAt_, tint.x, tint.y, tint.z, alpha);
    glUniform1f(litAt_, lit ? 1.0f : 0.0f);
    mesh.Draw();
}

void ScenePainter::AddShadow(const Vec3& position, float radius, float strength) {
    shadows_.push_back({position, radius, strength});
}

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
        glDepthMask(GL_FALSE);
    } else {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

}  // namespace render
