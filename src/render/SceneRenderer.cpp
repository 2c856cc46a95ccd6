#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "baggage/Baggage.h"
#include "baggage/Slot.h"
#include "core/TagHolder.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "data/FoodKinds.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/input/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplinePath.h"
#include "render/GlCommon.h"
#include "scene/EffectLifetime.h"
#include "scene/SceneLayout.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

// Food is drawn a little larger than its ball of collision, so it reads at phone size.
constexpr float kFoodScale = 1.3f;
// Height of the blended shadow discs: just above the belt's slats.
constexpr float kShadowHeight = 0.06f;
// How long the merge puff plays, in game seconds.
constexpr float kPuffLife = 0.7f;
// How far inside the room a door stands from its exit point.
constexpr float kDoorInset = 1.5f;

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

Mat4 At(const Vec3& p) {
    return glm::translate(Mat4(1.0f), p);
}

Mat4 Size(const Vec3& s) {
    return glm::scale(Mat4(1.0f), s);
}

Mat4 Yaw(float radians) {
    return glm::rotate(Mat4(1.0f), radians, Vec3(0, 1, 0));
}

// A frame whose z axis runs along `forward`, y as near `up` as it can, at `centre`.
Mat4 Along(const Vec3& centre, const Vec3& forward, const Vec3& up) {
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-4f) {
        r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    Mat4 m(1.0f);
    m[0] = engine::Vec4(r, 0.0f);
    m[1] = engine::Vec4(u, 0.0f);
    m[2] = engine::Vec4(f, 0.0f);
    m[3] = engine::Vec4(centre, 1.0f);
    return m;
}

// A unit cylinder stretched from a to b (its y axis along the limb).
Mat4 Limb(const Vec3& a, const Vec3& b, float thickness) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    const Vec3 axis = length > 1e-5f ? d / length : Vec3(0, 1, 0);
    const Vec3 hint = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 r = glm::normalize(glm::cross(axis, hint));
    const Vec3 f = glm::cross(r, axis);
    Mat4 m(1.0f);
    m[0] = engine::Vec4(r * thickness, 0.0f);
    m[1] = engine::Vec4(axis * length, 0.0f);
    m[2] = engine::Vec4(f * thickness, 0.0f);
    m[3] = engine::Vec4((a + b) * 0.5f, 1.0f);
    return m;
}

// The heading of a turned object about the vertical: from its forward axis, or from its up axis
// when the forward one stands (items on the ramp are turned that way).
float YawOf(const Quat& rotation) {
    const Vec3 f = rotation * Vec3(0, 0, 1);
    const Vec3 u = rotation * Vec3(0, 1, 0);
    const Vec3 h = (f.x * f.x + f.z * f.z) >= (u.x * u.x + u.z * u.z) ? f : u;
    if (h.x * h.x + h.z * h.z < 1e-8f) {
        return 0.0f;
    }
    return std::atan2(h.x, h.z);
}

float MaxOf(const Vec3& v) {
    return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z)));
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Path samples evenly spaced along a spline: position and unit tangent.
std::vector<engine::SplinePath::Sample> Samples(const engine::SplinePath& path, int count) {
    std::vector<engine::SplinePath::Sample> samples;
    const double length = path.Length();
    const int last = path.Closed() ? count : count - 1;
    for (int i = 0; i <= last; ++i) {
        samples.push_back(path.Evaluate(length * static_cast<double>(i) / count));
    }
    return samples;
}

std::vector<Vec3> PathKey(const engine::SplinePath& path) {
    std::vector<Vec3> key;
    const double length = path.Length();
    for (int i = 0; i <= 4; ++i) {
        key.push_back(path.Evaluate(length * i / 4.0).position);
    }
    key.push_back(Vec3(static_cast<float>(path.Points().size()), path.Closed() ? 1.0f : 0.0f,
                       static_cast<float>(length)));
    return key;
}

