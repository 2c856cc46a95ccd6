/*
 * Casts single rays through small hand-placed scenes and checks the hit that comes back: collider,
 * transform, distance and point. Each test sets up an Engine before it makes its objects, then
 * calls the static Physics::Raycast, which fills a caller-owned RaycastHit and returns whether
 * anything was struck. Expected distances are worked out by hand from the shapes' positions and
 * half sizes. Two tests also alter the scene between casts, so an answer based on stale state
 * would fail.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/Physics.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

TEST(Raycast, ReportsTheNearestColliderOnTheRayAndHitsTriggers) {
    engine::Engine engine;
    MakeBox("far", Vec3(8, 0, 0));
    MakeSphere("near", Vec3(3, 0, 0), 0.5f, /*trigger=*/true);
    MakeBox("middle", Vec3(5, 0, 0));
    MakeBox("aside", Vec3(4, 3, 0));
    MakeBox("first twin", Vec3(0, 0, 5));
    MakeBox("second twin", Vec3(0, 0, 5));

    RaycastHit hit;
    // The direction's length does not matter: distances are world units.
    ASSERT_TRUE(
        Physics::Raycast(Vec3(0), Vec3(3, 0, 0), Physics::kUnlimited, Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "near");
    EXPECT_EQ(hit.transform, &hit.collider->GetTransform());
    // The direction is 3 long, so a distance left in multiples of it would read 2.5 / 3, about
    // 0.83.
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(2.5f, 0, 0)), 0.0f, 1e-5f);

    // From the other side the sphere is the farthest.
    ASSERT_TRUE(Physics::Raycast(Vec3(20, 0, 0), Vec3(-1, 0, 0), Physics::kUnlimited,
                                 Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "far");
    EXPECT_FLOAT_EQ(hit.distance, 11.5f);

    // Of two equally near, the earlier created.
    ASSERT_TRUE(
        Physics::Raycast(Vec3(0), Vec3(0, 0, 1), Physics::kUnlimited, Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "first twin");
}

TEST(Raycast, RespectsTheLayerMaskAndTheMaximumDistance) {
    engine::Engine engine;
    MakeBox("layer7", Vec3(2.5f, 0, 0)).SetLayer(7);  // entered at 2
    MakeBox("layer3", Vec3(6.5f, 0, 0)).SetLayer(3);  // entered at 6

    struct Case {
        std::uint32_t mask;
        float maxDistance;
        std::optional<std::string> expected;
    };
    // A masked-out box must not block the ray: with only layer 3 counted, it passes through layer7
    // and reaches layer3 at 6. The limits 1.9 and 5.9 stop just short of the entries at 2 and 6.
    // An empty mask, a negative limit and a NaN limit each give a plain miss.
    const Case cases[] = {
        {Physics::kAllLayers, Physics::kUnlimited, "layer7"},
        {1u << 3, Physics::kUnlimited, "layer3"},
        {(1u << 3) | (1u << 7), 1.9f, std::nullopt},
        {Physics::kAllLayers, 2.0f, "layer7"},  // the limit is inclusive
        {1u << 3, 5.9f, std::nullopt},
        {1u << 0, Physics::kUnlimited, std::nullopt},
        {0u, Physics::kUnlimited, std::nullopt},
        {Physics::kAllLayers, -1.0f, std::nullopt},
        {Physics::kAllLayers, std::nanf(""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask) + ", max " + std::to_string(c.maxDistance));
        RaycastHit hit;
        const bool found = Physics::Raycast(Vec3(0), Vec3(1, 0, 0), c.maxDistance, c.mask, hit);
        EXPECT_EQ(found, c.expected.has_value());
        // NameOf turns a null collider into "nothing", so this line also checks that a miss leaves
        // no collider in the hit.
        EXPECT_EQ(NameOf(hit.collider), c.expected.value_or("nothing"));
    }
}

TEST(Raycast, HitsRotatedAndScaledShapesExactly) {
    engine::Engine engine;
    // A unit cube turned 45 degrees about y: its footprint is the square |x| + |z| <= sqrt(1/2).
    MakeBox("turned", Vec3(0)).GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    const float reach = std::sqrt(0.5f);

    struct Case {
        Vec3 origin;
        Vec3 direction;
        std::optional<float> distance;
    };
    // With reach about 0.707, the ray at z = 0.3 meets a face at x = -0.407, a distance of 4.593.
    // The diagonal ray keeps to z = x - 1.2, so |x| + |z| never drops below 1.2 and it misses the
    // box, yet at (0.6, -0.6) it is inside the world bounds.
    const Case cases[] = {
        {Vec3(-5, 0, 0), Vec3(1, 0, 0), 5.0f - reach},              // onto the vertical edge
        {Vec3(-5, 0, 0.3f), Vec3(1, 0, 0), 5.0f - (reach - 0.3f)},  // onto a face
        {Vec3(-5, 0.49f, 0), Vec3(1, 0, 0), 5.0f - reach},          // just below the top face
        {Vec3(-5, 0.51f, 0), Vec3(1, 0, 0), std::nullopt},          // just above it
        // Through the corner of the box's world bounds, clear of the box itself.
        {Vec3(-4.4f, 0, -5.6f), Vec3(1, 0, 1), std::nullopt},
        {Vec3(0, 5, 0.2f), Vec3(0, -1, 0), 4.5f},  // onto the top face from above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from (" << c.origin.x << ", " << c.origin.y << ", " << c.origin.z << ")");
        RaycastHit hit;
        const bool found =
            Physics::Raycast(c.origin, c.direction, Physics::kUnlimited, Physics::kAllLayers, hit);
        // ASSERT ends the test on a mismatch, so the optional is read below only when it holds a
        // value.
        ASSERT_EQ(found, c.distance.has_value());
        if (found) {
            EXPECT_NEAR(hit.distance, *c.distance, 1e-5f);
            EXPECT_NEAR(
                glm::length(hit.point - (c.origin + glm::normalize(c.direction) * *c.distance)),
                0.0f, 1e-5f);
        }
    }

    // Under a parent scaled by 2: the box's centre and size follow the world scale.
    engine::SceneObject& parent = engine::CreateObject("parent");
    parent.GetTransform().SetPosition(Vec3(0, 0, 10));
    parent.GetTransform().SetLocalScale(Vec3(2));
    engine::SceneObject& child = engine::CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // The parent's scale doubles both the offset and the size, so the box spans y 1 to 3 and z 9
    // to 11. The ray at y = 2.9 strikes it only because of the doubled size: an unscaled cube
    // there would end at y = 2.5.
    child.AddComponent<engine::BoxCollider>().SetCenter(Vec3(0, 1, 0));  // world (0, 2, 10)
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 2.9f, 0), Vec3(0, 0, 1), Physics::kUnlimited,
                                 Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "child");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);

    // A sphere takes the largest scale component: radius 0.5 * 3.
    MakeSphere("egg", Vec3(0, 0, -10)).GetTransform().SetLocalScale(Vec3(1, 3, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -20), Vec3(0, 0, 1), Physics::kUnlimited,
                                 Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "egg");
    // The sphere's near side is at z = -11.5; with an unscaled radius the distance would be 9.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
}

