// Counts every heap allocation of this test program, to show that a steady physics step makes none.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec3;

class CountsStays : public engine::Behaviour {
public:
    int stays = 0;

protected:
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

TEST(PhysicsAllocation, ASteadyStepAllocatesNothing) {
    engine::Engine engine;
    MakeBox("floor", Vec3(0, -1, 0), Vec3(100, 1, 4));
    CountsStays* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        const float x = static_cast<float>(i) * 2.0f;
        MakeBox("piece", Vec3(x, 0, 0), Vec3(1, 0.2f, 1), true);
        engine::SceneObject& item = MakeSphere("item", Vec3(x, 0.3f + static_cast<float>(i), 0));
        item.AddComponent<engine::Body>().SetKinematic(i % 2 == 0);
        counter = &item.AddComponent<CountsStays>();
    }
    RunFrames(engine, 180);  // the falling items come to rest; working lists reach full size

    const long before = AllocationCount();
    RunFrames(engine, 60);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(counter->stays, 0);
}

}  // namespace