const Vec3 kInk{0.16f, 0.15f, 0.2f};
const Vec3 kWhite{0.97f, 0.97f, 0.95f};

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool SceneRenderer::Init() {
    if (program_ != 0) {
        return true;
    }
    program_ = BuildProgram(kVertexShader, kFragmentShader, &error_);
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
    shackle_.AddTorus(glm::rotate(one, -kPi * 0.5f, Vec3(1, 0, 0)), Vec3(1.0f), 0.5f, 0.16f, 180.0f,
                      12, 8);
    // A tiled floor under everything, wide enough to reach the top of a portrait screen.
    const float tile = 1.5f;
    for (int ix = -11; ix < 11; ++ix) {
        for (int iz = -8; iz < 22; ++iz) {
            const bool light = ((ix + iz) & 1) == 0;
            floor_.AddBox(At(Vec3((static_cast<float>(ix) + 0.5f) * tile, -0.03f,
                                  (static_cast<float>(iz) + 0.5f) * tile)) *
                              Size(Vec3(tile, 0.02f, tile)),
                          light ? Vec3(0.95f, 0.9f, 0.82f) : Vec3(0.86f, 0.8f, 0.72f));
        }
    }
    // The back wall of the room, behind the customers' door.
    floor_.AddBox(At(Vec3(0.0f, 2.5f, 12.6f)) * Size(Vec3(34.0f, 5.0f, 0.4f)),
                  Vec3(0.55f, 0.75f, 0.74f));
    floor_.AddBox(At(Vec3(0.0f, 0.5f, 12.35f)) * Size(Vec3(34.0f, 1.0f, 0.1f)),
                  Vec3(0.36f, 0.52f, 0.52f));
    for (Mesh* mesh : {&box_, &cylinder_, &sphere_, &disc_, &cone_, &shackle_, &floor_}) {
        mesh->Upload();
    }
    food_.Init();
    // Only a failed shader stops the renderer; a stray error flag left by the context's set-up
    // must not be blamed on the next draw.
    TakeGlError();
    return true;
}

