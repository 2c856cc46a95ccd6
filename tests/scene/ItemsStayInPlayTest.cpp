// Food never leaves play: in every frame of real play every item is on the ramp, on or above the
// belt and the table, lifted, in the bar, merging or consumed, and never below the table top.
// Played two ways: the bot with back-to-belt used again and again, and a finger that presses,
// drags and lets go at random, sliding off items as often as it taps them.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "SceneFixture.h"
#include "app/AutoplayBot.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "core/TagHolder.h"
#include "jokers/BaggageBackBand.h"
#include "platform/Random.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr float kTableTop = 0.0f;
// The ramp's last stretch eases down from two centimetres above resting height, and items landing
// from it keep their height on the belt; an item falling through the table is far below this.
constexpr float kTolerance = 0.02f;

class ItemsStayInPlayTest : public GameSceneFixture {
protected:
    // The items of the scene, live ones only.
    std::vector<Baggage*> Items() const {
        std::vector<Baggage*> items;
        for (const auto& object : engine.Objects()) {
            if (object->ActiveInHierarchy()) {
                if (auto* item = object->GetComponent<Baggage>()) {
                    items.push_back(item);
                }
            }
        }
        return items;
    }

    // Records the first frame where an item's lowest point is below the table top.
    void CheckNoneBelowTheTable(int frame) {
        for (Baggage* item : Items()) {
            const engine::Collider* collider = item->GetCollider();
            // The bar's places stand off the table: an item there, or merging from there, is the
            // bar's, not the table's.
            if (collider == nullptr || item->CurrentSlot || item->IsMerging()) {
                continue;
            }
            const float bottom = collider->ComputeWorldShape().BoundsMin().y;
            if (bottom < kTableTop - kTolerance && failure.empty()) {
                std::ostringstream what;
                what << "frame " << frame << ": " << item->Object().Name() << " at y "
                     << item->GetTransform().Position().y << ", lowest point " << bottom
                     << (item->GetTransform().Parent() != nullptr ? ", on a piece" : ", loose");
                failure = what.str();
            }
        }
    }

    // Whether the item rides a belt piece with its lowest point on the table top.
    static bool RestsOnItsPiece(const Baggage& item) {
        const engine::Transform* parent = item.GetTransform().Parent();
        if (parent == nullptr || !parent->Object().CompareTag(TagHolder::Conveyor_Tag)) {
            return false;
        }
        const float bottom = item.GetCollider()->ComputeWorldShape().BoundsMin().y;
        return std::abs(bottom - kTableTop) < kTolerance;
    }

    std::string failure;
};

BaggageBackBand* BackJoker() {
    for (const auto& object : engine::Engine::Current().Objects()) {
        if (auto* joker = object->GetComponent<BaggageBackBand>()) {
            return joker;
        }
    }
    return nullptr;
}

