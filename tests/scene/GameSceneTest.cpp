#include <algorithm>
#include <cmath>

#include "SceneFixture.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/TagHolder.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "level/ConveyorBelt.h"
#include "platform/input/Screen.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"
#include "scene/SceneLayout.h"
#include "scene/SceneProp.h"

namespace {

using GameSceneTest = GameSceneFixture;

TEST_F(GameSceneTest, TheSceneHoldsWhatTheGameRelisOnAndAllOfItIsInSight) {
    Load();
    ASSERT_NE(engine::Camera::Main(), nullptr);

    ConveyorBelt& belt = *ConveyorBelt::Instance();
    ASSERT_EQ(belt.allConveyor.size(), static_cast<std::size_t>(SceneLayout::kBeltPieceCount));
    const float length =
        belt.allConveyor.front()->GetComponent<engine::SplineFollower>()->CalculateLength();
    for (std::size_t i = 0; i < belt.allConveyor.size(); ++i) {
        engine::SceneObject& piece = *belt.allConveyor[i];
        EXPECT_TRUE(piece.CompareTag(TagHolder::Conveyor_Tag));
        auto* follower = piece.GetComponent<engine::SplineFollower>();
        EXPECT_FLOAT_EQ(follower->FollowSpeed(), 1.0f);
        EXPECT_TRUE(OnScreen(piece.GetTransform().Position())) << "piece " << i;
        // Evenly spread: neighbours a piece's spacing apart, never overlapping along the belt.
        const auto& next = *belt.allConveyor[(i + 1) % belt.allConveyor.size()];
        EXPECT_GT(glm::length(next.GetTransform().Position() - piece.GetTransform().Position()),
                  SceneLayout::kPieceBoxAlong + SceneLayout::kItemSize * 0.5f);
    }
    EXPECT_NEAR(length / SceneLayout::kBeltPieceCount, 1.0f, 0.05f);
    EXPECT_TRUE(OnScreen(SceneLayout::RampEnd()));
    EXPECT_TRUE(OnScreen(SceneLayout::RampPoints().front()));
    EXPECT_EQ(SceneLayout::RampPoints().front(),
              belt.GetTransform().Position() + engine::Vec3(0.0f, 0.0f, 5.0f));

    const auto& slots = SlotManager::Instance()->allSlot;
    ASSERT_EQ(slots.size(), 7u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->isLock, i >= 5) << "locked places: one block at the end";
        EXPECT_TRUE(OnScreen(slots[i]->point->Position())) << "slot " << i;
    }

    const auto& rows = AIManager::Instance()->allRow;
    ASSERT_EQ(rows.size(), 3u);
    for (AIRowControl* row : rows) {
        ASSERT_EQ(row->AIRowSlots.size(), 3u);
        for (AIRowSlot* place : row->AIRowSlots) {
            EXPECT_TRUE(OnScreen(place->GetTransform().Position()));
        }
    }
    // Left to right, so ties between rows go to the left one.
    EXPECT_LT(rows[0]->GetTransform().Position().x, rows[2]->GetTransform().Position().x);
    EXPECT_EQ(engine::Engine::Current().FindObjectsWithTag(TagHolder::AIExitPoint_Tag).size(), 2u);
    EXPECT_EQ(RaySelectionManager::Instance()->layerMask, SceneLayout::kItemMask);
}

TEST_F(GameSceneTest, LockedPlacesOpenFromTheirLevel) {
    struct Case {
        int level;
        int open;
    };
    engine.SetBuildList(GameBuildList(*assets));
    for (const Case c : {Case{1, 5}, Case{3, 6}, Case{6, 7}, Case{20, 7}}) {
        engine.LoadSceneNow(0);
        assets->gameData.levelCount = c.level;  // whatever the scratch save says
        engine.Step(kDt);
        const auto& slots = SlotManager::Instance()->allSlot;
        const auto open =
            std::count_if(slots.begin(), slots.end(), [](const Slot* s) { return !s->isLock; });
        EXPECT_EQ(open, c.open) << "level " << c.level;
    }
}

TEST_F(GameSceneTest, ItemsComeDownTheRampOntoFreePiecesAndAPutBackItemRidesAgain) {
    Load();
    Run(1.5f);  // the first real second runs twenty times fast: the belt fills
    ConveyorBelt& belt = *ConveyorBelt::Instance();
    EXPECT_LE(belt.allRampBaggage.size(), 3u);
    int riding = 0;
    for (const auto& piece : belt.allConveyor) {
        EXPECT_LE(piece->GetTransform().ChildCount(), 1);
        if (piece->GetTransform().ChildCount() == 1) {
            auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->IsMoveBand());
            EXPECT_EQ(item->GetSplineFollower(), nullptr) << "the ramp follower goes on landing";
            ++riding;
        }
    }
    EXPECT_GE(riding, 9);

    // Press on an item, slide off to the empty corner of the screen: it is put back under
    // physics, comes to rest on the table and a free piece picks it up again.
    Baggage* item = ItemOnBeltInSight();
    ASSERT_NE(item, nullptr);
    const engine::Vec3 screen =
        engine::Camera::Main()->WorldToScreenPoint(item->GetTransform().Position());
    engine::Pointer::Feed(true, {screen.x, screen.y});
    Run(2 * kDt);
    ASSERT_TRUE(item->isSelect);
    engine::Pointer::Feed(true, {5.0f, 5.0f});
    Run(2 * kDt);
    EXPECT_FALSE(item->isSelect);
    engine::Pointer::Feed(false, {5.0f, 5.0f});
    Run(3.0f);
    EXPECT_TRUE(item->IsMoveBand());
    ASSERT_NE(item->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(item->GetTransform().Parent()->Object().CompareTag(TagHolder::Conveyor_Tag));
    EXPECT_NEAR(item->GetTransform().Position().y, SceneLayout::kItemRestHeight, 0.01f)
        << "resting on the table top, not fallen through it";
}