void SceneRenderer::DrawMesh(const Mesh& mesh, const Mat4& model, const Vec3& tint, float alpha,
                             bool lit) {
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(modelAt_, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(normalMatrixAt_, 1, GL_FALSE, &normals[0][0]);
    glUniform4f(tintAt_, tint.x, tint.y, tint.z, alpha);
    glUniform1f(litAt_, lit ? 1.0f : 0.0f);
    mesh.Draw();
}

void SceneRenderer::DrawFood(BaggageType kind, const Mat4& model) {
    DrawMesh(food_.Of(kind), model, Vec3(1.0f));
}

double SceneRenderer::Age(std::unordered_map<const engine::SceneObject*, Seen>& clocks,
                          const engine::SceneObject& object) {
    auto [entry, added] = clocks.try_emplace(&object, Seen{now_, frame_});
    // An object missed for a frame or more starts over: it is a new spawn or a reuse.
    if (!added && entry->second.frame + 1 < frame_) {
        entry->second.since = now_;
    }
    entry->second.frame = frame_;
    return now_ - entry->second.since;
}

void SceneRenderer::Forget(std::unordered_map<const engine::SceneObject*, Seen>& clocks) const {
    for (auto it = clocks.begin(); it != clocks.end();) {
        it = it->second.frame + 1 < frame_ ? clocks.erase(it) : std::next(it);
    }
}

void SceneRenderer::RefreshPath(const engine::SplinePath* path, bool belt) {
    Mesh& mesh = belt ? beltLoop_ : ramp_;
    std::vector<Vec3>& key = belt ? beltKey_ : rampKey_;
    if (path == nullptr || path->Points().size() < 2) {
        return;
    }
    std::vector<Vec3> now = PathKey(*path);
    if (now == key && !mesh.Empty()) {
        return;
    }
    key = std::move(now);
    mesh.Clear();
    const Vec3 up(0, 1, 0);
    if (belt) {
        const auto samples = Samples(*path, 160);
        // Strips of the band and the two rails, each laid between its own offset points, so the
        // outside of a bend has no gaps.
        struct Strip {
            float offset;
            float width;
            float height;
            float y;
            Vec3 colour;
        };
        const Vec3 band(0.22f, 0.23f, 0.27f);
        const Vec3 rail(0.72f, 0.75f, 0.8f);
        const Strip strips[] = {
            {-0.42f, 0.3f, 0.03f, 0.015f, band}, {-0.14f, 0.3f, 0.03f, 0.015f, band},
            {0.14f, 0.3f, 0.03f, 0.015f, band},  {0.42f, 0.3f, 0.03f, 0.015f, band},
            {-0.62f, 0.12f, 0.1f, 0.05f, rail},  {0.62f, 0.12f, 0.1f, 0.05f, rail}};
        const auto side = [&up](const engine::SplinePath::Sample& sample) {
            const Vec3 r = glm::cross(up, sample.tangent);
            return glm::length(r) > 1e-5f ? glm::normalize(r) : Vec3(1, 0, 0);
        };
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const Vec3 ra = side(samples[i]);
            const Vec3 rb = side(samples[i + 1]);
            for (const Strip& strip : strips) {
                const Vec3 a = samples[i].position + ra * strip.offset;
                const Vec3 b = samples[i + 1].position + rb * strip.offset;
                const float length = glm::length(b - a);
                if (length < 1e-5f) {
                    continue;
                }
                mesh.AddBox(Along((a + b) * 0.5f + Vec3(0, strip.y, 0), b - a, up) *
                                Size(Vec3(strip.width, strip.height, length + 0.01f)),
                            strip.colour);
            }
        }
    } else {
        const auto samples = Samples(*path, 48);
        const float drop = SceneLayout::kItemSize * 0.5f;
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const Vec3 a = samples[i].position;
            const Vec3 b = samples[i + 1].position;
            const Vec3 d = b - a;
            const float length = glm::length(d);
            if (length < 1e-5f) {
                continue;
            }
            Mat4 frame = Along((a + b) * 0.5f, d, up);
            const Vec3 lift = Vec3(frame[1]);
            frame = At(-lift * drop) * frame;
            mesh.AddBox(frame * At(Vec3(0, -0.03f, 0)) * Size(Vec3(0.8f, 0.06f, length + 0.02f)),
                        Vec3(0.96f, 0.6f, 0.22f));
            for (float side : {-0.43f, 0.43f}) {
                mesh.AddBox(
                    frame * At(Vec3(side, 0.07f, 0)) * Size(Vec3(0.07f, 0.2f, length + 0.02f)),
                    Vec3(0.98f, 0.95f, 0.9f));
            }
            // Legs down to the floor every few steps, where the chute is off the ground.
            const Vec3 base = (a + b) * 0.5f - Vec3(0, drop + 0.06f, 0);
            if (i % 8 == 4 && base.y > 0.15f) {
                mesh.AddCylinder(Limb(Vec3(base.x, 0.0f, base.z), base, 0.09f),
                                 Vec3(0.5f, 0.5f, 0.55f), 8);
            }
        }
        // The kitchen hatch the food comes out of, behind the head of the chute.
        const auto& head = samples.front();
        Vec3 back = -head.tangent;
        back.y = 0.0f;
        back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0, 0, 1);
        const Mat4 hatch = Along(head.position + back * 0.55f + Vec3(0, 0.05f, 0), -back, up);
        mesh.AddBox(hatch * Size(Vec3(1.2f, 1.1f, 0.5f)), Vec3(0.62f, 0.36f, 0.22f));
        mesh.AddBox(hatch * At(Vec3(0, -0.05f, -0.22f)) * Size(Vec3(0.86f, 0.62f, 0.1f)),
                    Vec3(0.15f, 0.1f, 0.08f));
        mesh.AddBox(hatch * At(Vec3(0, 0.62f, 0)) * Size(Vec3(1.4f, 0.12f, 0.7f)),
                    Vec3(0.88f, 0.24f, 0.2f));
        mesh.AddCylinder(
            Limb(Vec3(head.position.x + back.x * 0.55f, 0.0f, head.position.z + back.z * 0.55f),
                 head.position + back * 0.55f - Vec3(0, 0.5f, 0), 0.3f),
            Vec3(0.5f, 0.5f, 0.55f), 10);
    }
    mesh.Upload();
}

void SceneRenderer::DrawTable(const engine::SceneObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const engine::Transform& t = object.GetTransform();
    const Vec3 size = box->Size() * t.LossyScale();
    const Vec3 centre = t.TransformPoint(box->Center());
    DrawMesh(box_, At(centre) * Size(size), Vec3(0.8f, 0.58f, 0.36f));
    // A darker inlay keeps the rim of the counter visible under the belt.
    DrawMesh(box_,
             At(centre + Vec3(0, size.y * 0.5f + 0.002f, 0)) *
                 Size(Vec3(size.x - 0.5f, 0.002f, size.z - 0.5f)),
             Vec3(0.72f, 0.5f, 0.3f));
}

