#include <gtest/gtest.h>

#include <vector>

#include "BaggageScene.h"
#include "platform/input/Haptics.h"

namespace {

// Items ride free belt pieces in front of the camera, above a solid floor that catches an item
// put back under physics.
class TapSelectionTest : public BaggageScene {
protected:
    Baggage& ItemOnBelt(engine::Vec3 position, BaggageType kind = BaggageType::Cake) {
        MakePiece(position);
        Baggage& item = MakeItem(kind, position);
        return item;
    }

    void Floor() {
        engine::BuildScope build;
        engine::SceneObject& floor = engine::CreateObject("Floor");
        floor.GetTransform().SetPosition(engine::Vec3(0.0f, -1.0f, 0.0f));
        floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(20.0f, 1.0f, 20.0f));
    }

    engine::Vec2 ScreenOf(const Baggage& item) const {
        const engine::Vec3 screen = camera->WorldToScreenPoint(item.GetTransform().Position());
        return engine::Vec2(screen.x, screen.y);
    }

    // Feeds the pointer and runs the frame that sees it.
    void Pointer(bool held, engine::Vec2 at) {
        engine::Pointer::Feed(held, at);
        engine->Step(kFrame);
    }

    static constexpr engine::Vec2 kEmpty{5.0f, 5.0f};  // a screen corner with nothing behind it
};

