#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "data/FoodKinds.h"
#include "render/FoodMeshes.h"
#include "render/Mesh.h"

namespace {

using engine::Mat4;
using engine::Vec3;

struct Part {
    const char* name;
    bool flat;
    void (*add)(render::Mesh&, const Mat4&);
};

const Part kConvexParts[] = {
    {"box", true, [](render::Mesh& m, const Mat4& w) { m.AddBox(w, Vec3(1)); }},
    {"cylinder", false, [](render::Mesh& m, const Mat4& w) { m.AddCylinder(w, Vec3(1)); }},
    {"prism", true, [](render::Mesh& m, const Mat4& w) { m.AddCylinder(w, Vec3(1), 3); }},
    {"sphere", false, [](render::Mesh& m, const Mat4& w) { m.AddSphere(w, Vec3(1)); }},
    {"dome", false, [](render::Mesh& m, const Mat4& w) { m.AddSphere(w, Vec3(1), 8, 12, true); }},
    {"cone", false, [](render::Mesh& m, const Mat4& w) { m.AddCone(w, Vec3(1)); }},
    {"half-disc", false, [](render::Mesh& m, const Mat4& w) { m.AddHalfDisc(w, Vec3(1)); }},
    {"sweep", true,
     [](render::Mesh& m, const Mat4& w) {
         m.AddSweep({w, w * glm::translate(Mat4(1.0f), Vec3(0, 0, 1))},
                    {{-0.5f, -0.2f}, {0.5f, -0.2f}, {0.4f, 0.3f}, {-0.4f, 0.3f}}, Vec3(1));
     }},
};

// A sweep round a bend is one closed solid: every edge of its triangles, by position, is shared
// by exactly two of them, so no bend opens a seam between one section and the next.
TEST(MeshTest, ASweepRoundABendIsClosed) {
    std::vector<Mat4> frames;
    for (int i = 0; i <= 6; ++i) {
        const float a = 0.25f * static_cast<float>(i);
        frames.push_back(glm::rotate(Mat4(1.0f), a, Vec3(1, 0, 0)) *
                         glm::translate(Mat4(1.0f), Vec3(0, -2.0f, 0)));
    }
    render::Mesh mesh;
    mesh.AddSweep(frames, {{-0.4f, -0.06f}, {0.4f, -0.06f}, {0.4f, 0.0f}, {-0.4f, 0.0f}}, Vec3(1));
    const auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                               std::lround(p.z * 1e4f));
    };
    std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    ASSERT_FALSE(idx.empty());
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            auto a = key(v[idx[t + static_cast<std::size_t>(e)]].position);
            auto b = key(v[idx[t + static_cast<std::size_t>((e + 1) % 3)]].position);
            ++edges[std::minmax(a, b)];
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 2);
    }
}

// Lighting depends on every normal being unit length and pointing out of the solid, also when a
// part is stretched, turned or mirrored into place.
TEST(MeshTest, ConvexPartsKeepUnitOutwardNormalsUnderAnyPlacement) {
    const Vec3 centre(1.0f, -2.0f, 0.5f);
    const Mat4 placements[] = {
        glm::translate(Mat4(1.0f), centre),
        glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), Vec3(3.0f, 0.2f, 0.7f)),
        glm::translate(Mat4(1.0f), centre) *
            glm::rotate(Mat4(1.0f), 0.7f, glm::normalize(Vec3(1, 2, 3))) *
            glm::scale(Mat4(1.0f), Vec3(0.3f, 2.0f, 1.0f)),
        glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)),
        // Turned, then stretched: a shear, where only the inverse transpose keeps normals right.
        glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), Vec3(3.0f, 0.3f, 1.0f)) *
            glm::rotate(Mat4(1.0f), 0.8f, glm::normalize(Vec3(1, 1, 0))),
    };
    for (const Part& part : kConvexParts) {
        for (std::size_t p = 0; p < std::size(placements); ++p) {
            SCOPED_TRACE(std::string(part.name) + " placement " + std::to_string(p));
            render::Mesh mesh;
            part.add(mesh, placements[p]);
            ASSERT_FALSE(mesh.Empty());
            ASSERT_EQ(mesh.Indices().size() % 3, 0u);
            // The part's own centre of volume lies inside it, so outward means away from it.
            Vec3 inside(0.0f);
            for (const auto& v : mesh.Vertices()) {
                inside += v.position;
            }
            inside /= static_cast<float>(mesh.Vertices().size());
            int inward = 0;
            for (const auto& v : mesh.Vertices()) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                if (glm::dot(v.normal, v.position - inside) < -1e-4f) {
                    ++inward;
                }
            }
            EXPECT_EQ(inward, 0);
            for (std::uint32_t index : mesh.Indices()) {
                ASSERT_LT(index, mesh.Vertices().size());
            }
            // Culling keeps only triangles wound counter-clockwise seen from outside: one wound
            // the other way is a hole in the part.
            int inverted = 0;
            const auto& corners = mesh.Vertices();
            const auto& order = mesh.Indices();
            for (std::size_t t = 0; t + 2 < order.size(); t += 3) {
                const Vec3 a = corners[order[t]].position;
                const Vec3 b = corners[order[t + 1]].position;
                const Vec3 c = corners[order[t + 2]].position;
                if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) <= 0.0f) {
                    ++inverted;
                }
            }
            EXPECT_EQ(inverted, 0);
            // Flat-sided parts: each corner's normal stands square on its triangle.
            if (part.flat) {
                const auto& v = mesh.Vertices();
                const auto& idx = mesh.Indices();
                for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                    const Vec3 face =
                        glm::normalize(glm::cross(v[idx[t + 1]].position - v[idx[t]].position,
                                                  v[idx[t + 2]].position - v[idx[t]].position));
                    EXPECT_NEAR(std::abs(glm::dot(face, v[idx[t]].normal)), 1.0f, 1e-3f);
                }
            }
        }
    }
}