void SceneRenderer::DrawBeltPiece(const engine::SceneObject& object) {
    const engine::Transform& t = object.GetTransform();
    const Mat4 frame = At(t.Position()) * glm::mat4_cast(t.Rotation());
    DrawMesh(box_, frame * At(Vec3(0, 0.04f, 0)) * Size(Vec3(1.04f, 0.025f, 0.34f)),
             Vec3(0.5f, 0.53f, 0.58f));
    DrawMesh(box_, frame * At(Vec3(0, 0.045f, 0.13f)) * Size(Vec3(1.0f, 0.025f, 0.05f)),
             Vec3(0.98f, 0.78f, 0.2f));
}

void SceneRenderer::DrawItem(const Baggage& item) {
    const engine::Transform& t = item.GetTransform();
    const float scale = MaxOf(t.LossyScale());
    const Vec3 p = t.Position();
    const float bottom = p.y - SceneLayout::kItemSize * 0.5f * scale;
    const float size = SceneLayout::kItemSize * kFoodScale * scale;
    DrawFood(item.baggageType,
             At(Vec3(p.x, bottom, p.z)) * Yaw(YawOf(t.Rotation())) * Size(Vec3(size)));
    const float height = std::max(0.0f, bottom);
    shadows_.push_back({Vec3(p.x, kShadowHeight, p.z), size * 0.45f,
                        0.32f * std::clamp(1.0f - height * 0.4f, 0.1f, 1.0f)});
}

void SceneRenderer::DrawSlot(const Slot& slot) {
    const Vec3 p = slot.GetTransform().Position();
    const Vec3 base(p.x, 0.0f, p.z);
    slotPositions_.push_back(base);
    DrawMesh(box_, At(base + Vec3(0, 0.02f, 0)) * Size(Vec3(0.78f, 0.02f, 0.78f)),
             Vec3(0.9f, 0.92f, 0.97f));
    if (!slot.isLock) {
        return;
    }
    // The lock cover: a grey lid with a padlock standing on it, facing the player.
    DrawMesh(box_, At(base + Vec3(0, 0.08f, 0)) * Size(Vec3(0.8f, 0.14f, 0.8f)),
             Vec3(0.42f, 0.44f, 0.52f));
    DrawMesh(box_, At(base + Vec3(0, 0.155f, 0)) * Size(Vec3(0.66f, 0.01f, 0.66f)),
             Vec3(0.34f, 0.35f, 0.42f));
    const Mat4 lock = At(base + Vec3(0, 0.16f, -0.05f));
    DrawMesh(box_, lock * At(Vec3(0, 0.15f, 0)) * Size(Vec3(0.34f, 0.28f, 0.14f)),
             Vec3(0.98f, 0.76f, 0.18f));
    DrawMesh(shackle_, lock * At(Vec3(0, 0.29f, 0)) * Size(Vec3(0.24f, 0.24f, 0.24f)),
             Vec3(0.78f, 0.8f, 0.85f));
    DrawMesh(box_, lock * At(Vec3(0, 0.14f, -0.075f)) * Size(Vec3(0.06f, 0.11f, 0.01f)), kInk);
}

void SceneRenderer::DrawSlotBar() {
    if (slotPositions_.empty()) {
        return;
    }
    float left = slotPositions_.front().x;
    float right = left;
    float z = 0.0f;
    for (const Vec3& p : slotPositions_) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        z += p.z;
    }
    z /= static_cast<float>(slotPositions_.size());
    const float width = right - left + 1.05f;
    const Vec3 centre((left + right) * 0.5f, 0.0f, z);
    DrawMesh(box_, At(centre + Vec3(0, -0.01f, 0)) * Size(Vec3(width + 0.2f, 0.04f, 1.25f)),
             Vec3(0.16f, 0.2f, 0.34f));
    DrawMesh(box_, At(centre + Vec3(0, 0.0f, 0)) * Size(Vec3(width, 0.03f, 1.05f)),
             Vec3(0.24f, 0.34f, 0.58f));
}

void SceneRenderer::DrawPlace(const engine::SceneObject& object) {
    const Vec3 p = object.GetTransform().Position();
    shadows_.push_back({Vec3(p.x, 0.012f, p.z), 0.42f, 0.12f});
}