TEST(Raycast, NeverHitsDisabledCollidersOrCollidersOfInactiveObjects) {
    engine::Engine engine;
    engine::SceneObject& parent = engine::CreateObject("parent");
    engine::SceneObject& near = MakeBox("near", Vec3(3, 0, 0));
    near.GetTransform().SetParent(&parent.GetTransform());
    MakeBox("far", Vec3(6, 0, 0));
    auto& collider = *near.GetComponent<engine::BoxCollider>();

    // The return value can be ignored because each call starts with a fresh hit, and a miss shows
    // up as "nothing".
    auto firstHit = [] {
        RaycastHit hit;
        Physics::Raycast(Vec3(0), Vec3(1, 0, 0), Physics::kUnlimited, Physics::kAllLayers, hit);
        return NameOf(hit.collider);
    };
    EXPECT_EQ(firstHit(), "near");
    collider.SetEnabled(false);
    EXPECT_EQ(firstHit(), "far");  // nor does it block what lies behind it
    collider.SetEnabled(true);
    EXPECT_EQ(firstHit(), "near");
    near.SetActive(false);
    EXPECT_EQ(firstHit(), "far");
    near.SetActive(true);
    // near is active again itself here; only its parent is off, which must be enough to hide it.
    parent.SetActive(false);
    EXPECT_EQ(firstHit(), "far");
    parent.SetActive(true);
    EXPECT_EQ(firstHit(), "near");
    engine::Destroy(near);
    // Destroy takes effect at the end of the frame, so a step has to run before the cast. The
    // references near and collider must not be used after it.
    engine.Step(kFrame);
    EXPECT_EQ(firstHit(), "far");
}