// The props' motion as the scene sets it: the sign bobs straight up and down, the coin and the
// fan turn at their speeds, the arrows pulse — all on game time: nothing moves while the game is
// paused, and at half the time scale the coin turns half as fast.
TEST_F(GameSceneTest, ThePropsMoveOnGameTimeAndStandStillWhileThePlayIsPaused) {
    Load();
    Run(1.5f);  // past the fast first second: game time runs at one to one from here
    engine::Transform* sign = nullptr;
    engine::Transform* coin = nullptr;
    engine::Transform* fan = nullptr;
    std::vector<engine::Transform*> arrows;
    for (const auto& owned : engine.Objects()) {
        if (const auto* prop = owned->GetComponent<SceneProp>()) {
            engine::Transform& t = owned->GetTransform();
            EXPECT_TRUE(OnScreen(t.Position())) << owned->Name();
            switch (prop->kind) {
                case PropKind::KitchenSign:
                    sign = &t;
                    break;
                case PropKind::CounterCoin:
                    coin = &t;
                    break;
                case PropKind::ExitArrow:
                    arrows.push_back(&t);
                    break;
                case PropKind::CeilingFan:
                    fan = &t;
                    break;
            }
        }
    }
    ASSERT_TRUE(sign != nullptr && coin != nullptr && fan != nullptr);
    ASSERT_EQ(arrows.size(), 2u);
    // Turning about the vertical: the heading of the object's right-hand axis.
    const auto heading = [](const engine::Transform& t) {
        const engine::Vec3 right = t.Rotation() * engine::Vec3(1, 0, 0);
        return std::atan2(-right.z, right.x) * 180.0f / 3.14159265f;
    };
    const auto turned = [](float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); };

    const engine::Vec3 base = SceneLayout::KitchenSignPosition();
    float lowest = 1e9f;
    float highest = -1e9f;
    float arrowSmallest = 1e9f;
    float arrowLargest = -1e9f;
    for (int step = 0; step < 40; ++step) {
        const float coinBefore = heading(*coin);
        const float fanBefore = heading(*fan);
        Run(0.05f);
        // 0.05 s of a five-second turn and of a 1.2-second one.
        EXPECT_NEAR(turned(coinBefore, heading(*coin)), 360.0f * 0.05f / 5.0f, 0.5f);
        EXPECT_NEAR(turned(fanBefore, heading(*fan)), 360.0f * 0.05f / 1.2f, 0.5f);
        const engine::Vec3 at = sign->Position();
        EXPECT_NEAR(at.x, base.x, 1e-4f);
        EXPECT_NEAR(at.z, base.z, 1e-4f);
        EXPECT_NEAR(glm::length(sign->Rotation() * engine::Vec3(0, 1, 0) - engine::Vec3(0, 1, 0)),
                    0.0f, 1e-4f)
            << "the sign hangs upright";
        lowest = std::min(lowest, at.y - base.y);
        highest = std::max(highest, at.y - base.y);
        for (const engine::Transform* arrow : arrows) {
            arrowSmallest = std::min(arrowSmallest, arrow->LocalScale().x);
            arrowLargest = std::max(arrowLargest, arrow->LocalScale().x);
        }
    }
    // Over two seconds the sign moves within its travel of twice 0.12 above where it hangs, and
    // the arrows pulse between their size and 1.3 times it.
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_LE(highest, 0.24f + 1e-4f);
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_GE(arrowSmallest, 1.0f - 1e-4f);
    EXPECT_LE(arrowLargest, 1.3f + 1e-4f);
    EXPECT_GT(arrowLargest - arrowSmallest, 0.2f);

    engine.SetPaused(true);
    const engine::Vec3 signAt = sign->Position();
    const float coinAt = heading(*coin);
    const float arrowAt = arrows[0]->LocalScale().x;
    Run(1.0f);
    EXPECT_EQ(sign->Position(), signAt);
    EXPECT_EQ(heading(*coin), coinAt);
    EXPECT_EQ(arrows[0]->LocalScale().x, arrowAt);

    // At half speed the coin turns half as far in the same real time.
    engine.SetPaused(false);
    engine.SetTimeScale(0.5f);
    Run(0.5f);
    EXPECT_NEAR(turned(coinAt, heading(*coin)), 360.0f * 0.25f / 5.0f, 0.5f);
}

// Down the whole ramp, the food never sinks below its resting height: the chute's foot meets the
// belt without a dip, and the ride ends at resting height, level.
TEST(RampPathTest, NeverGoesBelowRestingHeightAndEndsLevelAtRest) {
    engine::SplinePath ramp;
    ramp.SetPoints(SceneLayout::RampPoints());
    const double length = ramp.Length();
    float lowest = 1e9f;
    for (int i = 0; i <= 4000; ++i) {
        lowest = std::min(lowest, ramp.Evaluate(length * i / 4000.0).position.y);
    }
    EXPECT_GE(lowest, SceneLayout::kItemRestHeight - 1e-4f);
    const engine::SplinePath::Sample end = ramp.Evaluate(length);
    EXPECT_NEAR(end.position.y, SceneLayout::kItemRestHeight, 1e-4f);
    EXPECT_NEAR(end.tangent.y, 0.0f, 0.01f);
}

}  // namespace
