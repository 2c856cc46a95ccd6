#include <algorithm>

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
        {Ease::Flash, 0.15f, 0.7063f},
        {Ease::Flash, 0.25f, 1.0f},  // the flash reaches the end
        {Ease::Flash, 0.5f, 0.95f},  // the flicker that follows
        {Ease::Flash, 0.75f, 0.975f},
        {static_cast<Ease>(42), 0.3f, 0.3f},  // an unknown curve eases linearly
    };
    for (const MidPoint& p : points) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(p.ease) << " at " << p.t);
        EXPECT_NEAR(EaseAt(p.ease, p.t), p.expected, 1e-3f);
    }
}

// A move eased with Flash arrives, then only flickers: once at the end it never goes back more
// than a tenth of the way, never past it, and the flicker is there to see.
TEST(EaseTest, FlashReachesTheEndAtAQuarterAndThenOnlyFlickers) {
    constexpr int kSamples = 20000;
    float previous = 0.0f;
    float reachedAt = -1.0f;
    float lowest = 1.0f;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const float value = EaseAt(Ease::Flash, t);
        ASSERT_LE(value, 1.0f) << "at " << t;
        if (reachedAt < 0.0f) {
            ASSERT_GE(value, previous) << "the rise never pauses, at " << t;
            if (value >= 1.0f - 1e-6f) {
                reachedAt = t;
            }
        } else {
            ASSERT_GE(value, 0.9f) << "back more than a tenth of the way at " << t;
            lowest = std::min(lowest, value);
        }
        previous = value;
    }
    EXPECT_NEAR(reachedAt, 0.25f, 0.01f);
    EXPECT_LT(lowest, 0.95f) << "no flicker to see";
}

TEST(EaseTest, InOutBackOvershootsOnBothSides) {
    EXPECT_LT(EaseAt(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(EaseAt(Ease::InOutBack, 0.9f), 1.0f);
}

}  // namespace
