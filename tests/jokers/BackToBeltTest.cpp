// Back-to-belt joker: the bar's items fly in a staggered wave onto distinct free belt pieces and
// land there as ordinary belt items; an empty bar still spends a use; a crowded belt takes back
// only as many items as it has free pieces. The joker is tapped through the pointer entry.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/BaggageScene.h"
#include "data/JokerDataSO.h"
#include "jokers/BaggageBackBand.h"
#include "jokers/JokerBuyButton.h"
#include "platform/MathTypes.h"
#include "platform/Random.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace {

// Checks a joker use from both sides: what changes at the tap itself, and what each item does in
// the frames after it. Arrange builds the bar, the belt and the wired button, Fill puts items in
// the bar and remembers them in `returned`, and TapJoker feeds the pointer. A test must call them
// in that order, since Fill needs the slots from Arrange and the tap empties or shortens the list
// that Fill copies. The index in `returned` then decides which items are expected to leave and
// when each one flies.
const engine::Vec2 kJokerAt(270.0f, 100.0f);

class BackToBeltTest : public BaggageScene {
protected:
    // A bar of seven open places, `freePieces` empty belt pieces and `busyPieces` pieces that
    // already carry something, and the joker button with `stock` uses.
    void Arrange(int freePieces, int busyPieces, int stock) {
        // A fixed seed keeps the engine's random sequence the same from run to run.
        engine::Random::Seed(7);
        Build(7);
        joker.SetJokerCount(stock);
        // The scope stays open until Arrange returns, so the joker's data, labels and panel are
        // all assigned before it closes.
        engine::BuildScope build;
        for (int i = 0; i < freePieces + busyPieces; ++i) {
            engine::SceneObject& piece =
                MakePiece(engine::Vec3(1.5f * static_cast<float>(i) - 6.0f, 0.0f, 6.0f));
            // Free pieces come first in the belt list, so a piece's index tells whether it was
            // free: with 6 free and 2 busy, indexes 0 to 5 are free and 6 and 7 are not.
            if (i >= freePieces) {
                engine::CreateObject("Occupant").GetTransform().SetParent(&piece.GetTransform());
            }
            conveyor->allConveyor.push_back(&piece);
        }

        engine::SceneObject& button = engine::CreateObject("BackJoker");
        auto& rect = button.AddComponent<engine::UIRect>();
        rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect.SetSizeDelta(engine::Vec2(120.0f, 120.0f));
        rect.SetAnchoredPosition(kJokerAt);
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        back = &button.AddComponent<BaggageBackBand>();
        back->JokerDataSO = &joker;
        back->Corner_Count = &engine::CreateObject("Corner_Count").AddComponent<engine::Label>();
        back->Corner_Count_Add = &engine::CreateObject("Corner_Count_Add");

        panel = &engine::CreateObject("BuyPanel");
        engine::SceneObject& buy = engine::CreateObject("Buy");
        buy.GetTransform().SetParent(&panel->GetTransform());
        buy.AddComponent<engine::Button>();
        // The purchase button shares the joker's own data asset, so both work on the same stock.
        buy.AddComponent<JokerBuyButton>().JokerDataSO = &joker;
        panel->SetActive(false);
        back->buyJokerPanel = panel;
    }

    // Commits the items and lets them settle in their places.
    void Fill(const std::vector<BaggageType>& kinds) {
        Commit(kinds);
        Run(0.5f);
        // Copied before the use, because the use takes items out of `allBaggage`. The order must
        // be kept: the tests read an item's index as its place in the wave.
        returned.assign(slots->allBaggage.begin(), slots->allBaggage.end());
    }

    // Press and release are both fed before the first frame. The two frames run here are already
    // over when a test starts counting time.
    void TapJoker() {
        engine::Pointer::Feed(true, kJokerAt);
        engine::Pointer::Feed(false, kJokerAt);
        engine->Step(kFrame);
        engine->Step(kFrame);
    }

    std::vector<engine::SceneObject*> Pieces() const {
        std::vector<engine::SceneObject*> pieces;
        for (const engine::Ref<engine::SceneObject>& piece : conveyor->allConveyor) {
            pieces.push_back(piece.Get());
        }
        return pieces;
    }

    JokerDataSO joker;
    BaggageBackBand* back = nullptr;
    engine::SceneObject* panel = nullptr;
    std::vector<engine::Ref<Baggage>> returned;  // the bar's items before the use, in list order
};

