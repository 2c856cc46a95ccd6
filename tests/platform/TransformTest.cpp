/*
 * Checks a transform hierarchy through its public calls: world values derived through parents,
 * reparenting, change versions, and conversion between Euler angles and quaternions. A fixture
 * owns an engine and two unparented transforms, which the tests link, move and read back. Most
 * expectations are worked out by hand and compared with a tolerance. The long random test instead
 * compares kept world values bit for bit with a recursion that starts from local values alone, so
 * a stale value cannot hide behind rounding.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/Transform.h"

namespace {

using engine::EulerToQuat;
using engine::Mat4;
using engine::Quat;
using engine::QuatToEuler;
using engine::Transform;
using engine::Vec3;

// The tolerance is absolute and applies to each component separately. A NaN component compares
// false, so it fails here.
testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
    // The dot product of unit quaternions is the cosine of half the angle between them. The limit
    // of 1 - 1e-5 therefore lets through a difference of about half a degree.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (dot > 1.0f - 1e-5f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "rotations differ, |dot| = " << dot;
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name) { return engine.CreateObject(name).GetTransform(); }

    // Must stay above the two references: members are initialised in declaration order, and Make
    // already uses the engine.
    engine::Engine engine;
    Transform& parent = Make("Parent");
    Transform& child = Make("Child");
};

TEST_F(TransformTest, WorldValuesComeThroughARotatedScaledParent) {
    parent.SetLocalPosition(Vec3(1, 2, 3));
    parent.SetLocalEulerAngles(Vec3(0, 90, 0));
    parent.SetLocalScale(Vec3(2, 3, 4));
    // With false the child's local values are left alone, so the world values below follow from
    // the locals set here and nothing else.
    child.SetParent(&parent, false);
    child.SetLocalPosition(Vec3(1, 1, 1));
    child.SetLocalEulerAngles(Vec3(0, 0, 90));
    child.SetLocalScale(Vec3(0.5f));

    // Scaled to (2, 3, 4), turned 90 degrees about y to (4, 3, -2), moved by (1, 2, 3).
    EXPECT_TRUE(Near(child.Position(), Vec3(5, 5, 1)));
    // The parent's turn stands on the left because it is applied last; swapping the factors gives
    // another rotation.
    EXPECT_TRUE(
        SameRotation(child.Rotation(), EulerToQuat(Vec3(0, 90, 0)) * EulerToQuat(Vec3(0, 0, 90))));
    // Component by component, (2, 3, 4) * 0.5. The child's own quarter turn does not swap the
    // parent's x and y factors.
    EXPECT_TRUE(Near(child.LossyScale(), Vec3(1, 1.5f, 2)));
    EXPECT_TRUE(Near(child.Right(), Vec3(0, 1, 0))) << "x turned onto y, then about y";
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), Vec3(1, 1, 1)));

    // World setters land on the same place through the parent.
    child.SetPosition(Vec3(-2, 0, 7));
    EXPECT_TRUE(Near(child.Position(), Vec3(-2, 0, 7)));
    // The stored local position undoes the parent in reverse: (-2, 0, 7) less (1, 2, 3) is (-3,
    // -2, 4), turned back it is (-4, -2, -3), and divided by the scale (-2, -2/3, -3/4).
    EXPECT_TRUE(Near(parent.TransformPoint(child.LocalPosition()), Vec3(-2, 0, 7)));
    const Quat turned = EulerToQuat(Vec3(10, 20, 30));
    child.SetRotation(turned);
    EXPECT_TRUE(SameRotation(child.Rotation(), turned));
    EXPECT_TRUE(SameRotation(parent.Rotation() * child.LocalRotation(), turned));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementByDefault) {
    parent.SetPositionAndRotation(Vec3(1, 2, 3), EulerToQuat(Vec3(0, 90, 45)));
    // To keep a world scale of 1 under this parent the child needs a local scale of 0.5, and it
    // must return to 1 on leaving.
    parent.SetLocalScale(Vec3(2));
    Transform& other = Make("Other");
    other.SetPositionAndRotation(Vec3(-4, 0, 1), EulerToQuat(Vec3(30, 0, 0)));

    const Vec3 position(3, -1, 2);
    const Quat rotation = EulerToQuat(Vec3(10, 20, 30));
    child.SetPositionAndRotation(position, rotation);
    // Each move starts from the previous parent, so detaching is covered as well as attaching. The
    // cast gives the list a single element type.
    for (Transform* next : {&parent, &other, static_cast<Transform*>(nullptr)}) {
        child.SetParent(next);
        EXPECT_EQ(child.Parent(), next);
        EXPECT_TRUE(Near(child.Position(), position));
        EXPECT_TRUE(SameRotation(child.Rotation(), rotation));
        EXPECT_TRUE(Near(child.LossyScale(), Vec3(1)));
    }
    EXPECT_TRUE(Near(child.LocalPosition(), position)) << "without a parent, local is world";
    // Moving on must also take the child out of the old parent's list.
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(other.ChildCount(), 0);
}

TEST_F(TransformTest, SetParentWithoutKeepingWorldKeepsTheLocalValues) {
    parent.SetPositionAndRotation(Vec3(0, 10, 0), EulerToQuat(Vec3(0, 180, 0)));
    child.SetLocalPosition(Vec3(1, 0, 0));
    child.SetLocalEulerAngles(Vec3(0, 30, 0));
    child.SetParent(&parent, false);
    // Compared exactly, since a local value that is kept needs no arithmetic.
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_TRUE(SameRotation(child.LocalRotation(), EulerToQuat(Vec3(0, 30, 0))));
    // The half turn takes (1, 0, 0) to (-1, 0, 0), then the parent's height of 10 is added. The
    // yaws add up to 180 + 30 = 210.
    EXPECT_TRUE(Near(child.Position(), Vec3(-1, 10, 0)));
    EXPECT_TRUE(Near(child.EulerAngles(), Vec3(0, 210, 0), 1e-3f));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform& second = Make("Second");
    child.SetParent(&parent);
    second.SetParent(&parent);
    // Stops the test here on a wrong count, because the indexed reads below need both children.
    ASSERT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.GetChild(1), &second);
    EXPECT_EQ(parent.Find("Second"), &second);

    parent.SetParent(&child);  // would make a loop
    // A refused call leaves the old parent in place, here none. This also covers a transform given
    // itself as parent.
    EXPECT_EQ(parent.Parent(), nullptr);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(&second.Root(), &parent);
}

// A reader keeping many transforms may skip its look at each one while the last version drawn
// stays put: every change, and every new transform, must draw one; reads must not.
TEST_F(TransformTest, TheLastWorldVersionMovesWithEveryChangeAndOnlyThen) {
    child.SetParent(&parent);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    // The cases run in order on the same objects and build on each other: the new parent case, for
    // example, needs the child to be still attached.
    const Case cases[] = {
        {"reads", [&] { (void)child.Position(), (void)child.WorldToLocalMatrix(); }, false},
        {"the same local values written again",
         [&] {
             child.SetLocalPosition(child.LocalPosition());
             child.SetLocalScale(child.LocalScale());
             // Passes through the parent's inverse rotation. Neither transform has been turned
             // yet, so the result is exactly the stored value; with other rotations rounding could
             // count as a change.
             child.SetRotation(child.Rotation());
         },
         false},
        {"the parent's position", [&] { parent.SetPosition(Vec3(1, 2, 3)); }, true},
        {"the child's rotation", [&] { child.SetRotation(EulerToQuat(Vec3(0, 90, 0))); }, true},
        {"the child's local scale", [&] { child.SetLocalScale(Vec3(2)); }, true},
        {"a new parent", [&] { child.SetParent(nullptr); }, true},
        {"a new transform", [&] { Make("New"); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = Transform::LastWorldVersion();
        const std::uint64_t childBefore = child.WorldVersion();
        c.act();
        (void)child.Position();  // settles what the change left stale, drawing nothing
        // Tests both directions: a change that draws no version fails, and so does a read or
        // repeated write that draws one.
        EXPECT_EQ(Transform::LastWorldVersion() != before, c.changes) << c.what;
        // A reader that skips on the last version relies on no transform carrying a newer one.
        EXPECT_GE(Transform::LastWorldVersion(), child.WorldVersion()) << c.what;
        if (!c.changes) {
            EXPECT_EQ(child.WorldVersion(), childBefore) << c.what;
        }
    }
}

template <typename T>
testing::AssertionResult SameBits(const T& actual, const T& expected) {
    // Stricter than ==: 0 and -0 differ, while identical NaNs match. It suits types made only of
    // floats, with no padding bytes to compare.
    if (std::memcmp(&actual, &expected, sizeof(T)) == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "not the same bits";
}

// The world values worked out afresh through every parent, with the operations the kept values
// are made with.
struct Fresh {
    // Rotation and scale are carried separately because a turned child under an unevenly scaled
    // parent gives a sheared matrix, from which they cannot be read back.
    Mat4 world;
    Quat rotation;
    Vec3 scale;
};

// Climbs to the root by recursion and reads only local values and parents, never a kept world
// value. Matching to the bit depends on the same operations in the same order, so even an
// algebraically equal rewrite can break the comparison.
Fresh WorkOut(const Transform& t) {
    const glm::mat3 rotation = glm::mat3_cast(t.LocalRotation());
    Mat4 local(1.0f);
    for (int c = 0; c < 3; ++c) {
        // Scaling column c by component c is rotation times scale, so the scale acts first, along
        // the local axes.
        local[c] = glm::vec4(rotation[c] * t.LocalScale()[c], 0.0f);
    }
    local[3] = glm::vec4(t.LocalPosition(), 1.0f);
    // A root returns its local values directly; multiplying by an identity could turn a -0 into 0
    // and change the bits.
    if (t.Parent() == nullptr) {
        return {local, t.LocalRotation(), t.LocalScale()};
    }
    const Fresh parent = WorkOut(*t.Parent());
    return {parent.world * local, parent.rotation * t.LocalRotation(),
            parent.scale * t.LocalScale()};
}

// Kept world values, kept inverses and skipped writes against a fresh working-out, through
// moves, turns, scalings and new parents in a random order, with reads in between.
TEST_F(TransformTest, KeptValuesMatchAFreshWorkingOutToTheBit) {
    std::vector<Transform*> all = {&parent, &child};
    for (int i = 0; i < 6; ++i) {
        all.push_back(&Make("More"));
    }
    // The fixed seed makes a failing step repeatable with the same toolchain.
    std::mt19937 random(13);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    std::uniform_real_distribution<float> factor(0.25f, 3.0f);
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    const auto anyRotation = [&] {
        // Coordinates from -5 to 5 times 72 give angles from -360 to 360 degrees.
        return EulerToQuat(Vec3(coordinate(random), coordinate(random), coordinate(random)) *
                           72.0f);
    };
    const auto check = [&](const Transform& t) {
        const Fresh fresh = WorkOut(t);
        EXPECT_TRUE(SameBits(t.LocalToWorldMatrix(), fresh.world));
        EXPECT_TRUE(SameBits(t.Position(), Vec3(fresh.world[3])));
        EXPECT_TRUE(SameBits(t.Rotation(), fresh.rotation));
        EXPECT_TRUE(SameBits(t.LossyScale(), fresh.scale));
        EXPECT_TRUE(SameBits(t.WorldToLocalMatrix(), glm::inverse(fresh.world)));
    };
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        Transform& t = *all[pick(random)];
        const std::uint64_t version = t.WorldVersion();
        switch (random() % 5) {
            case 0: {
                const Vec3 position(coordinate(random), coordinate(random), coordinate(random));
                t.SetPosition(position);
                // Can be worked out after the write, because the parent's world matrix does not
                // depend on this transform.
                const Vec3 expected = t.Parent() == nullptr
                                          ? position
                                          : Vec3(glm::inverse(WorkOut(*t.Parent()).world) *
                                                 glm::vec4(position, 1.0f));
                EXPECT_TRUE(SameBits(t.LocalPosition(), expected));
                break;
            }
            case 1: {
                const Quat rotation = anyRotation();
                t.SetRotation(rotation);
                // The result is normalised for a root too, so the stored rotation may differ in
                // its last bits from the one passed in.
                const Quat expected = glm::normalize(
                    t.Parent() == nullptr ? rotation
                                          : glm::inverse(WorkOut(*t.Parent()).rotation) * rotation);
                EXPECT_TRUE(SameBits(t.LocalRotation(), expected));
                break;
            }
            case 2:
                // Half the scales are uneven and mirror z. No factor is ever zero, which keeps
                // every matrix invertible for the inverse comparison.
                t.SetLocalScale(random() % 2 == 0
                                    ? Vec3(factor(random), factor(random), -factor(random))
                                    : Vec3(factor(random)));
                break;
            case 3: {
                // The pick may be the transform itself or one of its descendants; such a request
                // must be refused without upsetting the kept values.
                Transform* next = random() % 4 == 0 ? nullptr : all[pick(random)];
                t.SetParent(next, random() % 2 == 0);
                break;
            }
            default:
                // The values it has already: nothing may change, nothing may be marked.
                t.SetLocalPosition(t.LocalPosition());
                t.SetLocalScale(t.LocalScale());
                EXPECT_EQ(t.WorldVersion(), version);
                break;
        }
        // Checking only every third step lets several changes pile up before a read has to settle
        // them.
        if (step % 3 == 0) {
            check(*all[pick(random)]);
        }
        // Steps 99, 199 and so on check all eight, which catches a transform that missed a mark
        // and was not picked since.
        if (step % 100 == 99) {
            for (const Transform* each : all) {
                check(*each);
            }
        }
    }
}

// Degrees (x, y, z); R = Ry * Rx * Rz.
const Vec3 kAngles[] = {
    {0, 0, 0},     {30, 45, 60}, {-30, -45, -60}, {10, 200, 350},      {89, 10, 20},
    {-89, 300, 5}, {90, 30, 0},  {90, 30, 40},    {-90, 30, 40},       {270, 15, 0},
    {120, 30, 45}, {180, 0, 0},  {0, 720, -360},  {359.9f, 0.1f, 180},
};

TEST_F(TransformTest, EulerAnglesConvertBothWays) {
    for (const Vec3& degrees : kAngles) {
        SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
        const Quat rotation = EulerToQuat(degrees);
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        const Quat expected = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0)) *
                              glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
        EXPECT_TRUE(SameRotation(rotation, expected));

        // The angles themselves need not come back: (120, 30, 45) is the same rotation as (60,
        // 210, 225), and at a pitch of 90 or -90 yaw and roll share one axis. Only the range and
        // the rotation are checked.
        const Vec3 back = QuatToEuler(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << "axis " << axis;
            // The upper end is excluded, and rounding can reach it: a tiny negative angle plus 360
            // is exactly 360 in a float.
            EXPECT_LT(back[axis], 360.0f) << "axis " << axis;
        }
        EXPECT_TRUE(SameRotation(EulerToQuat(back), rotation))
            << "read back as " << back.x << ", " << back.y << ", " << back.z;

        child.SetEulerAngles(degrees);
        EXPECT_TRUE(SameRotation(child.Rotation(), rotation));
    }
}

TEST_F(TransformTest, SimpleEulerAnglesReadBackAsGiven) {
    // Every pitch lies strictly within 90 degrees of level (300 counts as -60), where each
    // rotation has a single set of angles in range.
    const Vec3 cases[] = {{30, 45, 60},   {10, 20, 30}, {0, 90, 0},  {45, 135, 225},
                          {300, 350, 10}, {0, 0, 180},  {60, 0, 270}};
    for (const Vec3& degrees : cases) {
        // Near does not wrap around, so a 0 read back as 359.9999 would fail.
        EXPECT_TRUE(Near(QuatToEuler(EulerToQuat(degrees)), degrees, 1e-3f));
    }
}

TEST_F(TransformTest, EulerOrderAppliesZThenXThenY) {
    // Roll 90 about z turns x onto y; pitch 0 leaves it; yaw 90 about y does not move y.
    const Quat rotation = EulerToQuat(Vec3(0, 90, 90));
    // With the yaw first, x would go to -z and the roll would leave it there, giving (0, 0, -1).
    EXPECT_TRUE(Near(rotation * Vec3(1, 0, 0), Vec3(0, 1, 0)));
    // Pitch 90 about x turns z onto -y, which the yaw leaves alone.
    EXPECT_TRUE(Near(EulerToQuat(Vec3(90, 90, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0)));
}

}  // namespace