// A tolerance cuts round parts coarser only as far as it allows: every edge's middle stays
// within it of the true surface (a sphere's, a cylinder side's, a torus tube's), fewer triangles
// than asked where the part is small, and small counts (prisms) kept as asked.
TEST(MeshTest, ATolerancePartStaysWithinItOfTheTrueSurface) {
    constexpr float kTolerance = 0.01f;
    struct Row {
        const char* name;
        void (*add)(render::Mesh&);
        float (*off)(const Vec3&);  // distance of a point from the true surface
        bool fewer;                 // whether the tolerance should save triangles
    };
    const Row rows[] = {
        {"sphere",
         [](render::Mesh& m) { m.AddSphere(glm::scale(Mat4(1.0f), Vec3(0.6f)), Vec3(1)); },
         [](const Vec3& p) { return std::abs(glm::length(p) - 0.3f); }, true},
        {"cylinder",
         [](render::Mesh& m) {
             m.AddCylinder(glm::scale(Mat4(1.0f), Vec3(0.4f, 1.0f, 0.4f)), Vec3(1));
         },
         [](const Vec3& p) {
             const float across = glm::length(Vec3(p.x, 0.0f, p.z));
             return std::abs(p.y) > 0.499f ? std::max(0.0f, across - 0.2f)
                                           : std::abs(across - 0.2f);
         },
         true},
        {"torus",
         [](render::Mesh& m) { m.AddTorus(Mat4(1.0f), Vec3(1), 0.3f, 0.08f, 360.0f, 28, 12); },
         [](const Vec3& p) {
             const float ring = glm::length(Vec3(p.x, 0.0f, p.z)) - 0.3f;
             return std::abs(std::sqrt(ring * ring + p.y * p.y) - 0.08f);
         },
         true},
        {"prism",
         [](render::Mesh& m) { m.AddCylinder(glm::scale(Mat4(1.0f), Vec3(0.1f)), Vec3(1), 4); },
         [](const Vec3&) { return 0.0f; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        render::Mesh asked;
        row.add(asked);
        render::Mesh coarse;
        coarse.SetTolerance(kTolerance);
        row.add(coarse);
        if (row.fewer) {
            EXPECT_LT(coarse.Indices().size(), asked.Indices().size());
        } else {
            EXPECT_EQ(coarse.Indices().size(), asked.Indices().size());
        }
        const auto& v = coarse.Vertices();
        const auto& idx = coarse.Indices();
        float worst = 0.0f;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                const Vec3 middle =
                    (v[idx[t + e]].position + v[idx[t + (e + 1) % 3]].position) * 0.5f;
                worst = std::max(worst, row.off(middle));
            }
        }
        EXPECT_LE(worst, kTolerance * 1.01f);
    }
}

