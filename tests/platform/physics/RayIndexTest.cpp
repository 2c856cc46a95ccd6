#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayIndex.h"

namespace {

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::RayIndex;
using engine::Vec3;

// The same hit to the bit: collider, distance and point.
void ExpectSameHit(bool foundA, const RaycastHit& a, bool foundB, const RaycastHit& b) {
    ASSERT_EQ(foundA, foundB);
    EXPECT_EQ(a.collider, b.collider);
    EXPECT_EQ(a.transform, b.transform);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.distance), std::bit_cast<std::uint32_t>(b.distance));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.point[k]),
                  std::bit_cast<std::uint32_t>(b.point[k]));
    }
}

// A busy scene that keeps changing between the casts (moves, turns, scales, new shapes, layers,
// triggers, colliders switched off, objects destroyed and made again, carried objects whose
// carrier moves, casts that count only some layers): the kept boxes must follow every change, so
// each cast finds what trying every collider finds, the service's cast too.
TEST(RayIndex, FindsWhatTryingEveryColliderFinds) {
    engine::Engine engine;
    std::mt19937 random(7);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    const auto point = [&](float reach) {
        return Vec3(uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach));
    };

    std::vector<engine::SceneObject*> carriers;
    for (int i = 0; i < 3; ++i) {
        carriers.push_back(&engine::CreateObject("carrier"));
        carriers.back()->GetTransform().SetPosition(point(3.0f));
    }
    std::vector<engine::SceneObject*> objects;
    const auto make = [&]() {
        const Vec3 at = point(5.0f);
        engine::SceneObject& object =
            chance(0.5f) ? MakeBox("box", at, Vec3(uniform(0.1f, 2.0f), uniform(0.1f, 1.0f), 1.0f),
                                   chance(0.3f))
                         : MakeSphere("sphere", at, uniform(0.05f, 1.0f), chance(0.3f));
        object.SetLayer(static_cast<int>(random() % 8));
        if (chance(0.3f)) {
            object.GetTransform().SetParent(&carriers[random() % carriers.size()]->GetTransform());
        }
        objects.push_back(&object);
    };
    for (int i = 0; i < 60; ++i) {
        make();
    }

    RayIndex index;
    const float lengths[] = {0.0f, 0.25f, 1.0f, 2.5f, 9.0f, Physics::kUnlimited};
    for (int round = 0; round < 60; ++round) {
        for (engine::SceneObject* object : objects) {
            engine::Transform& transform = object->GetTransform();
            auto* collider = object->GetComponent<Collider>();
            if (chance(0.2f)) {
                transform.SetPosition(transform.Position() + point(0.6f));
            }
            if (chance(0.1f)) {
                transform.SetEulerAngles(point(180.0f));
            }
            if (chance(0.05f)) {
                transform.SetLocalScale(Vec3(uniform(0.3f, 2.0f)));
            }
            if (chance(0.1f)) {
                if (auto* box = object->GetComponent<engine::BoxCollider>()) {
                    box->SetSize(point(3.0f));
                    box->SetCenter(point(0.3f));
                } else if (auto* sphere = object->GetComponent<engine::SphereCollider>()) {
                    sphere->SetRadius(uniform(0.05f, 2.0f));
                }
            }
            if (chance(0.05f)) {
                object->SetLayer(static_cast<int>(random() % 8));
            }
            if (chance(0.05f)) {
                collider->SetTrigger(!collider->IsTrigger());
            }
            if (chance(0.04f)) {
                collider->SetEnabled(!collider->Enabled());
            }
        }
        for (engine::SceneObject* carrier : carriers) {
            if (chance(0.5f)) {
                carrier->GetTransform().SetPosition(point(3.0f));
            }
        }
        if (round % 5 == 4) {
            // Destroyed at the end of the frame; the new ones may take their places in memory.
            for (int i = 0; i < 6; ++i) {
                const std::size_t doomed = random() % objects.size();
                engine::Destroy(*objects[doomed]);
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(doomed));
            }
            engine.Step(kFrame);
            for (int i = 0; i < 6; ++i) {
                make();
            }
        }

        std::vector<Collider*> colliders;  // the counting ones, in creation order
        for (engine::SceneObject* object : objects) {
            auto* collider = object->GetComponent<Collider>();
            if (collider->IsActiveAndEnabled()) {
                colliders.push_back(collider);
            }
        }
        for (int ray = 0; ray < 40; ++ray) {
            // From anywhere, from inside a shape, at a shape from near it, along an axis or any
            // way at all.
            Vec3 origin = point(6.0f);
            Vec3 direction = point(1.0f);
            if (chance(0.6f) && !colliders.empty()) {
                const Vec3 target =
                    colliders[random() % colliders.size()]->ComputeWorldShape().Center();
                origin = chance(0.3f) ? target : target + point(2.5f);
                direction = target - origin + point(0.3f);
            }
            if (chance(0.3f)) {
                direction = Vec3(0.0f);
                direction[static_cast<int>(random() % 3)] = chance(0.5f) ? 1.0f : -2.0f;
            }
            const float length = lengths[random() % std::size(lengths)];
            // Every layer, some, or one: a collider a mask leaves out may have moved since its
            // box was measured, and must be measured again once a ray counts it.
            const auto pick = random() % 3;
            const std::uint32_t mask = pick == 0   ? Physics::kAllLayers
                                       : pick == 1 ? static_cast<std::uint32_t>(random()) & 0xFFu
                                                   : 1u << (random() % 8);
            SCOPED_TRACE(testing::Message() << "round " << round << ", ray " << ray);

            RaycastHit every;
            const bool foundEvery =
                RayIndex::CastEvery(colliders, origin, direction, length, mask, every);
            RaycastHit fast;
            const bool foundFast = index.Cast(colliders, origin, direction, length, mask, fast);
            ExpectSameHit(foundFast, fast, foundEvery, every);
            RaycastHit service;
            const bool foundService = Physics::Raycast(origin, direction, length, mask, service);
            ExpectSameHit(foundService, service, foundEvery, every);
        }
    }
}

}  // namespace
