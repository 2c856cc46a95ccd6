/*
 * Runs the baggage, customer and particle factories against filled content catalogues and a live
 * ObjectPool. The baggage and customer calls choose a template by BaggageType, return a spawner
 * and hand the new object back through a reference argument. The particle call returns just the
 * spawner, so its test looks the effect up by name. A kind that cannot be spawned gives a null
 * spawner.
 */
#include <gtest/gtest.h>

#include "core/AIFactory.h"
#include "core/BaggageFactory.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/ParticleFactory.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "scene/ContentTemplates.h"
#include "support/TestSupport.h"

namespace {

using engine::Vec3;

class SpawnFactoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        templates.FillCatalogues(assets);
        engine::BuildScope build;
        // The manager keeps a pointer into assets. That member is declared before engine, so it is
        // destroyed after the engine and the objects using the pointer.
        engine::CreateObject("GameManager").AddComponent<GameManager>().data = &assets.gameData;
        engine::CreateObject("ObjectPool").AddComponent<ObjectPool>();
    }

    ScratchFolder folder;
    GameAssets assets;
    ContentTemplates templates;
    engine::Engine engine;
    const engine::Quat turned = engine::EulerToQuat(Vec3(0, 90, 0));
};

TEST_F(SpawnFactoriesTest, EachKindComesFromTheTemplateOfItsName) {
    struct Case {
        BaggageType kind;
        const char* item;
        const char* customer;
    };
    const Case cases[] = {{BaggageType::Burger, "Burger(Clone)", "AI_Burger(Clone)"},
                          {BaggageType::Donut, "Donut(Clone)", "AI_Donut(Clone)"},
                          {BaggageType::French, "French(Clone)", "AI_French(Clone)"},
                          {BaggageType::Taco, "Taco(Clone)", "AI_Taco(Clone)"}};
    for (const Case& c : cases) {
        engine::Ref<engine::SceneObject> item;
        auto spawner =
            BaggageFactoryStatic::BaggageFactory::SpawnBaggage(c.kind, Vec3(1, 2, 3), turned, item);
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name(), c.item);
        // The product is reachable in two ways, through the reference argument and through the
        // spawner, and both must name the same object.
        EXPECT_EQ(spawner->FactoryProduct(), item.Get());

        engine::Ref<engine::SceneObject> customer;
        ASSERT_NE(AIFactoryStatic::AIFactory::SpawnAI(c.kind, Vec3(0), turned, customer), nullptr);
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->Name(), c.customer);
    }
}

TEST_F(SpawnFactoriesTest, ASpawnedItemIsActiveWhereAskedWithoutParent) {
    engine::Ref<engine::SceneObject> first;
    engine::Ref<engine::SceneObject> second;
    BaggageFactoryStatic::BaggageFactory::SpawnBaggage(BaggageType::Sushi, Vec3(1, 2, 3), turned,
                                                       first);
    BaggageFactoryStatic::BaggageFactory::SpawnBaggage(BaggageType::Sushi, Vec3(1, 2, 3), turned,
                                                       second);
    ASSERT_NE(first, nullptr);
    // Neither item has gone back to the pool, so the same request made twice must give two
    // objects.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_EQ(first->GetTransform().Position(), Vec3(1, 2, 3));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(first->GetTransform().Rotation(), turned)), 1.0f, 1e-5f);
}

TEST_F(SpawnFactoriesTest, KindNoneSpawnsNothing) {
    // The reference starts out holding an object, which shows that a refused spawn clears it
    // instead of leaving the old value behind.
    engine::Ref<engine::SceneObject> product = engine.CreateObject("Stale");
    const std::size_t objects = engine.ObjectCount();
    EXPECT_EQ(BaggageFactoryStatic::BaggageFactory::SpawnBaggage(BaggageType::None, Vec3(0), turned,
                                                                 product),
              nullptr);
    EXPECT_EQ(product, nullptr);
    product = engine.CreateObject("Stale");
    EXPECT_EQ(AIFactoryStatic::AIFactory::SpawnAI(BaggageType::None, Vec3(0), turned, product),
              nullptr);
    EXPECT_EQ(product, nullptr);
    // The count was taken after the first "Stale" object, so the second one accounts for the
    // single extra. Anything made by either factory would push the number higher.
    EXPECT_EQ(engine.ObjectCount(), objects + 1);
}

TEST_F(SpawnFactoriesTest, TheMergeEffectAppearsAtTheRootWhateverParentIsGiven) {
    engine::SceneObject& holder = engine.CreateObject("Holder");
    // The offset exposes a use of the parent: (1, 0, 0) taken as a local position under this
    // holder would end up at (6, 5, 5).
    holder.GetTransform().SetPosition(Vec3(5, 5, 5));
    auto spawner = ParticleFactoryStatic::ParticleFactory::SpawnParticle(
        ParticleType::BaggageMerge, Vec3(1, 0, 0), &holder.GetTransform());
    ASSERT_NE(spawner, nullptr);
    engine::SceneObject* effect = engine.FindObject("BaggageMerge(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);

    EXPECT_EQ(ParticleFactoryStatic::ParticleFactory::SpawnParticle(static_cast<ParticleType>(7),
                                                                    Vec3(0), nullptr),
              nullptr);
}

}  // namespace