TEST_F(ItemsStayInPlayTest, BackToBeltUsedAgainAndAgainKeepsEveryItemOnTheTableAndInPlay) {
    assets->backJokerDataSO.SetJokerCount(50);
    assets->levelDataSO.Levels = {Level{
        10,
        {LevelStickmanProperty{BaggageType::Burger, 3}, LevelStickmanProperty{BaggageType::Cake, 3},
         LevelStickmanProperty{BaggageType::Pie, 3},
         LevelStickmanProperty{BaggageType::Steak, 3}}}};
    LevelEndListener ends;
    AutoplayBot bot;
    Load();
    BaggageBackBand* joker = BackJoker();
    ASSERT_NE(joker, nullptr);
    const engine::Vec2 jokerAt = joker->Object().GetComponent<engine::UIRect>()->ScreenPosition();

    // Every item in the bar when the joker was used, whether it was sent back (a belt full of
    // food keeps some in the bar) and whether it was then seen resting on its piece and committed
    // to the bar again. Held by handle: a consumed item's address can come back as a new item's.
    struct Returned {
        engine::Ref<Baggage> item;
        bool sentBack = false;
        bool rested = false;
        bool tappedAgain = false;
    };
    std::vector<Returned> returned;
    int uses = 0;
    int quiet = 0;
    for (int frame = 0; frame < 120 * 60 && bot.Result() == AutoplayBot::Outcome::Playing;
         ++frame) {
        SlotManager& bar = *SlotManager::Instance();
        // Past the fast first second, every two seconds while the bar holds something.
        if (frame > 90 && quiet <= 0 && !bar.allBaggage.empty()) {
            for (const auto& item : bar.allBaggage) {
                if (std::none_of(returned.begin(), returned.end(),
                                 [&item](const Returned& r) { return r.item == item; })) {
                    returned.push_back({item});
                }
            }
            engine::Pointer::Feed(true, jokerAt);
            engine::Pointer::Feed(false, jokerAt);
            ++uses;
            quiet = 120;
        }
        if (quiet > 110) {
            // The joker's press and release own the pointer for these frames.
            --quiet;
            engine.Step(kDt);
            continue;
        }
        --quiet;
        bot.Think();
        engine.Step(kDt);
        CheckNoneBelowTheTable(frame);
        for (Returned& r : returned) {
            const Baggage* item = r.item.Get();
            if (item == nullptr) {
                continue;
            }
            const engine::Transform* parent = item->GetTransform().Parent();
            r.sentBack = r.sentBack || (parent != nullptr &&
                                        parent->Object().CompareTag(TagHolder::Conveyor_Tag));
            if (!item->isHaveSlot && RestsOnItsPiece(*item)) {
                r.rested = true;
            } else if (item->isHaveSlot && r.rested) {
                r.tappedAgain = true;
            }
        }
    }
    const auto count = [&returned](bool Returned::*what) {
        return static_cast<std::size_t>(std::count_if(
            returned.begin(), returned.end(), [what](const Returned& r) { return r.*what; }));
    };
    EXPECT_EQ(failure, "");
    EXPECT_GE(uses, 5);
    EXPECT_EQ(bot.Result(), AutoplayBot::Outcome::Won) << "the belt kept bringing food";
    EXPECT_EQ(ends.losses, 0);
    for (const Returned& r : returned) {
        EXPECT_TRUE(r.rested || !r.sentBack) << "returned items rest on their pieces";
    }
    EXPECT_GE(count(&Returned::sentBack), returned.size() / 2);
    EXPECT_GE(count(&Returned::tappedAgain), count(&Returned::sentBack) / 2)
        << "returned items can be tapped into the bar again";
}

TEST_F(ItemsStayInPlayTest, RandomPressesDragsAndReleasesNeverDropAnItemThroughTheTable) {
    // More customers than a minute of random play can serve, so the level stays open.
    assets->levelDataSO.Levels = {Level{
        10,
        {LevelStickmanProperty{BaggageType::Burger, 6}, LevelStickmanProperty{BaggageType::Cake, 6},
         LevelStickmanProperty{BaggageType::Pie, 6}}}};
    Load();
    engine::RandomEngine finger(99);
    auto between = [&finger](float a, float b) {
        return a + (b - a) * static_cast<float>(finger.Unit());
    };
    const engine::Vec2 size = engine::Screen::Size();
    bool held = false;
    engine::Vec2 at(0.0f);
    int slideOffs = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Now and then a fresh press on some item, else a drag, a release or a move anywhere.
        const int roll = finger.Range(0, 10);
        if (!held && roll < 3) {
            const std::vector<Baggage*> items = Items();
            if (!items.empty()) {
                const Baggage& item = *items[static_cast<std::size_t>(
                    finger.Range(0, static_cast<int>(items.size())))];
                const engine::Vec3 p =
                    engine::Camera::Main()->WorldToScreenPoint(item.GetTransform().Position());
                at = {p.x, p.y};
                held = true;
            }
        } else if (held && roll < 5) {
            at += engine::Vec2(between(-60.0f, 60.0f), between(-60.0f, 60.0f));
        } else if (held && roll < 7) {
            held = false;
        } else if (!held && roll < 8) {
            at = {between(0.0f, size.x), between(0.0f, size.y)};
        }
        const bool wasLifted = RaySelectionManager::Instance()->currentBaggage != nullptr;
        engine::Pointer::Feed(held, at);
        engine.Step(kDt);
        if (wasLifted && held && RaySelectionManager::Instance()->currentBaggage == nullptr) {
            ++slideOffs;
        }
        CheckNoneBelowTheTable(frame);
        if (!SlotManager::Instance()->CanAddBaggage()) {
            // A full bar ignores the finger: empty it through a retry of the level.
            engine.ReloadScene();
        }
    }
    EXPECT_EQ(failure, "");
    EXPECT_GE(slideOffs, 30);
}

}  // namespace