// A quaternion and its negation describe the same turn, so the sign of the dot product is dropped.
// The limit of 0.9999 lets through a difference of about 1.6 degrees.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

TEST_F(BackToBeltTest, SendsEveryItemToItsOwnFreePieceInAStaggeredWave) {
    Arrange(6, 2, 1);
    Fill({BaggageType::Burger, BaggageType::Cake, BaggageType::Burger, BaggageType::Donut});
    ASSERT_EQ(returned.size(), 4u);
    // Flat boxes, so how high an item sits depends on how it is turned when it lands.
    for (const engine::Ref<Baggage>& item : returned) {
        item->Object().GetComponent<engine::BoxCollider>()->SetSize(engine::Vec3(1.0f, 0.4f, 2.0f));
    }
    // Taken before the tap so that an item's new parent can be looked up by its index on the belt.
    const std::vector<engine::SceneObject*> pieces = Pieces();

    TapJoker();
    // The bar is empty before anything has moved.
    EXPECT_TRUE(slots->allBaggage.empty());
    for (const Slot* slot : slots->allSlot) {
        EXPECT_EQ(slot->baggageType, BaggageType::None);
        EXPECT_FALSE(slot->Baggage);
    }
    std::set<const engine::Transform*> targets;
    std::vector<engine::Vec3> startLocal;
    for (const engine::Ref<Baggage>& item : returned) {
        EXPECT_FALSE(item->CurrentSlot);
        const engine::Transform* parent = item->GetTransform().Parent();
        ASSERT_NE(parent, nullptr);
        // A parent that is no belt piece gives the index 8, the list's size, so the check below
        // rejects it as well as the two busy pieces.
        const auto index =
            std::find(pieces.begin(), pieces.end(), &parent->Object()) - pieces.begin();
        EXPECT_LT(index, 6) << "sent to a piece that was not free";
        EXPECT_EQ(parent->ChildCount(), 1);
        // The set drops repeats, so its size matches the item count only if no two items share a
        // parent.
        targets.insert(parent);
        // Local to the piece, so that a movement of the piece itself does not count as the item
        // starting to move.
        startLocal.push_back(item->GetTransform().LocalPosition());
    }
    EXPECT_EQ(targets.size(), returned.size()) << "two items share a piece";
    EXPECT_EQ(joker.JokerCount(), 0);
    EXPECT_TRUE(back->Corner_Count_Add->ActiveSelf());

    // Record, frame by frame, when each item starts moving and when it lands.
    std::vector<float> started(returned.size(), -1.0f);
    // An item that never lands keeps -1 and fails the timing check at the end.
    std::vector<float> landed(returned.size(), -1.0f);
    for (int frame = 1; frame <= 60; ++frame) {
        engine->Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame;
        for (std::size_t i = 0; i < returned.size(); ++i) {
            Baggage& item = *returned[i];
            const engine::Transform& transform = item.GetTransform();
            if (started[i] < 0.0f && transform.LocalPosition() != startLocal[i]) {
                started[i] = t;
            }
            // `isHaveSlot` stays set during the flight, and its clearing marks the landing. Items
            // already landed are skipped too, so the checks below run once per item, on its
            // landing frame.
            if (landed[i] >= 0.0f || item.isHaveSlot) {
                continue;
            }
            landed[i] = t;
            // On the piece's centre, resting on the belt's surface (the piece's origin) as an
            // item landed from the ramp does.
            EXPECT_NEAR(transform.LocalPosition().x, 0.0f, 1e-4f) << "item " << i;
            EXPECT_NEAR(transform.LocalPosition().z, 0.0f, 1e-4f) << "item " << i;
            EXPECT_NEAR(item.GetCollider()->ComputeWorldShape().BoundsMin().y,
                        transform.Parent()->Position().y, 1e-4f)
                << "item " << i;
            EXPECT_TRUE(SameRotation(transform.LocalRotation(),
                                     engine::EulerToQuat(engine::Vec3(90.0f, 0.0f, 90.0f))))
                << "item " << i;
            EXPECT_FALSE(item.isSelect);
            EXPECT_FALSE(item.IsMoveBand());
            EXPECT_TRUE(item.GetCollider()->Enabled());
            EXPECT_FALSE(item.GetCollider()->IsTrigger());
            EXPECT_FALSE(item.GetBody()->IsKinematic());
        }
    }
    for (std::size_t i = 0; i < returned.size(); ++i) {
        // Item 3 should start at 0.3 s and land at 0.8 s. The tolerance of 2.5 frames covers the
        // frames already run in TapJoker and the rounding to whole frames.
        const float stagger = 0.1f * static_cast<float>(i);
        EXPECT_NEAR(started[i], stagger, 2.5f * kFrame) << "item " << i;
        EXPECT_NEAR(landed[i], stagger + 0.5f, 2.5f * kFrame) << "item " << i;
    }
}