TEST(MeshTest, AppendPlacesAnotherMeshAndOffsetsItsIndices) {
    render::Mesh part;
    part.AddBox(Mat4(1.0f), Vec3(0.2f, 0.4f, 0.6f));
    render::Mesh whole;
    whole.AddBox(Mat4(1.0f), Vec3(1.0f));
    const std::size_t before = whole.Vertices().size();
    whole.Append(part, glm::translate(Mat4(1.0f), Vec3(10.0f, 0.0f, 0.0f)));
    ASSERT_EQ(whole.Vertices().size(), 2 * before);
    for (std::size_t i = before; i < whole.Vertices().size(); ++i) {
        EXPECT_NEAR(whole.Vertices()[i].position.x, 10.0f, 0.5f + 1e-5f);
        EXPECT_EQ(whole.Vertices()[i].colour, Vec3(0.2f, 0.4f, 0.6f));
    }
    for (std::size_t i = whole.Indices().size() / 2; i < whole.Indices().size(); ++i) {
        EXPECT_GE(whole.Indices()[i], before);
    }
}

// Triangles wound against the side their normals face, in the meshes that are assembled rather
// than made as one part, which culling would show as holes.
int TrianglesWoundAgainstTheirNormals(const render::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    int against = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3 face = glm::cross(v[idx[t + 1]].position - v[idx[t]].position,
                                     v[idx[t + 2]].position - v[idx[t]].position);
        if (glm::dot(face, v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal) <=
            0.0f) {
            ++against;
        }
    }
    return against;
}

TEST(MeshTest, AssembledMeshesAreWoundTheWayTheirNormalsFace) {
    render::Mesh part;
    part.AddBox(Mat4(1.0f), Vec3(1.0f));
    part.AddSphere(glm::translate(Mat4(1.0f), Vec3(0, 1, 0)), Vec3(1.0f));
    render::Mesh mirrored;
    mirrored.Append(part, glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 2.0f)));
    EXPECT_EQ(TrianglesWoundAgainstTheirNormals(mirrored), 0);

    for (int kind = 0; kind < kBaggageTypeCount; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(TrianglesWoundAgainstTheirNormals(
                      render::FoodMeshes::Build(static_cast<BaggageType>(kind))),
                  0);
    }
}

// Every kind stands on the table in the same unit space, so the renderer can size and seat any
// item the same way; and no two kinds look alike in colour or in outline.
TEST(FoodMeshesTest, EveryKindFitsTheUnitSpaceAndKindsDifferInShapeAndColour) {
    std::set<std::tuple<int, int, int>> colours;
    std::set<std::tuple<int, int, int>> outlines;
    for (int value = 1; value < kBaggageTypeCount; ++value) {
        const auto kind = static_cast<BaggageType>(value);
        SCOPED_TRACE(std::string(BaggageTypeName(kind)));
        const render::Mesh mesh = render::FoodMeshes::Build(kind);
        ASSERT_FALSE(mesh.Empty());
        Vec3 low(1e9f);
        Vec3 high(-1e9f);
        for (const auto& v : mesh.Vertices()) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        EXPECT_GE(low.x, -0.5f - 1e-3f);
        EXPECT_LE(high.x, 0.5f + 1e-3f);
        EXPECT_GE(low.z, -0.5f - 1e-3f);
        EXPECT_LE(high.z, 0.5f + 1e-3f);
        EXPECT_NEAR(low.y, 0.0f, 0.02f) << "stands on y = 0";
        EXPECT_LE(high.y, 1.0f);
        EXPECT_GT(high.y, 0.15f) << "visible from above the belt";

        const Vec3 c = FoodKindOf(kind).colour;
        colours.insert(
            {static_cast<int>(c.x * 20), static_cast<int>(c.y * 20), static_cast<int>(c.z * 20)});
        // The outline as the extent in x, y and z, in tenths.
        const Vec3 extent = high - low;
        outlines.insert({static_cast<int>(extent.x * 10.0f + 0.5f),
                         static_cast<int>(extent.y * 10.0f + 0.5f),
                         static_cast<int>(extent.z * 10.0f + 0.5f)});
    }
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_GE(outlines.size(), 12u) << "most kinds have an outline of their own";
    EXPECT_FALSE(render::FoodMeshes::Build(BaggageType::None).Empty());
    EXPECT_FALSE(render::FoodMeshes::Build(static_cast<BaggageType>(99)).Empty());
}

}  // namespace
