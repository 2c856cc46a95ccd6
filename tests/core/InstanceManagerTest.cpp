/*
 * Checks what InstanceManager's Instance() answers for a component type derived from it: null with
 * no component present, then the first active one, which keeps being returned until its
 * destruction takes effect at the end of a frame. After that, or after a scene reload, the next
 * call finds another.
 */
#include <gtest/gtest.h>

#include "core/InstanceManager.h"
#include "platform/Engine.h"

namespace {

class Register : public InstanceManager<Register> {};

TEST(InstanceManagerTest, FindsLazilyAndFollowsDestruction) {
    engine::Engine engine;
    EXPECT_EQ(Register::Instance(), nullptr);

    Register& first = engine.CreateObject("First").AddComponent<Register>();
    Register& second = engine.CreateObject("Second").AddComponent<Register>();
    EXPECT_EQ(Register::Instance(), &first);
    EXPECT_EQ(Register::Instance(), &first);

    engine.Destroy(first.Object());
    EXPECT_EQ(Register::Instance(), &first) << "destruction is deferred to the end of the frame";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Register::Instance(), &second);
}

TEST(InstanceManagerTest, SkipsInactiveObjectsAndFindsTheNewSceneAfterALoad) {
    engine::Engine engine;
    engine.SetBuildList(
        {{"Scene", [] { engine::CreateObject("Manager").AddComponent<Register>(); }}});
    engine.LoadSceneNow(0);
    Register* old = Register::Instance();
    ASSERT_NE(old, nullptr);

    engine.ReloadScene();
    engine.Step(1.0f / 60.0f);
    Register* fresh = Register::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Object().Name(), "Manager");
    EXPECT_EQ(engine.FindObjectsOfType<Register>().size(), 1u);

    // This inactive Register is added before the live one is destroyed, so it is the one candidate
    // left after the step.
    engine.CreateObject("Sleeping").AddComponent<Register>().Object().SetActive(false);
    engine.Destroy(fresh->Object());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Register::Instance(), nullptr) << "the search skips inactive objects";
}

}  // namespace