void SceneRenderer::DrawCustomer(AIStateManager& customer) {
    const engine::Transform& t = customer.GetTransform();
    const Vec3 p = t.Position();
    const Mat4 frame = At(p) * Yaw(YawOf(t.Rotation()));
    const auto kind = static_cast<int>(customer.AIType);

    engine::Animator* animator = customer.Animator();
    const bool walking = animator != nullptr && animator->GetBool(AIStateManager::kWalk);
    const double clock = animator != nullptr ? animator->PlaybackTime() : now_;
    if (animator != nullptr && animator->ConsumeTrigger(AIStateManager::kCarry)) {
        carryStart_[&customer.Object()] = Seen{now_, frame_};
    }
    float carry = 0.0f;
    if (customer.isHaveBaggage) {
        auto found = carryStart_.find(&customer.Object());
        if (found == carryStart_.end()) {
            carry = 1.0f;
            carryStart_[&customer.Object()] = Seen{now_ - 1.0, frame_};
        } else {
            carry = Smooth(static_cast<float>(now_ - found->second.since) / 0.25f);
            found->second.frame = frame_;
        }
    }

    // The walk: about two strides a second at the customers' speed (the clock runs at it).
    const float phase = static_cast<float>(clock) * 2.0f * kPi * 0.55f;
    const float swing = walking ? std::sin(phase) * 0.6f : 0.0f;
    const float bob = walking ? std::abs(std::cos(phase)) * 0.05f : 0.0f;

    const Vec3 skins[4] = {
        {0.98f, 0.82f, 0.68f}, {0.86f, 0.64f, 0.46f}, {0.64f, 0.44f, 0.3f}, {0.95f, 0.75f, 0.6f}};
    const Vec3 hairs[4] = {
        {0.2f, 0.13f, 0.08f}, {0.9f, 0.7f, 0.3f}, {0.1f, 0.1f, 0.12f}, {0.62f, 0.28f, 0.12f}};
    const Vec3 skin = skins[kind % 4];
    const Vec3 hair = hairs[(kind / 4) % 4];
    const Vec3 shirt = FoodKindOf(customer.AIType).colour;
    const Vec3 trousers(0.22f, 0.24f, 0.34f);

    const auto world = [&frame](const Vec3& local) {
        return Vec3(frame * engine::Vec4(local, 1.0f));
    };
    const float hipY = 0.62f + bob;
    for (int side = -1; side <= 1; side += 2) {
        const auto sx = static_cast<float>(side);
        const float a = swing * sx;
        const Vec3 hip(0.1f * sx, hipY, 0.0f);
        const Vec3 foot = hip + Vec3(0.0f, -0.6f * std::cos(a), 0.6f * std::sin(a));
        DrawMesh(cylinder_, Limb(world(hip), world(foot), 0.13f), trousers);
        DrawMesh(sphere_, At(world(foot + Vec3(0, 0.0f, 0.04f))) * Size(Vec3(0.15f, 0.1f, 0.2f)),
                 kInk);

        const Vec3 shoulder(0.25f * sx, 1.07f + bob, 0.0f);
        const float b = -swing * sx;
        const Vec3 hang = shoulder + Vec3(0.04f * sx, -0.5f * std::cos(b), 0.5f * std::sin(b));
        const Vec3 hold(0.17f * sx, 1.02f + bob, 0.42f);
        const Vec3 hand = glm::mix(hang, hold, carry);
        DrawMesh(cylinder_, Limb(world(shoulder), world(hand), 0.11f), shirt * 0.85f);
        DrawMesh(sphere_, At(world(hand)) * Size(Vec3(0.13f)), skin);
    }
    // Body: a rounded torso in the colour of the food wanted.
    DrawMesh(cylinder_, Limb(world(Vec3(0, hipY - 0.02f, 0)), world(Vec3(0, 1.08f + bob, 0)), 0.4f),
             shirt);
    DrawMesh(sphere_, At(world(Vec3(0, 1.08f + bob, 0))) * Size(Vec3(0.5f, 0.2f, 0.4f)), shirt);
    DrawMesh(sphere_, At(world(Vec3(0, hipY, 0))) * Size(Vec3(0.4f, 0.16f, 0.4f)), trousers);
    // Head with hair and a face towards where the customer walks.
    const Vec3 head(0, 1.38f + bob, 0);
    const Mat4 headFrame = frame * At(head);
    DrawMesh(sphere_, headFrame * Size(Vec3(0.4f)), skin);
    DrawMesh(sphere_, headFrame * At(Vec3(0, 0.04f, -0.03f)) * Size(Vec3(0.42f, 0.36f, 0.42f)),
             hair);
    for (int side = -1; side <= 1; side += 2) {
        DrawMesh(sphere_,
                 headFrame * At(Vec3(0.075f * static_cast<float>(side), 0.0f, 0.18f)) *
                     Size(Vec3(0.06f, 0.07f, 0.04f)),
                 kInk);
    }
    DrawMesh(box_, headFrame * At(Vec3(0, -0.08f, 0.185f)) * Size(Vec3(0.1f, 0.02f, 0.02f)),
             Vec3(0.7f, 0.25f, 0.25f));
    shadows_.push_back({Vec3(p.x, kShadowHeight, p.z), 0.34f, 0.3f});

    if (customer.isHaveBaggage || customer.AIType == BaggageType::None) {
        return;
    }
    // What the customer wants, in a bubble above the head that faces the camera.
    const Vec3 bubble = p + Vec3(0, 2.05f + bob, 0);
    const Vec3 toBack = cameraRotation_ * Vec3(0, 0, 1);
    const Mat4 facing = glm::mat4_cast(cameraRotation_);
    DrawMesh(sphere_, At(bubble + toBack * 0.3f) * facing * Size(Vec3(0.86f, 0.86f, 0.1f)),
             shirt * 0.8f);
    DrawMesh(sphere_, At(bubble + toBack * 0.25f) * facing * Size(Vec3(0.76f, 0.76f, 0.1f)),
             kWhite);
    DrawMesh(cone_,
             At(bubble + toBack * 0.25f + Vec3(0, -0.42f, 0)) *
                 glm::rotate(Mat4(1.0f), kPi, Vec3(1, 0, 0)) * Size(Vec3(0.16f, 0.16f, 0.16f)),
             kWhite);
    DrawFood(customer.AIType, At(bubble - Vec3(0, 0.22f, 0)) * Size(Vec3(0.5f)));
}

