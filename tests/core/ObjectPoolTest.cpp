/*
 * Exercises ObjectPool through its static calls. SpawnObjects hands out an object waiting in the
 * bucket of the template's name or makes a new one, and ReturnObjectToPool deactivates an object
 * and queues it in the bucket that its own name leads to. The bucket list is static and outlives
 * each test's engine, so the fixture empties it before and after every test. Log messages are
 * collected in a vector, which lets a test tell a refused return from an accepted one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using engine::Quat;
using engine::Vec3;

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObjectPool::ObjectPools.clear();
        // The level is ignored, so a message of any level lands in warnings and makes a check for
        // an empty list fail.
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { warnings.emplace_back(text); });
        engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    }
    void TearDown() override {
        // The sink captures this fixture. Members die in reverse order, warnings before engine, so
        // a message logged while the engine shuts down would otherwise be written to a dead
        // vector.
        engine::Log::SetSink({});
        ObjectPool::ObjectPools.clear();
    }

    engine::Engine engine;
    engine::Template crate{"Crate", nullptr};
    engine::Template barrel{"Barrel", nullptr};
    std::vector<std::string> warnings;
};

TEST_F(ObjectPoolTest, FirstSpawnsMakeOneBucketAndNewObjects) {
    engine::SceneObject* a =
        ObjectPool::SpawnObjects(crate, Vec3(1, 2, 3), engine::kIdentityRotation);
    engine::SceneObject* b = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    ASSERT_EQ(ObjectPool::ObjectPools.size(), 1u);
    EXPECT_EQ(ObjectPool::ObjectPools[0].LookupString, "Crate");
    // A bucket lists just the objects waiting for reuse. Both crates are in play, so the bucket
    // exists but is empty.
    EXPECT_TRUE(ObjectPool::ObjectPools[0].InactiveObjects.empty());
    EXPECT_EQ(a->Name(), "Crate(Clone)");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(ObjectPoolTest, ReturnedObjectsAreReusedFirstInFirstOut) {
    engine::SceneObject* a = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    engine::SceneObject* b = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    // The order of the two returns sets the order of reuse: a goes in first and must come out
    // first.
    ObjectPool::ReturnObjectToPool(*a);
    ObjectPool::ReturnObjectToPool(*b);
    EXPECT_FALSE(a->ActiveSelf());

    const Quat turned = engine::EulerToQuat(Vec3(0, 90, 0));
    EXPECT_EQ(ObjectPool::SpawnObjects(crate, Vec3(5, 0, 0), turned), a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), Vec3(5, 0, 0));
    // The dot product of two unit quaternions is 1 for equal rotations. Had the old identity
    // rotation been kept, a quarter turn would give cos 45°, about 0.707.
    EXPECT_NEAR(glm::dot(a->GetTransform().Rotation(), turned), 1.0f, 1e-5f);
    EXPECT_EQ(ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation), b);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ObjectPoolTest, TemplatesOfTheSameNameShareABucket) {
    // A separate Template object with an equal name: the bucket is matched by the name text, not
    // by the template's address.
    engine::Template otherCrate{"Crate", nullptr};
    engine::SceneObject* a = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    ObjectPool::ReturnObjectToPool(*a);
    EXPECT_EQ(ObjectPool::SpawnObjects(otherCrate, Vec3(0), engine::kIdentityRotation), a);
    EXPECT_EQ(ObjectPool::ObjectPools.size(), 1u);
}

TEST_F(ObjectPoolTest, ReturningAnUnknownObjectWarnsAndLeavesItActive) {
    // Each name fails differently although a "Crate" bucket exists: the first has the "(Clone)"
    // ending but no bucket, the second equals the bucket's name but lacks the ending, and the
    // third is shorter than the ending itself.
    const std::vector<std::string> names = {"Stranger(Clone)", "Crate", ""};
    ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    for (const std::string& name : names) {
        warnings.clear();
        engine::SceneObject& stranger = engine.CreateObject(name);
        ObjectPool::ReturnObjectToPool(stranger);
        EXPECT_TRUE(stranger.ActiveSelf()) << name;
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_EQ(warnings[0], "There is something wrong about pool! " + name);
    }
}

TEST_F(ObjectPoolTest, HoldersGroupNewObjectsByPoolType) {
    engine::SceneObject* plain =
        ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation, PoolType::None);
    engine::SceneObject* grouped = ObjectPool::SpawnObjects(
        crate, Vec3(1, 1, 1), engine::kIdentityRotation, PoolType::Gameobject);
    engine::SceneObject* effect = ObjectPool::SpawnObjects(
        barrel, Vec3(0), engine::kIdentityRotation, PoolType::ParticleSystem);

    EXPECT_EQ(plain->GetTransform().Parent(), nullptr);
    ASSERT_NE(grouped->GetTransform().Parent(), nullptr);
    EXPECT_EQ(grouped->GetTransform().Parent()->Object().Name(), "Gameobjects");
    // The position asked for is a world position, so being placed under a holder must not shift
    // it.
    EXPECT_EQ(grouped->GetTransform().Position(), Vec3(1, 1, 1));
    ASSERT_NE(effect->GetTransform().Parent(), nullptr);
    EXPECT_EQ(effect->GetTransform().Parent()->Object().Name(), "Particle Effects");
    EXPECT_EQ(effect->GetTransform().Parent()->Parent()->Object().Name(), "Pooled Objects");

    // Reuse never moves an object to another holder.
    ObjectPool::ReturnObjectToPool(*plain);
    EXPECT_EQ(
        ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation, PoolType::Gameobject),
        plain);
    EXPECT_EQ(plain->GetTransform().Parent(), nullptr);
}

TEST_F(ObjectPoolTest, ParentFormMakesChildrenAndReusesInPlace) {
    engine::SceneObject& shelf = engine.CreateObject("Shelf");
    shelf.GetTransform().SetPosition(Vec3(10, 0, 0));
    engine::SceneObject* a = ObjectPool::SpawnObjects(crate, shelf.GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), &shelf.GetTransform());
    // Detaching and moving the object first makes reuse visible: the parent form must leave it at
    // x = 3 without a parent, where a new object would become a child of the shelf.
    a->GetTransform().SetParent(nullptr);
    a->GetTransform().SetPosition(Vec3(3, 0, 0));
    ObjectPool::ReturnObjectToPool(*a);
    EXPECT_EQ(ObjectPool::SpawnObjects(crate, shelf.GetTransform()), a);
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(3, 0, 0));
}

TEST_F(ObjectPoolTest, DestroyedWaitingObjectsAreNeverHandedOut) {
    engine::SceneObject* a = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    engine::SceneObject* b = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    ObjectPool::ReturnObjectToPool(*a);
    ObjectPool::ReturnObjectToPool(*b);
    engine.Destroy(*a);
    // Destruction waits for the end of the frame, so this step is what leaves a dead entry at the
    // head of the queue.
    engine.Step(1.0f / 60.0f);
    // The dead first entry is dropped and the living one behind it reused.
    EXPECT_EQ(ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation), b);
    // The bucket is empty again, a having been dropped and b handed out, so this call has to make
    // a new object.
    engine::SceneObject* c = ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->Name(), "Crate(Clone)");
}

TEST_F(ObjectPoolTest, HoldersBelongToTheScene) {
    engine.SetBuildList(
        {{"Pooled", [] { engine::CreateObject("Pool").AddComponent<ObjectPool>(); }},
         {"Bare", [] {}}});
    // The bare scene has no ObjectPool component and so no holders. Spawning must still work
    // there, with the object left at the root whatever pool type is asked for.
    engine.LoadSceneNow(1);
    engine::SceneObject* loose =
        ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation, PoolType::Gameobject);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    engine.LoadSceneNow(0);
    // The loose crate was never returned, so nothing waits in the bucket and a new object is made,
    // which is what gets a holder.
    engine::SceneObject* grouped =
        ObjectPool::SpawnObjects(crate, Vec3(0), engine::kIdentityRotation, PoolType::Gameobject);
    ASSERT_NE(grouped->GetTransform().Parent(), nullptr);
    EXPECT_EQ(grouped->GetTransform().Parent()->Object().Name(), "Gameobjects");
}

}  // namespace
