#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Screen.h"
#include "render/FoodMeshes.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"
#include "render/ScenePainter.h"
#include "render/SceneRenderer.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "scene/SceneLayout.h"
#include "scene/SceneProp.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using Colour = std::tuple<int, int, int>;

// The game scene of a fresh player (level 1), run for a second of real time (the first second
// runs fast, so the belt and the rows are full), drawn offscreen by the scene renderer alone.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<render::OffscreenContext>(kWidth, kHeight);
        if (!context->Ok()) {
            GTEST_SKIP() << "no GL context: " << context->Error();
        }
        context->Bind();
        ASSERT_TRUE(renderer.Init()) << renderer.Error();

        assets = std::make_unique<GameAssets>();
        ASSERT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Current().FillCatalogues(*assets);
        engine = std::make_unique<engine::Engine>();
        engine::Screen::SetSize(kWidth, kHeight);
        engine->SetBuildList(GameBuildList(*assets));
        engine->LoadSceneNow(0);
        for (int frame = 0; frame < 60; ++frame) {
            engine->Step(1.0f / 60.0f);
        }
        ASSERT_NE(engine::Camera::Main(), nullptr);
        context->Bind();
        renderer.Draw(*engine::Camera::Main(), kWidth, kHeight);
        pixels = context->ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    }

    // The pixel where a point of the world shows, rounded to a coarse colour (4 steps a channel),
    // so shading within one material counts once.
    static Colour Coarse(const std::uint8_t* p) { return {p[0] / 64, p[1] / 64, p[2] / 64}; }

    const std::uint8_t* PixelAt(int x, int y) const {
        return &pixels[static_cast<std::size_t>(4 * (y * kWidth + x))];
    }

    engine::Vec2 ScreenOf(const engine::Vec3& world) const {
        const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Coarse colours in squares of `half` pixels round where the given points show.
    std::set<Colour> ColoursAround(const std::vector<engine::Vec3>& points, int half) const {
        std::set<Colour> found;
        for (const engine::Vec3& point : points) {
            const engine::Vec2 s = ScreenOf(point);
            for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y) {
                for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x) {
                    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                        found.insert(Coarse(PixelAt(x, y)));
                    }
                }
            }
        }
        return found;
    }

    Colour ColourAt(const engine::Vec3& world) const {
        const engine::Vec2 s = ScreenOf(world);
        return Coarse(PixelAt(static_cast<int>(s.x), static_cast<int>(s.y)));
    }

    ScratchFolder folder;
    std::unique_ptr<render::OffscreenContext> context;
    render::SceneRenderer renderer;
    std::unique_ptr<GameAssets> assets;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::uint8_t> pixels;
};

TEST_F(SceneRendererTest, TheBeltAndTheSlotBarShowSeveralDistinctColours) {
    // The belt: its band, rails, slats and the food riding on it.
    std::vector<engine::Vec3> belt;
    const auto loop = SceneLayout::BeltPoints();
    for (std::size_t i = 0; i < loop.size(); i += 4) {
        belt.push_back(loop[i]);
    }
    EXPECT_GE(ColoursAround(belt, 12).size(), 5u);

    // The bar: its frame, the open places and the lock covers of the last two.
    std::vector<engine::Vec3> bar;
    for (int i = 0; i < SceneLayout::kSlotCount; ++i) {
        bar.push_back(SceneLayout::SlotPosition(i) -
                      engine::Vec3(0, SceneLayout::kItemRestHeight, 0));
    }
    EXPECT_GE(ColoursAround(bar, 26).size(), 4u);

    // And the picture as a whole is no flat fill.
    std::set<Colour> all;
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 7) {
            all.insert(Coarse(PixelAt(x, y)));
        }
    }
    EXPECT_GE(all.size(), 10u);
}

TEST_F(SceneRendererTest, OnlyTheLockedPlacesWearACover) {
    // At level 1 the bar is empty and the last two places are locked.
    const auto floorOf = [](int i) {
        return SceneLayout::SlotPosition(i) - engine::Vec3(0, SceneLayout::kItemRestHeight, 0);
    };
    const Colour open = ColourAt(floorOf(0));
    for (int i = 1; i < SceneLayout::kSlotCount - 2; ++i) {
        EXPECT_EQ(ColourAt(floorOf(i)), open) << "open place " << i;
    }
    for (int i = SceneLayout::kSlotCount - 2; i < SceneLayout::kSlotCount; ++i) {
        EXPECT_NE(ColourAt(floorOf(i)), open) << "locked place " << i;
    }
}

TEST_F(SceneRendererTest, DrawingLeavesTheStateAFlatPassExpects) {
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
    EXPECT_EQ(render::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneRendererTest, EveryPropShowsWhereItsObjectStands) {
    // A point of each prop that its model covers from the camera's side.
    struct Seen {
        engine::SceneObject* object;
        engine::Vec3 point;
    };
    std::vector<Seen> props;
    for (const auto& owned : engine->Objects()) {
        if (const auto* prop = owned->GetComponent<SceneProp>()) {
            const engine::Vec3 at = owned->GetTransform().Position();
            props.push_back({owned.get(), prop->kind == PropKind::CounterCoin
                                              ? at + engine::Vec3(0, 1, 0)
                                              : at});
        }
    }
    ASSERT_EQ(props.size(), 5u) << "a sign, a coin, two arrows and a fan";
    std::vector<Colour> drawn;
    for (const Seen& prop : props) {
        drawn.push_back(ColourAt(prop.point));
        prop.object->SetActive(false);
    }
    context->Bind();
    renderer.Draw(*engine::Camera::Main(), kWidth, kHeight);
    pixels = context->ReadPixels();
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_NE(ColourAt(props[i].point), drawn[i]) << props[i].object->Name();
    }
}