void SceneRenderer::DrawDoor(const engine::SceneObject& object) {
    const Vec3 p = object.GetTransform().Position();
    const float side = p.x < 0.0f ? -1.0f : 1.0f;
    // The exits lie at the very edges of a portrait view, so the door stands a step inside the
    // room, turned half towards the player: the customers walk out through it.
    const Mat4 frame = At(Vec3(p.x - side * kDoorInset, 0.0f, p.z)) * Yaw(side * kPi * 0.25f);
    const Vec3 wood(0.45f, 0.28f, 0.18f);
    DrawMesh(box_, frame * At(Vec3(0, 1.0f, 0)) * Size(Vec3(1.1f, 2.0f, 0.08f)),
             Vec3(0.26f, 0.6f, 0.64f));
    DrawMesh(box_, frame * At(Vec3(0, 1.45f, -0.045f)) * Size(Vec3(0.7f, 0.5f, 0.02f)),
             Vec3(0.7f, 0.88f, 0.95f));
    for (float x : {-0.62f, 0.62f}) {
        DrawMesh(box_, frame * At(Vec3(x, 1.08f, 0)) * Size(Vec3(0.16f, 2.16f, 0.18f)), wood);
    }
    DrawMesh(box_, frame * At(Vec3(0, 2.2f, 0)) * Size(Vec3(1.4f, 0.16f, 0.18f)), wood);
    DrawMesh(sphere_, frame * At(Vec3(0.38f * side * -1.0f, 1.0f, -0.07f)) * Size(Vec3(0.1f)),
             Vec3(0.98f, 0.8f, 0.25f));
    // The green exit sign with an arrow pointing out of the room.
    const Mat4 sign = frame * At(Vec3(0, 2.55f, -0.05f)) * Size(Vec3(side, 1.0f, 1.0f));
    DrawMesh(box_, sign * Size(Vec3(0.8f, 0.34f, 0.08f)), Vec3(0.15f, 0.7f, 0.3f));
    DrawMesh(box_, sign * At(Vec3(-0.05f, 0, -0.045f)) * Size(Vec3(0.36f, 0.08f, 0.02f)), kWhite);
    DrawMesh(cone_,
             sign * At(Vec3(0.18f, 0, -0.045f)) *
                 glm::rotate(Mat4(1.0f), -kPi * 0.5f, Vec3(0, 0, 1)) *
                 Size(Vec3(0.2f, 0.16f, 0.03f)),
             kWhite);
    DrawMesh(box_, frame * At(Vec3(0, 0.005f, -0.7f)) * Size(Vec3(1.2f, 0.02f, 0.8f)),
             Vec3(0.7f, 0.22f, 0.2f));
}

