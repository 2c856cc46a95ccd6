/*
 * Drives a simulated baggage scene frame by frame and checks where items end up: landing on a belt
 * piece, flying into the bar, and merging three of a kind for a customer. Each test builds the
 * scene, places or commits items, steps the engine, and then reads transforms and flags back. The
 * merge test also listens to OnBaggageReceiving through a recorder, because the order inside a
 * single frame cannot be seen from outside the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BaggageScene.h"
#include "customers/AIStateManager.h"
#include "level/BaggageRay.h"

namespace {

using LandingTest = BaggageScene;

TEST_F(LandingTest, LandsOnlyOnAFreePieceAndFromTheRampOnlyPastNineTenths) {
    struct Case {
        const char* name;
        bool onRamp;
        double rampFraction;
        bool pieceTaken;
        bool lands;
    };
    const std::vector<Case> cases = {
        // The bound is the single-precision 0.9, a hair below the double 0.9.
        {"ramp at 0.9f", true, static_cast<double>(0.9f), false, false},
        {"ramp at 0.9", true, 0.9, false, true},
        {"ramp past 0.9, piece taken", true, 0.95, true, false},
        {"put back, no follower", false, 0.0, false, true},
        {"put back, piece taken", false, 0.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build(5);
        engine::SceneObject& piece = MakePiece(engine::Vec3(0.0f));
        if (c.pieceTaken) {
            // A bare child with no Baggage on it is enough to make the piece count as taken.
            engine::CreateObject("Other").GetTransform().SetParent(&piece.GetTransform());
        }
        // Off the piece's centre and a little above it.
        Baggage& item = MakeItem(BaggageType::Cake, engine::Vec3(0.3f, 0.2f, 0.0f), c.onRamp);
        if (c.onRamp) {
            item.Object().GetComponent<engine::SplineFollower>()->SetPercent(c.rampFraction);
            // The ray and the list entry are set up by hand so that the checks below can see
            // landing remove both, along with the follower.
            item.Object().AddComponent<BaggageRay>();
            conveyor->allRampBaggage.emplace_back(&item.Object());
        }
        Run(0.1f);

        // The three flip together: a landed item moves with the band, is a child of the piece and
        // has a solid collider, while one that has not landed keeps its trigger.
        EXPECT_EQ(item.IsMoveBand(), c.lands);
        EXPECT_EQ(item.GetTransform().Parent() == &piece.GetTransform(), c.lands);
        EXPECT_EQ(item.GetCollider()->IsTrigger(), !c.lands);
        // A put-back item was never in the ramp list, so the list is empty even when it does not
        // land and these checks would fail for it.
        if (c.onRamp) {
            EXPECT_EQ(conveyor->allRampBaggage.empty(), c.lands);
            EXPECT_EQ(item.GetSplineFollower() == nullptr, c.lands);
            EXPECT_EQ(item.Object().GetComponent<BaggageRay>() == nullptr, c.lands);
        }
        if (c.lands) {
            // Pulled toward the piece's centre; the height stays.
            Run(2.0f);
            // The item started 0.3 off the centre, so at least half of that offset must be gone.
            EXPECT_LT(item.GetTransform().LocalPosition().x, 0.15f);
            EXPECT_NEAR(item.GetTransform().LocalPosition().y, 0.2f, 1e-5f);
        }
    }
}

using SlotFlightTest = BaggageScene;

// The flight into the bar arrives within a few frames and then stays there: it may shimmer on
// its place but never heads back over the belt.
TEST_F(SlotFlightTest, ACommittedItemArrivesAtItsPlaceAndNeverTurnsBack) {
    Build(5);
    Commit({BaggageType::Cake});
    const Baggage& item = *items.back();
    const engine::Vec3 place = slots->allSlot[0]->point->Position();
    // Measured before the first step, so the tolerances scale with the real flight: for a path of
    // 10, arrival means closer than 0.1 and later drift may reach 1.
    const float path = glm::distance(item.GetTransform().Position(), place);
    int arrivedFrame = -1;
    float farthestAfter = 0.0f;
    for (int frame = 1; frame <= 20; ++frame) {
        engine->Step(kFrame);
        const float away = glm::distance(item.GetTransform().Position(), place);
        if (arrivedFrame < 0 && away < 0.01f * path) {
            arrivedFrame = frame;
        } else if (arrivedFrame >= 0) {
            // Counts from the frame after arrival, so the approach itself does not add to the
            // drift.
            farthestAfter = std::max(farthestAfter, away);
        }
    }
    // Must stop the test here: an item that never arrives leaves -1, which would pass the upper
    // bound below.
    ASSERT_GE(arrivedFrame, 1);
    EXPECT_LE(arrivedFrame, 4);
    EXPECT_LE(farthestAfter, 0.1f * path);
    EXPECT_LT(glm::distance(item.GetTransform().Position(), place), 1e-4f);
}

// Keeps where the three items were when the customer was told it is served.
class ServedRecorder {
public:
    explicit ServedRecorder(std::vector<Baggage*> watched) : items(std::move(watched)) {
        // The handler is tied to this object's address, so the destructor has to remove the same
        // pair of object and method before the address goes stale.
        EventManager::AddHandler(GameEvent::OnBaggageReceiving, this, &ServedRecorder::OnServed);
    }
    ~ServedRecorder() {
        EventManager::RemoveHandler(GameEvent::OnBaggageReceiving, this, &ServedRecorder::OnServed);
    }
    ServedRecorder(const ServedRecorder&) = delete;
    ServedRecorder& operator=(const ServedRecorder&) = delete;

    // Keeps the positions of the latest call only, while the count shows whether there was more
    // than one. It reads through plain pointers, so the watched items must still exist when the
    // event comes.
    void OnServed() {
        ++calls;
        positions.clear();
        for (const Baggage* item : items) {
            positions.push_back(item->GetTransform().Position());
        }
    }

    std::vector<Baggage*> items;
    std::vector<engine::Vec3> positions;
    int calls = 0;
};

using MergeFlightTest = BaggageScene;

TEST_F(MergeFlightTest, ServesBeforeAnythingMovesThenConsumesTwoAndHandsOverTheMiddleOne) {
    Build(5);
    AIStateManager* customer = &MakeCustomer(BaggageType::Cake, engine::Vec3(-3.0f, 0.0f, 20.0f));
    const engine::Transform* hands = customer->baggageSlot.Get();
    // The customer has to be at the front place before the commits, otherwise nobody wants the
    // three cakes.
    Run(0.05f);
    ASSERT_EQ(fronts[0]->CurrentAI.Get(), customer);

    Commit({BaggageType::Cake, BaggageType::Cake, BaggageType::Cake});
    std::vector<Baggage*> three = items;
    // Taken while the items live: a handle made from a destroyed item's pointer reads freed memory.
    const std::vector<engine::Ref<Baggage>> handles(three.begin(), three.end());
    ServedRecorder served(three);
    std::vector<engine::Vec3> before;
    // Positions are retaken before each step, so when the loop ends they are those from just
    // before the serving frame. The limit of 60 frames keeps a missing event from hanging the
    // test.
    for (int frame = 0; frame < 60 && served.calls == 0; ++frame) {
        before.clear();
        for (const Baggage* item : three) {
            before.push_back(item->GetTransform().Position());
        }
        engine->Step(kFrame);
    }
    ASSERT_EQ(served.calls, 1);
    // Exact equality is intended: the event must fire before that frame moves any of the three.
    EXPECT_EQ(served.positions, before);
    EXPECT_TRUE(customer->isHaveBaggage);
    EXPECT_EQ(fronts[0]->AIType, BaggageType::None);
    EXPECT_TRUE(slots->allBaggage.empty());

    Run(0.25f);
    EXPECT_EQ(handles[0], nullptr);
    EXPECT_EQ(handles[2], nullptr);
    // Stops the test if the middle item is gone, since its plain pointer is followed below.
    ASSERT_NE(handles[1], nullptr);

    Run(0.6f);
    const engine::Transform& carried = three[1]->GetTransform();
    EXPECT_EQ(carried.Parent(), hands);
    // A local position near zero means the item has reached the origin of the customer's baggage
    // slot, not merely been parented to it.
    EXPECT_LT(glm::length(carried.LocalPosition()), 1e-4f);
    EXPECT_NEAR(carried.LocalEulerAngles().x, 40.0f, 0.01f);
    EXPECT_NEAR(carried.LocalScale().x, 0.6f, 1e-4f);
    EXPECT_TRUE(BarIsConsistent());
}

}  // namespace
