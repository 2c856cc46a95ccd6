#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"

namespace {

using engine::NavAgent;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class NavAgentTest : public ::testing::Test {
protected:
    NavAgent& MakeAgent(const Vec3& at, float speed, float acceleration) {
        engine::SceneObject& walker = engine::CreateObject("Walker");
        walker.GetTransform().SetPosition(at);
        NavAgent& agent = walker.AddComponent<NavAgent>();
        agent.SetSpeed(speed);
        agent.SetAcceleration(acceleration);
        return agent;
    }
    // Steps until the customer's arrival test passes; returns the frames taken, or -1.
    int RunUntilArrived(const NavAgent& agent, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine_.Step(kFrame);
            if (agent.RemainingDistance() < 0.1f && !agent.PathPending()) {
                return frame;
            }
        }
        return -1;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
        }
    }
    static Vec3 At(const NavAgent& agent) { return agent.GetTransform().Position(); }
    static float Yaw(const NavAgent& agent) {
        const Vec3 f = agent.GetTransform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    engine::Engine engine_;
};

// A walk speeds up by the acceleration, never passes the top speed, keeps to the straight line
// and its own height, and ends where the stopping distance says, never nearer.
TEST_F(NavAgentTest, WalksStraightAndStopsAtItsStoppingDistance) {
    for (const float stopping : {0.0f, 0.05f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = MakeAgent({0, 1, 0}, 4.0f, 6.0f);
        agent.SetStoppingDistance(stopping);
        agent.SetDestination({6, 3, 8});  // 10 away on the floor; its height is not walked to
        EXPECT_TRUE(agent.PathPending());
        EXPECT_FLOAT_EQ(agent.RemainingDistance(), 10.0f);

        engine_.Step(kFrame);
        EXPECT_FALSE(agent.PathPending());
        EXPECT_FLOAT_EQ(agent.CurrentSpeed(), 6.0f * kFrame);

        float last = agent.RemainingDistance();
        float fastest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            engine_.Step(kFrame);
            const Vec3 at = At(agent);
            EXPECT_FLOAT_EQ(at.y, 1.0f);
            EXPECT_NEAR(at.x * 8.0f - at.z * 6.0f, 0.0f, 1e-3f);  // on the line to (6, 8)
            EXPECT_LE(agent.RemainingDistance(), last + 1e-6f);
            EXPECT_GE(agent.RemainingDistance(), stopping - 1e-5f);
            last = agent.RemainingDistance();
            fastest = std::max(fastest, agent.CurrentSpeed());
        }
        EXPECT_FLOAT_EQ(fastest, 4.0f);
        EXPECT_NEAR(agent.RemainingDistance(), stopping, 1e-5f);
        EXPECT_EQ(agent.CurrentSpeed(), 0.0f);
        EXPECT_TRUE(agent.HasPath());
        engine::Destroy(agent.Object());
    }
}

// What a customer's move state waits for: below 0.1 with nothing pending, in the frame after
// the walk has been planned, and only once it stands at its place.
TEST_F(NavAgentTest, ArrivalReadsBelowATenthWithNothingPending) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 3.5f, 8.0f);
    agent.SetDestination({0, 0, 0.05f});  // already within 0.1, but pending until planned
    EXPECT_TRUE(agent.RemainingDistance() < 0.1f && agent.PathPending());
    EXPECT_EQ(RunUntilArrived(agent, 1), 1);

    agent.SetDestination({-7, 0, 0});
    const int frames = RunUntilArrived(agent, 600);
    ASSERT_GT(frames, 60 * 2);  // 7 units at 3.5 per second take over two seconds
    EXPECT_NEAR(glm::length(At(agent) - Vec3(-7, 0, 0)), 0.0f, 0.1f);
}

TEST_F(NavAgentTest, TurnsAtItsAngularSpeed) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 1.0f, 100.0f);
    agent.SetAngularSpeed(90.0f);
    agent.GetTransform().SetRotation(engine::EulerToQuat({10, 0, 0}));  // facing +z, tilted
    agent.SetDestination({100, 0, 0});                                  // to its right
    Run(30);
    EXPECT_NEAR(Yaw(agent), 45.0f, 0.01f);
    EXPECT_NEAR(agent.GetTransform().Up().y, 1.0f, 1e-5f);
    Run(60);
    EXPECT_NEAR(Yaw(agent), 90.0f, 0.01f);
    EXPECT_NEAR(At(agent).z, 0.0f, 1e-5f);  // it walked the line while turning

    // A heading of -170 degrees is 100 degrees away through 180, 260 the other way.
    const float heading = glm::radians(-170.0f);
    agent.SetDestination(At(agent) + 100.0f * Vec3(std::sin(heading), 0, std::cos(heading)));
    Run(30);
    EXPECT_NEAR(Yaw(agent), 135.0f, 0.01f);
}