// Fill is not called, so the bar is empty: stock goes from 2 to 1 and no piece gains a child.
TEST_F(BackToBeltTest, AnEmptyBarStillSpendsAUse) {
    Arrange(4, 0, 2);
    TapJoker();
    EXPECT_EQ(joker.JokerCount(), 1);
    EXPECT_EQ(back->Corner_Count->text, "1");
    for (const engine::SceneObject* piece : Pieces()) {
        EXPECT_EQ(piece->GetTransform().ChildCount(), 0);
    }
}

TEST_F(BackToBeltTest, StockZeroOpensTheBuyPanelAndLeavesTheBar) {
    Arrange(4, 0, 0);
    Fill({BaggageType::Sushi, BaggageType::Taco});
    TapJoker();
    EXPECT_TRUE(panel->ActiveSelf());
    // The open panel also holds tap selection.
    EXPECT_FALSE(selection->canSelect);
    EXPECT_EQ(CommitOrderKinds(),
              (std::vector<BaggageType>{BaggageType::Sushi, BaggageType::Taco}));
    EXPECT_TRUE(BarIsConsistent());
    for (const engine::SceneObject* piece : Pieces()) {
        EXPECT_EQ(piece->GetTransform().ChildCount(), 0);
    }
    EXPECT_EQ(joker.JokerCount(), 0);
}

TEST_F(BackToBeltTest, ACrowdedBeltTakesBackOnlyAsManyItemsAsItHasFreePieces) {
    struct Case {
        int freePieces;
        int busyPieces;
        std::vector<BaggageType> bar;
    };
    // In the first case Burger, Cake and Pie leave while Meat and Steak stay. In the second
    // nothing can leave, yet the use is still spent.
    const Case cases[] = {
        {3,
         2,
         {BaggageType::Burger, BaggageType::Cake, BaggageType::Pie, BaggageType::Meat,
          BaggageType::Steak}},
        {0, 3, {BaggageType::Burger, BaggageType::Cake}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freePieces) + " free pieces, " +
                     std::to_string(c.bar.size()) + " items");
        Fresh();
        Arrange(c.freePieces, c.busyPieces, 3);
        Fill(c.bar);

        TapJoker();
        EXPECT_EQ(joker.JokerCount(), 2);
        // Equals the free pieces only because no case has fewer bar items than free pieces;
        // otherwise the range for `stayed` would begin past the end.
        const std::size_t sent = static_cast<std::size_t>(c.freePieces);
        for (std::size_t i = 0; i < sent; ++i) {
            EXPECT_FALSE(returned[i]->CurrentSlot) << "item " << i;
            EXPECT_NE(returned[i]->GetTransform().Parent(), nullptr) << "item " << i;
        }
        // The first items of the list went back; the rest closed up from the first place.
        const std::vector<BaggageType> stayed(c.bar.begin() + static_cast<std::ptrdiff_t>(sent),
                                              c.bar.end());
        EXPECT_EQ(CommitOrderKinds(), stayed);
        EXPECT_TRUE(BarIsConsistent());
        std::vector<BaggageType> expectedBar = stayed;
        // Pads with None up to the seven places, so the first case expects Meat, Steak and five
        // empty ones.
        expectedBar.resize(slots->allSlot.size(), BaggageType::None);
        EXPECT_EQ(BarKinds(), expectedBar);
        for (const engine::SceneObject* piece : Pieces()) {
            // Busy pieces keep their single occupant and each free piece has received one item, so
            // no piece is left empty or doubled.
            EXPECT_EQ(piece->GetTransform().ChildCount(), 1);
        }

        // Long enough for the whole wave, whose last item lands about 0.7 s after the tap, so a
        // place wrongly given up by a remaining item would show.
        Run(1.0f);
        for (std::size_t i = sent; i < returned.size(); ++i) {
            EXPECT_TRUE(returned[i]->isHaveSlot) << "item " << i;
        }
    }
}

}  // namespace