TEST(Raycast, StartingInsideAColliderSeesOnlyWhatLiesBeyondIt) {
    engine::Engine engine;
    MakeBox("self", Vec3(0));
    MakeBox("ahead", Vec3(0, 3, 0));

    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vec3(0), Vec3(0, 1, 0), Physics::kUnlimited, Physics::kAllLayers, hit));
    EXPECT_EQ(NameOf(hit.collider), "ahead");
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    // The ramp check: one unit up from inside its own collider sees nothing.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 1, 0), 1.0f, Physics::kAllLayers, hit));
    // The hit still held "ahead" from the cast before, so a null here shows that a miss clears the
    // old result.
    EXPECT_EQ(hit.collider, nullptr);
    MakeSphere("ball", Vec3(10, 0, 0));
    EXPECT_FALSE(
        Physics::Raycast(Vec3(10.2f, 0, 0), Vec3(0, 1, 0), 1.0f, Physics::kAllLayers, hit));
    // A zero direction points nowhere, so it must count as a miss even with no distance limit.
    EXPECT_FALSE(
        Physics::Raycast(Vec3(0, -5, 0), Vec3(0), Physics::kUnlimited, Physics::kAllLayers, hit));
}

// World shapes are kept between casts: every change that moves a collider's shape must show.
TEST(Raycast, SeesEveryChangeOfAShapeSinceTheLastCast) {
    engine::Engine engine;
    engine::SceneObject& holder = engine::CreateObject("holder");
    engine::SceneObject& other = engine::CreateObject("other");
    other.GetTransform().SetPosition(Vec3(-2, 0, 0));
    engine::SceneObject& box = MakeBox("box", Vec3(5, 0, 0));
    box.GetTransform().SetParent(&holder.GetTransform());
    auto& collider = *box.GetComponent<engine::BoxCollider>();

    struct Step {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so the objects they
        // change have to be passed in as arguments.
        void (*change)(engine::SceneObject& holder, engine::SceneObject& other,
                       engine::BoxCollider& collider);
        float distance;  // of a ray from the origin along +x
    };
    // The changes add up, so the order matters. Scaling the parent at x = 1 by 2 puts the centre
    // at 1 + 2 * 5 = 11 with half width 1, entered at 10. Size 3 makes the half width 3, entered
    // at 8; the centre offset of -1 counts double and gives 6. The new parent then moves from -2
    // to -1, which adds 1.
    const Step steps[] = {
        {"as placed", [](auto&, auto&, auto&) {}, 4.5f},
        {"the parent moved",
         [](auto& h, auto&, auto&) { h.GetTransform().SetPosition(Vec3(1, 0, 0)); }, 5.5f},
        {"the parent scaled",
         [](auto& h, auto&, auto&) { h.GetTransform().SetLocalScale(Vec3(2, 1, 1)); }, 10.0f},
        {"the collider grown", [](auto&, auto&, auto& c) { c.SetSize(Vec3(3, 1, 1)); }, 8.0f},
        {"the collider's centre moved", [](auto&, auto&, auto& c) { c.SetCenter(Vec3(-1, 0, 0)); },
         6.0f},
        {"a new parent, keeping the world place",
         [](auto&, auto& o, auto& c) { c.GetTransform().SetParent(&o.GetTransform()); }, 6.0f},
        {"the new parent moved",
         [](auto&, auto& o, auto&) { o.GetTransform().SetPosition(Vec3(-1, 0, 0)); }, 7.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // No engine step runs between the change and the cast, so the cast itself has to notice
        // that a kept shape is out of date.
        step.change(holder, other, collider);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), Physics::kUnlimited,
                                     Physics::kAllLayers, hit));
        EXPECT_NEAR(hit.distance, step.distance, 1e-4f);
    }
}

}  // namespace