TEST_F(NavAgentTest, WalksOnGameTime) {
    struct Case {
        float scale;
        float expected;  // after 30 frames at 2 units per second
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{4.0f, 4.0f}}) {
        SCOPED_TRACE(c.scale);
        engine_.SetTimeScale(c.scale);
        NavAgent& agent = MakeAgent({0, 0, 0}, 2.0f, 1e6f);
        agent.SetDestination({50, 0, 0});
        Run(30);
        EXPECT_NEAR(At(agent).x, c.expected, 1e-3f);
        engine::Destroy(agent.Object());
        Run(1);
    }
}

// The shuffle switches an agent off, places its object at another place and switches it on
// again: it must stay there, not walk back to where it was going.
TEST_F(NavAgentTest, SwitchedOffItHoldsStillAndDropsItsWalk) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 2.0f, 8.0f);
    agent.SetDestination({10, 0, 0});
    Run(60);
    agent.SetEnabled(false);
    const Vec3 stopped = At(agent);
    Run(30);
    EXPECT_EQ(At(agent), stopped);

    agent.GetTransform().SetPosition({0, 0, 5});
    agent.SetEnabled(true);
    Run(30);
    EXPECT_EQ(At(agent), Vec3(0, 0, 5));
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(RunUntilArrived(agent, 1), 1);

    // A destination given while off is walked once it is on; so is one given after a warp.
    agent.SetEnabled(false);
    agent.SetDestination({3, 0, 5});
    Run(10);
    EXPECT_EQ(At(agent), Vec3(0, 0, 5));
    agent.SetEnabled(true);
    Run(300);
    EXPECT_EQ(At(agent), Vec3(3, 0, 5));

    agent.SetDestination({-10, 0, 5});
    Run(20);
    agent.Warp({2, 0, 2});
    Run(20);
    EXPECT_EQ(At(agent), Vec3(2, 0, 2));
    EXPECT_FALSE(agent.HasPath());
}

// Each frame's turn is the one worked out afresh from that frame's rotation and way, whether
// the agent keeps its line (the same way frame after frame), is turned by someone else, or is
// sent elsewhere.
TEST_F(NavAgentTest, EachTurnIsWorkedOutFromThatFramesRotationAndWay) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 2.0f, 30.0f);
    engine::Transform& scratch = engine::CreateObject("Scratch").GetTransform();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-6.0f, 6.0f);
    int turns = 0;
    for (int frame = 0; frame < 900; ++frame) {
        const Vec3 from = At(agent);
        switch (random() % 40) {
            case 0:  // along z from where it stands: the same way every frame
                agent.SetDestination({from.x, 0, from.z + spread(random)});
                break;
            case 1:
                agent.SetDestination({spread(random), 0, spread(random)});
                break;
            case 2:
                agent.GetTransform().SetRotation(engine::EulerToQuat({0, spread(random) * 30, 0}));
                break;
            case 3:
                agent.SetAngularSpeed(random() % 2 == 0 ? 720.0f : 60.0f);
                break;
            default:
                break;
        }
        const engine::Quat before = agent.GetTransform().Rotation();
        const Vec3 toward{agent.Destination().x - from.x, 0, agent.Destination().z - from.z};
        const float distance = glm::length(toward);
        engine_.Step(kFrame);
        if (!agent.HasPath() || !(distance > 0.0f)) {
            continue;
        }
        const Vec3 way = toward / distance;
        const Vec3 forward = before * Vec3(0, 0, 1);
        const float current = std::atan2(forward.x, forward.z);
        const float most = glm::radians(agent.AngularSpeed()) * kFrame;
        const float turn =
            std::clamp(std::remainder(std::atan2(way.x, way.z) - current, 2.0f * glm::pi<float>()),
                       -most, most);
        scratch.SetRotation(glm::angleAxis(current + turn, Vec3(0, 1, 0)));
        ASSERT_EQ(agent.GetTransform().Rotation(), scratch.Rotation()) << "frame " << frame;
        ++turns;
    }
    EXPECT_GT(turns, 400);
}

}  // namespace
