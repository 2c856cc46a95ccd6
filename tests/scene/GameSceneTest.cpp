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
#include "scene/SceneLayout.h"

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

}  // namespace