void SceneRenderer::DrawShadowsAndPuffs() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Shadow& s : shadows_) {
        DrawMesh(disc_, At(s.position) * Size(Vec3(s.radius * 2.0f, 1.0f, s.radius * 2.0f)),
                 Vec3(0.1f, 0.06f, 0.08f), s.strength, false);
    }
    for (const Puff& puff : puffs_) {
        const float t = puff.age / kPuffLife;
        if (t >= 1.0f) {
            continue;
        }
        const float fade = 1.0f - Smooth(t);
        DrawMesh(sphere_, At(puff.position) * Size(Vec3(0.3f + 0.9f * t)), Vec3(1.0f, 0.95f, 0.7f),
                 0.45f * fade);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi * 0.25f;
            const float reach = 0.25f + 0.75f * Smooth(t);
            const Vec3 at =
                puff.position + Vec3(std::cos(a) * reach, 0.15f * std::sin(a * 3.0f) + 0.3f * t,
                                     std::sin(a) * reach);
            DrawMesh(sphere_, At(at) * Size(Vec3(0.26f * (1.0f - 0.5f * t))),
                     i % 2 == 0 ? Vec3(1.0f) : Vec3(1.0f, 0.85f, 0.35f), 0.85f * fade);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Draw(const engine::Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.93f, 0.88f, 0.8f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (program_ == 0 || width <= 0 || height <= 0 || !engine::Engine::HasCurrent()) {
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    ++frame_;
    now_ = engine.GameTime();
    cameraRotation_ = camera.GetTransform().Rotation();
    shadows_.clear();
    puffs_.clear();
    slotPositions_.clear();

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 projection = glm::perspective(glm::radians(camera.EffectiveFieldOfView()), aspect,
                                             camera.nearClip, camera.farClip);
    const Mat4 viewProjection = projection * camera.ViewMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, &viewProjection[0][0]);
    const Vec3 light = glm::normalize(Vec3(-0.45f, 1.0f, -0.55f));
    glUniform3f(lightAt_, light.x, light.y, light.z);

    DrawMesh(floor_, Mat4(1.0f), Vec3(1.0f));
    for (const auto& owned : engine.Objects()) {
        engine::SceneObject& object = *owned;
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        if (object.Layer() == SceneLayout::kTableLayer &&
            object.GetComponent<engine::BoxCollider>() != nullptr) {
            DrawTable(object);
        }
        if (const auto* belt = object.GetComponent<ConveyorBelt>()) {
            RefreshPath(belt->conveyorSpline.Get(), true);
            RefreshPath(belt->rampSpline.Get(), false);
            DrawMesh(beltLoop_, Mat4(1.0f), Vec3(1.0f));
            DrawMesh(ramp_, Mat4(1.0f), Vec3(1.0f));
        }
        if (object.CompareTag(TagHolder::Conveyor_Tag)) {
            DrawBeltPiece(object);
        }
        if (const auto* item = object.GetComponent<Baggage>()) {
            DrawItem(*item);
        }
        if (const auto* slot = object.GetComponent<Slot>()) {
            DrawSlot(*slot);
        }
        if (object.GetComponent<AIRowSlot>() != nullptr) {
            DrawPlace(object);
        }
        if (auto* customer = object.GetComponent<AIStateManager>()) {
            DrawCustomer(*customer);
        }
        if (object.CompareTag(TagHolder::AIExitPoint_Tag)) {
            DrawDoor(object);
        }
        if (object.GetComponent<EffectLifetime>() != nullptr) {
            puffs_.push_back(
                {object.GetTransform().Position(), static_cast<float>(Age(puffStart_, object))});
        }
    }
    DrawSlotBar();
    DrawShadowsAndPuffs();
    Forget(puffStart_);
    Forget(carryStart_);

    glUseProgram(0);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace render