// The painter alone, on a small picture: a box seen from the front and a little above.
class ScenePainterTest : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    void SetUp() override {
        context = std::make_unique<render::OffscreenContext>(kSide, kSide);
        if (!context->Ok()) {
            GTEST_SKIP() << "no GL context: " << context->Error();
        }
        context->Bind();
        std::string error;
        ASSERT_TRUE(painter.Init(error)) << error;
    }

    // The picture of the box placed by `model`, the camera's view first placed by `viewPlace`.
    std::vector<std::uint8_t> Picture(const engine::Mat4& model, const engine::Mat4& viewPlace) {
        glViewport(0, 0, kSide, kSide);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        const engine::Mat4 view =
            glm::lookAt(engine::Vec3(0, 1.5f, 3), engine::Vec3(0), engine::Vec3(0, 1, 0));
        painter.Begin(glm::perspective(0.9f, 1.0f, 0.1f, 10.0f) * viewPlace * view,
                      glm::normalize(engine::Vec3(0.3f, 1.0f, 0.6f)));
        painter.Draw(painter.Box(), model, engine::Vec3(0.9f, 0.5f, 0.2f));
        painter.Flush();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        return context->ReadPixels();
    }

    std::unique_ptr<render::OffscreenContext> context;
    render::ScenePainter painter;
};

// Culling keeps the faces towards the camera also where a copy or the view mirrors the world:
// the box is symmetric, so a mirrored one must look exactly like the plain one, where the far
// faces would show if the wrong side were culled.
TEST_F(ScenePainterTest, AMirroredCopyOrViewShowsTheNearFaces) {
    const engine::Mat4 plain(1.0f);
    const engine::Mat4 mirror = glm::scale(engine::Mat4(1.0f), engine::Vec3(-1, 1, 1));
    const std::vector<std::uint8_t> expected = Picture(plain, plain);
    int lit = 0;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        lit += expected[i] > 0 ? 1 : 0;
    }
    ASSERT_GT(lit, 200);
    EXPECT_TRUE(Picture(mirror, plain) == expected) << "a mirrored copy";
    EXPECT_TRUE(Picture(plain, mirror) == expected) << "a mirroring view";
}

// An uploaded mesh sends each distinct corner once, and its triangles still have exactly the
// corners the mesh made for them.
TEST_F(ScenePainterTest, AnUploadedMeshHoldsEachCornerOnceForTheSameTriangles) {
    render::Mesh mesh = render::FoodMeshes::Build(BaggageType::Cake);
    mesh.AddCylinder(glm::translate(engine::Mat4(1.0f), engine::Vec3(2, 0, 0)), engine::Vec3(1));
    mesh.AddBox(engine::Mat4(1.0f), engine::Vec3(0.5f));
    mesh.Upload();
    glBindVertexArray(mesh.VertexArray());
    GLint vertexBuffer = 0;
    GLint indexBuffer = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vertexBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
    GLint vertexBytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(vertexBuffer));
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
    std::vector<render::MeshVertex> sent(static_cast<std::size_t>(vertexBytes) /
                                         sizeof(render::MeshVertex));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, sent.data());
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(mesh.IndexCount()));
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                       indices.data());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    EXPECT_LT(sent.size(), mesh.Vertices().size());
    std::set<std::vector<float>> distinct;
    for (const render::MeshVertex& v : sent) {
        distinct.insert({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                         v.normal.z, v.colour.x, v.colour.y, v.colour.z});
    }
    EXPECT_EQ(distinct.size(), sent.size()) << "a corner sent twice";
    ASSERT_EQ(indices.size(), mesh.Indices().size());
    const auto same = [](const render::MeshVertex& a, const render::MeshVertex& b) {
        return a.position == b.position && a.normal == b.normal && a.colour == b.colour;
    };
    int wrong = 0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        ASSERT_LT(indices[i], sent.size());
        wrong += same(sent[indices[i]], mesh.Vertices()[mesh.Indices()[i]]) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(render::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every mesh is one draw call for all its copies; mirrored copies are a call of their own.
TEST_F(ScenePainterTest, DrawsEachMeshOnceForAllItsCopies) {
    painter.Begin(engine::Mat4(1.0f), engine::Vec3(0, 1, 0));
    render::Tally() = {};
    for (int i = 0; i < 20; ++i) {
        const engine::Mat4 at =
            glm::translate(engine::Mat4(1.0f), engine::Vec3(0.1f * static_cast<float>(i), 0, 0));
        painter.Draw(painter.Box(), at, engine::Vec3(1.0f));
        if (i % 5 == 0) {
            painter.Draw(painter.Sphere(), at, engine::Vec3(1.0f));
        }
    }
    painter.Draw(painter.Box(), glm::scale(engine::Mat4(1.0f), engine::Vec3(1, -1, 1)),
                 engine::Vec3(1.0f));
    painter.Flush();
    EXPECT_EQ(render::Tally().calls, 3u);
    EXPECT_EQ(render::Tally().triangles, 21u * 12u + 4u * (painter.Sphere().Indices().size() / 3));
    EXPECT_EQ(render::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
