#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"

namespace {

using engine::SplineFollower;
using engine::SplinePath;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kPi = 3.14159265358979323846;

// A straight line of 100 units whose points are unevenly spaced: a follower that stepped the
// curve's parameter instead of its length would change speed at every point.
std::vector<Vec3> UnevenLine() {
    return {{0, 0, 0}, {7, 0, 0}, {20, 0, 0}, {45, 0, 0}, {100, 0, 0}};
}

std::vector<Vec3> Circle(float radius, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(2.0 * kPi * i / count);
        points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return points;
}

class SplineTest : public ::testing::Test {
protected:
    SplinePath& MakePath(std::vector<Vec3> points, bool closed) {
        SplinePath& path = engine::CreateObject("Path").AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        path.SetClosed(closed);
        return path;
    }
    SplineFollower& MakeFollower(SplinePath& path, float speed) {
        SplineFollower& follower = engine::CreateObject("Rider").AddComponent<SplineFollower>();
        follower.SetPath(&path);
        follower.SetFollowSpeed(speed);
        return follower;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
        }
    }
    static Vec3 At(const SplineFollower& follower) { return follower.GetTransform().Position(); }

    engine::Engine engine_;
};

TEST_F(SplineTest, LengthIsMeasuredInWorldUnits) {
    SplinePath& line = MakePath(UnevenLine(), false);
    EXPECT_NEAR(line.Length(), 100.0, 1e-3);

    // Centripetal Catmull-Rom through 16 points of a circle stays within a hair of the circle.
    SplinePath& circle = MakePath(Circle(5.0f, 16), true);
    EXPECT_NEAR(circle.Length(), 2.0 * kPi * 5.0, 0.01);
    circle.SetClosed(false);  // the closing arc goes; the straight-ended ends cut a little
    EXPECT_NEAR(circle.Length(), 2.0 * kPi * 5.0 * 15.0 / 16.0, 0.05);

    // Points are local to the path object: scaling it scales the curve and its length.
    line.GetTransform().SetLocalScale(Vec3(2.0f));
    SplineFollower& follower = MakeFollower(line, 0.0f);
    EXPECT_NEAR(follower.CalculateLength(), 200.0f, 2e-3f);

    SplinePath& single = MakePath({{1, 2, 3}}, false);
    EXPECT_EQ(single.Length(), 0.0);
    EXPECT_EQ(single.Evaluate(4.0).position, Vec3(1, 2, 3));
}

// Each frame the follower covers follow speed x the frame's game time, measured along the curve,
// at normal speed and at the twentyfold speed of a scene's first second.
TEST_F(SplineTest, SpeedIsUniformInGameTime) {
    for (const float scale : {1.0f, 20.0f}) {
        SCOPED_TRACE(scale);
        engine_.SetTimeScale(scale);
        const float speed = 1.5f;
        SplineFollower& line = MakeFollower(MakePath(UnevenLine(), false), speed);
        SplineFollower& circle = MakeFollower(MakePath(Circle(5.0f, 16), true), speed);
        Vec3 lastOnCircle = At(circle);
        for (int frame = 1; frame <= 60; ++frame) {
            engine_.Step(kFrame);
            const float stepped = speed * kFrame * scale;
            EXPECT_NEAR(At(line).x, stepped * static_cast<float>(frame), 2e-3f);
            EXPECT_NEAR(glm::length(At(circle) - lastOnCircle), stepped, stepped * 0.01f);
            lastOnCircle = At(circle);
        }
        EXPECT_NEAR(line.GetPercent(), speed * scale / 100.0, 1e-5);
        engine::Destroy(line.Object());
        engine::Destroy(circle.Object());
        engine_.SetTimeScale(0.0f);
        engine_.Step(kFrame);
    }
}

TEST_F(SplineTest, ClosedPathWrapsBothWays) {
    SplinePath& path = MakePath(Circle(5.0f, 16), true);
    const double length = path.Length();
    SplineFollower& forward = MakeFollower(path, 10.0f);
    SplineFollower& backward = MakeFollower(path, -10.0f);
    forward.SetPercent(0.9);
    backward.SetPercent(0.1);
    Run(60);  // 10 units: past the join either way
    const double moved = 10.0 / length;
    EXPECT_NEAR(forward.GetPercent(), 0.9 + moved - 1.0, 1e-4);
    EXPECT_NEAR(backward.GetPercent(), 0.1 - moved + 1.0, 1e-4);
    for (const SplineFollower* follower : {&forward, &backward}) {
        EXPECT_GE(follower->GetPercent(), 0.0);
        EXPECT_LT(follower->GetPercent(), 1.0);
        const Vec3 expected = path.Evaluate(follower->GetPercent() * length).position;
        EXPECT_NEAR(glm::length(At(*follower) - expected), 0.0f, 1e-4f);
    }
}

