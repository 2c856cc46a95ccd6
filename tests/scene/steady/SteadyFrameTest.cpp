// Counts every heap allocation of this test program, to show that the game scene, once it has
// settled, plays its frames without one: the belt turning, the items riding it, the customers
// waiting, the physics steps and the periodic save of the five files (which finds nothing to
// write).
#include <gtest/gtest.h>

#include "scene/SceneFixture.h"
#include "support/AllocationCounter.h"

namespace {

class SteadyFrameTest : public GameSceneFixture {};

TEST_F(SteadyFrameTest, ASettledSceneAllocatesNothingInAFrame) {
    Load();
    Run(30.0f);  // the fast first second, the belt and the rows filled, every working list grown
    ASSERT_FALSE(ConveyorBelt::Instance()->allConveyor.empty());

    const long before = AllocationCount();
    Run(5.0f);  // 300 frames: about 50 periodic saves and 250 physics steps
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