TEST_F(TapSelectionTest, PressLiftsAndReleaseCommitsWithOnePulse) {
    Build(5);
    Baggage& item = ItemOnBelt(engine::Vec3(0.0f));
    Run(0.05f);
    ASSERT_TRUE(item.IsMoveBand());
    const engine::Vec2 at = ScreenOf(item);

    Pointer(true, at);
    EXPECT_TRUE(item.isSelect);
    EXPECT_EQ(selection->currentBaggage.Get(), &item.GetTransform());
    EXPECT_EQ(item.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(item.GetTransform().Position().z, -1.0f, 1e-4f);  // a unit toward the viewer
    EXPECT_TRUE(item.GetCollider()->IsTrigger());
    Run(0.3f);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    const float turned = item.GetTransform().LocalEulerAngles().y;
    Run(1.25f);  // a quarter of the 5 s turn
    EXPECT_NEAR(item.GetTransform().LocalEulerAngles().y - turned, 90.0f, 2.0f);

    const int pulses = engine::Haptics::PulseCount();
    Pointer(false, at);
    EXPECT_EQ(engine::Haptics::PulseCount(), pulses + 1);
    EXPECT_TRUE(item.isSelect);
    EXPECT_TRUE(item.isHaveSlot);
    EXPECT_FALSE(item.GetCollider()->Enabled());
    EXPECT_EQ(selection->currentBaggage, nullptr);
    EXPECT_EQ(item.CurrentSlot.Get(), slots->allSlot[0]);
    Run(0.3f);
    const engine::Transform& rest = item.GetTransform();
    EXPECT_LT(glm::distance(rest.Position(), slots->allSlot[0]->point->Position()), 1e-4f);
    EXPECT_NEAR(rest.LocalScale().x, 0.9f, 1e-4f);
    EXPECT_LT(glm::distance(rest.EulerAngles(), engine::Vec3(0.0f, 90.0f, 0.0f)), 0.01f);

    // Committed: further calls change nothing.
    item.ISelect();
    item.INotSelected();
    EXPECT_TRUE(item.isHaveSlot);
    EXPECT_EQ(item.CurrentSlot.Get(), slots->allSlot[0]);
    EXPECT_EQ(selection->currentBaggage, nullptr);
}

TEST_F(TapSelectionTest, SlidingOntoAnotherItemSwapsAndSlidingOffPutsBack) {
    Build(5);
    Floor();
    Baggage& first = ItemOnBelt(engine::Vec3(-1.5f, 0.0f, 0.0f));
    Baggage& second = ItemOnBelt(engine::Vec3(1.5f, 0.0f, 0.0f));
    Run(0.05f);
    const engine::Vec3 secondHome = second.GetTransform().Position();

    Pointer(true, ScreenOf(first));
    ASSERT_TRUE(first.isSelect);
    Pointer(true, ScreenOf(second));  // put back in this frame, the other waits a frame
    EXPECT_FALSE(first.isSelect);
    EXPECT_FALSE(second.isSelect);
    EXPECT_EQ(selection->currentBaggage, nullptr);
    Pointer(true, ScreenOf(second));
    EXPECT_TRUE(second.isSelect);
    Run(0.3f);

    const int pulses = engine::Haptics::PulseCount();
    Pointer(true, kEmpty);  // off every item: put back before any release
    EXPECT_FALSE(second.isSelect);
    EXPECT_EQ(selection->currentBaggage, nullptr);
    Pointer(false, kEmpty);
    EXPECT_EQ(engine::Haptics::PulseCount(), pulses);
    Run(0.25f);
    const engine::Transform& back = second.GetTransform();
    EXPECT_NEAR(back.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_LT(glm::distance(back.Position(), secondHome), 1e-3f);
    const engine::Quat still = back.Rotation();
    Run(0.5f);
    EXPECT_LT(glm::length(back.Rotation() - still), 1e-5f);  // the spin is over
    EXPECT_TRUE(second.IsMoveBand());                        // on its piece again
    EXPECT_FALSE(second.isHaveSlot);
    EXPECT_TRUE(slots->allBaggage.empty());
}

TEST_F(TapSelectionTest, APressAgainWhileTheItemGoesBackLiftsItForGood) {
    Build(5);
    Floor();
    Baggage& item = ItemOnBelt(engine::Vec3(0.0f));
    Run(0.05f);
    const engine::Vec2 at = ScreenOf(item);
    Pointer(true, at);
    Pointer(true, kEmpty);  // slid off: on its way back for 0.2 s
    Pointer(true, at);
    Pointer(true, at);
    ASSERT_TRUE(item.isSelect);
    const float pressedAt = item.GetTransform().Position().z + 1.0f;
    Run(0.5f);
    // Still a unit toward the viewer from where the second press found it, not dragged back.
    EXPECT_NEAR(item.GetTransform().Position().z, pressedAt - 1.0f, 1e-3f);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.5f, 1e-4f);
}

TEST_F(TapSelectionTest, NothingIsTakenWhileTheBarIsFullSelectionIsOffOrTheItemIsOnTheRamp) {
    enum class Guard { FullBar, SelectionOff, OnRamp };
    for (Guard guard : {Guard::FullBar, Guard::SelectionOff, Guard::OnRamp}) {
        SCOPED_TRACE(static_cast<int>(guard));
        Fresh();
        Build(1);
        if (guard == Guard::FullBar) {
            Commit({BaggageType::Burger});
        }
        selection->canSelect = guard != Guard::SelectionOff;
        Baggage& item = guard == Guard::OnRamp
                            ? MakeItem(BaggageType::Cake, engine::Vec3(0.0f), true)
                            : ItemOnBelt(engine::Vec3(0.0f));
        Run(0.05f);
        const int pulses = engine::Haptics::PulseCount();

        Pointer(true, ScreenOf(item));
        EXPECT_FALSE(item.isSelect);
        EXPECT_EQ(selection->currentBaggage, nullptr);
        Pointer(false, ScreenOf(item));
        EXPECT_FALSE(item.isHaveSlot);
        EXPECT_EQ(engine::Haptics::PulseCount(), pulses);
    }
}

// A release over an item still on the ramp keeps the hold; the next frame over nothing ends it.
TEST_F(TapSelectionTest, ReleaseOverARampItemKeepsTheHold) {
    Build(5);
    Floor();
    Baggage& held = ItemOnBelt(engine::Vec3(-1.5f, 0.0f, 0.0f));
    Baggage& riding = MakeItem(BaggageType::Burger, engine::Vec3(1.5f, 0.0f, 0.0f), true);
    Run(0.05f);

    Pointer(true, ScreenOf(held));
    Pointer(true, ScreenOf(riding));
    EXPECT_TRUE(held.isSelect);
    Pointer(false, ScreenOf(riding));
    EXPECT_TRUE(held.isSelect);
    EXPECT_FALSE(held.isHaveSlot);
    EXPECT_EQ(selection->currentBaggage.Get(), &held.GetTransform());
    Pointer(false, kEmpty);
    EXPECT_FALSE(held.isSelect);
    EXPECT_EQ(selection->currentBaggage, nullptr);
}

}  // namespace