TEST_F(SplineTest, OpenPathStopsAtItsEndAndHolds) {
    struct Case {
        float speed;
        double start;
        double end;
        Vec3 endPoint;
    };
    for (const Case& c : {Case{30.0f, 0.5, 1.0, {100, 0, 0}}, Case{-30.0f, 0.5, 0.0, {0, 0, 0}}}) {
        SCOPED_TRACE(c.speed);
        SplineFollower& follower = MakeFollower(MakePath(UnevenLine(), false), c.speed);
        follower.SetPercent(c.start);
        Run(120);  // 60 units asked for, 50 available
        EXPECT_EQ(follower.GetPercent(), c.end);
        EXPECT_NEAR(glm::length(At(follower) - c.endPoint), 0.0f, 1e-4f);
        Run(30);
        EXPECT_EQ(follower.GetPercent(), c.end);
        EXPECT_NEAR(glm::length(At(follower) - c.endPoint), 0.0f, 1e-4f);
    }
}

// The time-stop joker halts belt pieces by speed 0; a disabled follower is off the path's hold.
TEST_F(SplineTest, SpeedZeroHoldsAndDisabledLetsGo) {
    SplinePath& path = MakePath(Circle(5.0f, 16), true);
    SplineFollower& held = MakeFollower(path, 0.0f);
    held.SetPercent(0.25);
    const Vec3 place = At(held);
    Run(2);
    held.GetTransform().SetPosition(Vec3(50, 0, 0));  // knocked off by something else
    Run(30);
    EXPECT_EQ(held.GetPercent(), 0.25);
    EXPECT_NEAR(glm::length(At(held) - place), 0.0f, 1e-5f);

    SplineFollower& off = MakeFollower(path, 5.0f);
    off.SetEnabled(false);
    off.GetTransform().SetPosition(Vec3(50, 0, 0));
    Run(30);
    EXPECT_EQ(off.GetPercent(), 0.0);
    EXPECT_EQ(At(off), Vec3(50, 0, 0));
}

TEST_F(SplineTest, SetDistancePlacesAtOnce) {
    SplineFollower& line = MakeFollower(MakePath(UnevenLine(), false), 0.0f);
    struct Case {
        float distance;
        float x;
        double percent;
    };
    for (const Case& c : {Case{33.0f, 33.0f, 0.33}, Case{-4.0f, 0.0f, 0.0},
                          Case{120.0f, 100.0f, 1.0}, Case{100.0f, 100.0f, 1.0}}) {
        SCOPED_TRACE(c.distance);
        line.SetDistance(c.distance);
        EXPECT_NEAR(line.GetPercent(), c.percent, 1e-6);
        EXPECT_NEAR(At(line).x, c.x, 2e-3f);
    }

    // The belt's layout: N pieces at L / (N / (i + 1)) sit at (i + 1) / N, the last one at the
    // start of the closed loop.
    SplinePath& belt = MakePath(Circle(5.0f, 16), true);
    const int count = 4;
    for (int i = 0; i < count; ++i) {
        SplineFollower& piece = MakeFollower(belt, 1.0f);
        const float length = piece.CalculateLength();
        piece.SetDistance(length / (static_cast<float>(count) / static_cast<float>(i + 1)));
        const double expected = i + 1 == count ? 0.0 : (i + 1.0) / count;
        EXPECT_NEAR(piece.GetPercent(), expected, 1e-6);
        EXPECT_NEAR(glm::length(At(piece) - belt.Evaluate(expected * belt.Length()).position), 0.0f,
                    1e-4f);
    }
}

TEST_F(SplineTest, FacesAlongThePathWithWorldUp) {
    // A ramp going down along +x, then a flat run.
    SplinePath& ramp = MakePath({{0, 4, 0}, {4, 2, 0}, {8, 0, 0}, {12, 0, 0}}, false);
    SplineFollower& rider = MakeFollower(ramp, 0.0f);
    for (const double percent : {0.1, 0.3, 0.9, 0.6}) {
        rider.SetPercent(percent);
        const engine::Transform& t = rider.GetTransform();
        const Vec3 tangent = ramp.Evaluate(percent * ramp.Length()).tangent;
        EXPECT_NEAR(glm::dot(t.Forward(), tangent), 1.0f, 1e-4f);
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f);  // no roll: up leans only along the slope
        EXPECT_GT(t.Up().y, 0.8f);
    }
    // An offset turns the model within that frame: here its up axis looks ahead. Set where the
    // rider already stands, so the very same tangent must still give the new rotation.
    rider.SetRotationOffset(engine::EulerToQuat({90, 0, 0}));
    rider.SetPercent(0.6);
    EXPECT_NEAR(glm::dot(rider.GetTransform().Up(), ramp.Evaluate(0.6 * ramp.Length()).tangent),
                1.0f, 1e-4f);
}

