#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseAt;

constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InQuad,   Ease::OutQuad, Ease::InOutQuad,
                              Ease::InCubic,   Ease::OutCubic, Ease::InBack,  Ease::OutBack,
                              Ease::InOutBack, Ease::Flash};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseAt(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseAt(ease, 1.0f), 1.0f);
        // Times outside the tween are held at its ends.
        EXPECT_EQ(EaseAt(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseAt(ease, 1.5f), 1.0f);
    }
}

struct MidPoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesPassThroughTheirDocumentedMidValues) {
    const MidPoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.42f, -0.1f},  // backs off below the start
        {Ease::OutBack, 0.58f, 1.1f},  // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::Flash, 0.25f, 1.0f},  // first flash reaches the end
        {Ease::Flash, 0.5f, 0.5f},   // falls back halfway
        {Ease::Flash, 0.75f, 1.0f},  // second flash
        {Ease::Flash, 0.875f, 0.9375f},
        {static_cast<Ease>(42), 0.3f, 0.3f},  // an unknown curve eases linearly
    };
    for (const MidPoint& p : points) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(p.ease) << " at " << p.t);
        EXPECT_NEAR(EaseAt(p.ease, p.t), p.expected, 1e-3f);
    }
}

TEST(EaseTest, InOutBackOvershootsOnBothSides) {
    EXPECT_LT(EaseAt(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(EaseAt(Ease::InOutBack, 0.9f), 1.0f);
}

}  // namespace