TEST_F(SplineTest, PathMovesWithItsObject) {
    SplinePath& path = MakePath(UnevenLine(), false);
    SplineFollower& rider = MakeFollower(path, 0.0f);
    rider.SetDistance(10.0f);
    path.GetTransform().SetPosition(Vec3(0, 0, 3));
    Run(1);
    EXPECT_NEAR(glm::length(At(rider) - Vec3(10, 0, 3)), 0.0f, 2e-3f);
}

// The quick answer for a distance within the first round must be the plain remainder's bits,
// and the edges of that round (a whole round, a hair either side, a negative zero) go the plain
// way.
TEST(SplineWrapTest, ADistanceWithinTheRoundIsItsOwnRemainder) {
    const double length = 31.4;
    const auto plain = [&](double distance) {
        const double left = std::fmod(distance, length);
        return left < 0.0 ? left + length : left;
    };
    const double below = std::nextafter(length, 0.0);
    for (const double distance :
         {0.0, -0.0, 1e-300, 12.5, below, length, std::nextafter(length, 99.0), -1e-12, -length,
          3.5 * length, -2.25 * length}) {
        SCOPED_TRACE(distance);
        const double wrapped = SplinePath::Wrapped(distance, length);
        EXPECT_EQ(std::signbit(wrapped), std::signbit(plain(distance)));
        EXPECT_EQ(wrapped, plain(distance));
    }
}

// A search that starts from the last place must land where a search from scratch does, however
// far the next distance lies: forwards, backwards, across the seam, onto a zero-length segment,
// up to and past the end of an open path.
TEST_F(SplineTest, SearchingFromTheLastPlaceFindsWhatAFreshSearchFinds) {
    std::vector<Vec3> points = Circle(10.0f, 12);
    points.insert(points.begin() + 3, points[3]);  // a segment of length 0
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        SplinePath& path = MakePath(points, closed);
        const double length = path.Length();
        const double distances[] = {0.0,          0.01,           0.02,           length * 0.25,
                                    length * 0.2, length - 1e-9,  length + 0.01,  -0.5,
                                    length * 0.5, length * 0.5,   length * 0.999, length - 1e-9,
                                    length,       length * 0.999, 3.0 * length};
        std::size_t hint = 0;
        for (const double distance : distances) {
            SCOPED_TRACE(distance);
            const SplinePath::Sample hinted = path.Evaluate(distance, hint);
            const SplinePath::Sample fresh = path.Evaluate(distance);
            EXPECT_EQ(hinted.position, fresh.position);
            EXPECT_EQ(hinted.tangent, fresh.tangent);
            EXPECT_EQ(path.TangentAt(distance, hint), fresh.tangent);
        }
        // Where the zero-length segment lies, stepping along it with the hint as a follower does.
        for (int i = 0; i <= 2000; ++i) {
            const double distance = length * i / 2000.0;
            const SplinePath::Sample hinted = path.Evaluate(distance, hint);
            ASSERT_EQ(hinted.position, path.Evaluate(distance).position) << distance;
        }
    }
}

// Tangents asked for again at the same distances are the kept ones only while the curve stays:
// after each change below the answers must be the new curve's, the same bits as a fresh look.
TEST_F(SplineTest, TangentsAskedAgainFollowEveryChangeOfTheCurve) {
    SplinePath& path = MakePath(Circle(10.0f, 8), false);
    const double distances[] = {0.0, 1.5, 7.25, 20.0, 1e9, -3.0};
    const auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        std::size_t hint = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (const double distance : distances) {
                ASSERT_EQ(path.TangentAt(distance, hint), path.Evaluate(distance).tangent)
                    << distance;
            }
        }
    };
    expectFresh("the first looks");
    path.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    expectFresh("turning the path's object");
    path.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    expectFresh("scaling it");
    path.SetClosed(true);
    expectFresh("closing the path");
    path.SetPoints(Circle(4.0f, 5));
    expectFresh("new points");
}

}  // namespace
