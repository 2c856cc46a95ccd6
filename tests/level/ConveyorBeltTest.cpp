/*
 * Checks how the belt takes food items in, from the level's two lists over the ramp, and how the
 * ray on an item sets its ramp speed. Build wires a small scene by hand and must come before
 * FillLists and StartScene, which use what it creates. Some tests then call SpawnBaggage
 * themselves without stepping the engine; the others call StartScene and let the level's timer and
 * the rays work frame by frame. A spawn is seen from two sides: an entry leaves one of the level
 * manager's lists and an object joins allRampBaggage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/TagHolder.h"
#include "data/GameAssets.h"
#include "level/BaggageRay.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"
#include "support/TestSupport.h"

namespace {

using engine::Vec3;
using Kinds = std::vector<BaggageType>;

constexpr float kFrame = 1.0f / 60.0f;

// The count must not be negative: the cast would turn it into a huge size.
Kinds Repeat(BaggageType kind, int count) {
    return Kinds(static_cast<std::size_t>(count), kind);
}

// A small belt scene: a game manager, a level manager whose lists the tests fill by hand, and a
// belt of `pieces` pieces authored by RegenerateConveyor, far from the ramp so that ramp items
// never see them.
class ConveyorBeltTest : public ::testing::Test {
protected:
    // The fixed seed makes the random draws repeat from run to run, which the share bands of the
    // ratio test count on.
    ConveyorBeltTest() {
        engine::Random::Seed(99);
        food.name = "Food";
        food.build = [](engine::SceneObject& root) {
            root.AddComponent<engine::SplineFollower>();
            root.AddComponent<BaggageRay>();
        };
        // All kinds share one bare template, so the spawned object does not tell its kind. The
        // tests see which kind was taken by which list got shorter.
        for (const engine::Template** field :
             {&assets.baggageSO.Burger, &assets.baggageSO.Cake, &assets.baggageSO.Cookies,
              &assets.baggageSO.Croissant, &assets.baggageSO.French, &assets.baggageSO.Donut,
              &assets.baggageSO.HotDog, &assets.baggageSO.Lobster, &assets.baggageSO.Meat,
              &assets.baggageSO.Nigiri, &assets.baggageSO.Pie, &assets.baggageSO.Roasted,
              &assets.baggageSO.Sandwich, &assets.baggageSO.Steak, &assets.baggageSO.Sushi,
              &assets.baggageSO.Taco}) {
            *field = &food;
        }
        // The tag is what the ramp ray looks for. The speed of 1 makes the belt count as running
        // from the start, since spawning is refused while the first piece stands at 0.
        piece.name = "Conveyor";
        piece.build = [](engine::SceneObject& root) {
            root.SetTag(TagHolder::Conveyor_Tag);
            root.AddComponent<engine::BoxCollider>();
            root.AddComponent<engine::SplineFollower>().SetFollowSpeed(1.0f);
        };
        // The timer test expects the 3 given here to become 9 entries in baggageList once the
        // scene has started, so changing it changes that count.
        assets.levelDataSO.Levels = {Level{10, {{BaggageType::Cake, 3}}},
                                     Level{10, {{BaggageType::Cake, 3}}}};
    }

    // Creates and wires the scene but steps no frame, so a test can go on to drive the belt by
    // hand. The build scope stays open until the function returns and so covers all of the wiring.
    // Until this has run, level and belt are null.
    void Build(int pieces = 4) {
        engine::BuildScope build;
        engine::CreateObject("GameManager").AddComponent<GameManager>().data = &assets.gameData;
        level = &engine::CreateObject("LevelManager").AddComponent<LevelManager>();
        level->gameData = &assets.gameData;

        engine::SceneObject& beltPath = engine::CreateObject("BeltPath");
        beltPath.GetTransform().SetPosition(Vec3(50, 0, 0));
        auto& loop = beltPath.AddComponent<engine::SplinePath>();
        loop.SetPoints({Vec3(-4, 0, -4), Vec3(4, 0, -4), Vec3(4, 0, 4), Vec3(-4, 0, 4)});
        // Closing the path makes 0 and 1 the same point, which the spacing test allows for when it
        // looks at the last piece.
        loop.SetClosed(true);
        engine::SceneObject& rampPath = engine::CreateObject("RampPath");
        auto& ramp = rampPath.AddComponent<engine::SplinePath>();
        // The ramp lies at x = -50 and the belt's path object at x = 50, which leaves the space
        // around x = 0 free for the probe of the ray test.
        ramp.SetPoints({Vec3(-50, 5, 0), Vec3(-50, 0, 10)});

        engine::SceneObject& parent = engine::CreateObject("Pieces");
        engine::SceneObject& beltObject = engine::CreateObject("ConveyorBelt");
        belt = &beltObject.AddComponent<ConveyorBelt>();
        belt->totalConveyorCount = pieces;
        belt->conveyorTemplate = &piece;
        belt->conveyorParent = &parent.GetTransform();
        belt->rampSpline = &ramp;
        belt->conveyorSpline = &loop;
        // Comes last because the pieces are made from the count, template, parent and path set
        // above.
        belt->RegenerateConveyor();
    }

    // Runs the start steps, then takes back the game manager's fast first second.
    void StartScene() {
        engine.Step(kFrame);
        // Has to follow the step: the speed-up is set during the start, so a scale set earlier
        // would be overwritten.
        engine.SetTimeScale(1.0f);
    }

    // Steps whole frames until their sum reaches the time, so the result is rounded up: 0.5 s
    // takes 30 frames, or 31 if the float sum falls just short. Zero or less steps nothing.
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine.Step(kFrame);
        }
    }

    void FillLists(Kinds main, Kinds filler) {
        level->baggageList = std::move(main);
        level->otherBaggageList = std::move(filler);
    }

    // The object must be alive and carry a follower; neither is checked here.
    engine::SplineFollower& FollowerOf(const engine::Ref<engine::SceneObject>& object) {
        return *object->GetComponent<engine::SplineFollower>();
    }

    // Members are destroyed in reverse order, so the engine goes before the assets and templates
    // that its scene points to. Keep it declared after them.
    ScratchFolder folder;
    GameAssets assets;
    engine::Template food;
    engine::Template piece;
    engine::Engine engine;
    LevelManager* level = nullptr;
    ConveyorBelt* belt = nullptr;
};

TEST_F(ConveyorBeltTest, SpawnPutsItemsOnTheRampAtMostThreeAtATime) {
    Build();
    FillLists(Repeat(BaggageType::Cake, 9), Repeat(BaggageType::Taco, 100));
    // Five calls, but the ramp is full after three. The main list goes from 9 to 6 and the filler
    // stays at 100, so a refused call must not use up an entry.
    for (int i = 0; i < 5; ++i) {
        belt->SpawnBaggage();
    }
    ASSERT_EQ(belt->allRampBaggage.size(), 3u);
    EXPECT_EQ(level->baggageList.size(), 6u);
    EXPECT_EQ(level->otherBaggageList.size(), 100u);
    for (const auto& item : belt->allRampBaggage) {
        EXPECT_EQ(FollowerOf(item).Path(), belt->rampSpline.Get());
        EXPECT_EQ(item->GetComponent<BaggageRay>()->speed, 2.0f);
    }

    // One lands (the landing takes it off the list): room for exactly one more.
    belt->allRampBaggage.erase(belt->allRampBaggage.begin());
    belt->SpawnBaggage();
    // This call finds three items on the ramp again and is refused, so the main list drops just
    // from 6 to 5.
    belt->SpawnBaggage();
    EXPECT_EQ(belt->allRampBaggage.size(), 3u);
    EXPECT_EQ(level->baggageList.size(), 5u);
}

// Each case blocks spawning one way; undoing it lets the next spawn through.
TEST_F(ConveyorBeltTest, SpawnWaitsWhileTheBeltCannotTakeAnItem) {
    // The cases share one belt and run in order, so whatever an unblock leaves behind is still
    // there for the next case.
    struct Case {
        const char* name;
        std::function<void(ConveyorBelt&, LevelManager&)> block;
        std::function<void(ConveyorBelt&, LevelManager&)> unblock;
    };
    std::vector<engine::Ref<engine::SceneObject>> riders;
    const Case cases[] = {
        {"every piece occupied",
         [&](ConveyorBelt& b, LevelManager&) {
             // Gives each piece one child, which is what makes it occupied. The unblock frees just
             // the last piece, which shows that a single free piece is enough.
             for (const auto& p : b.allConveyor) {
                 engine::SceneObject& rider = engine::CreateObject("Rider");
                 rider.GetTransform().SetParent(&p->GetTransform());
                 riders.emplace_back(rider);
             }
         },
         [&](ConveyorBelt&, LevelManager&) { riders.back()->GetTransform().SetParent(nullptr); }},
        {"belt stopped",
         [&](ConveyorBelt& b, LevelManager&) { FollowerOf(b.allConveyor[0]).SetFollowSpeed(0); },
         // Only the first piece tells whether the belt runs.
         [&](ConveyorBelt& b, LevelManager&) {
             FollowerOf(b.allConveyor[0]).SetFollowSpeed(1);
             FollowerOf(b.allConveyor[1]).SetFollowSpeed(0);
         }},
        {"filler list used up", [&](ConveyorBelt&, LevelManager& l) { l.otherBaggageList.clear(); },
         [&](ConveyorBelt&, LevelManager& l) { l.otherBaggageList = {BaggageType::Pie}; }},
        {"no belt piece", [&](ConveyorBelt& b, LevelManager&) { b.allConveyor.clear(); },
         [&](ConveyorBelt& b, LevelManager&) { b.RegenerateConveyor(); }},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lists and ramp start afresh for each case so that the counts below hold; the belt's
        // pieces do not.
        FillLists(Repeat(BaggageType::Cake, 9), Repeat(BaggageType::Taco, 100));
        belt->allRampBaggage.clear();
        c.block(*belt, *level);
        // Read after the block, because one case empties this list: there the count to keep is 0,
        // not 100.
        const std::size_t filler = level->otherBaggageList.size();
        EXPECT_FALSE(belt->CanSpawnBaggage());
        // Called although CanSpawnBaggage has just said no, to show that SpawnBaggage checks for
        // itself and takes nothing from either list.
        belt->SpawnBaggage();
        EXPECT_TRUE(belt->allRampBaggage.empty());
        EXPECT_EQ(level->baggageList.size(), 9u);
        EXPECT_EQ(level->otherBaggageList.size(), filler);

        c.unblock(*belt, *level);
        EXPECT_TRUE(belt->CanSpawnBaggage());
        belt->SpawnBaggage();
        EXPECT_EQ(belt->allRampBaggage.size(), 1u);
    }
}

TEST_F(ConveyorBeltTest, SourceListFollowsLevelAndRatio) {
    struct Case {
        std::int32_t storedLevel;
        std::int32_t ratio;
        int spawns;
        double minMainShare;  // of the spawns while the main list has entries
        double maxMainShare;
    };
    // Stored levels 0 and 1 make no mix: ratio 50 takes main entries alone, ratio 1 filler alone.
    // At level 2 the ratio acts as a percentage drawn per spawn. With 300 spawns at ratio 50 about
    // 150 should be main, and the band accepts 126 to 174; at ratio 1 about 3 are expected and up
    // to 9 accepted.
    const Case cases[] = {
        {1, 50, 300, 1.0, 1.0},  {0, 50, 300, 1.0, 1.0},   {1, 1, 300, 0.0, 0.0},
        {2, 100, 300, 1.0, 1.0}, {2, 50, 300, 0.42, 0.58}, {2, 1, 300, 0.0, 0.03},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.storedLevel << " ratio " << c.ratio);
        assets.gameData.levelCount = c.storedLevel;
        level->mainBaggageRatio = c.ratio;
        // With 1000 entries each and 300 spawns neither list can run out, so the fallback cannot
        // distort the shares.
        FillLists(Repeat(BaggageType::Cake, 1000), Repeat(BaggageType::Taco, 1000));
        for (int i = 0; i < c.spawns; ++i) {
            belt->SpawnBaggage();
            // Emptying the ramp keeps the limit of three from refusing the next spawn.
            belt->allRampBaggage.clear();
        }
        const double main = static_cast<double>(1000 - level->baggageList.size());
        // Both lists together must have lost exactly one entry per spawn.
        EXPECT_EQ(main + static_cast<double>(1000 - level->otherBaggageList.size()), c.spawns);
        EXPECT_GE(main / c.spawns, c.minMainShare);
        EXPECT_LE(main / c.spawns, c.maxMainShare);
    }

    // An empty main list falls back to the filler; an empty filler list ends spawning for good.
    assets.gameData.levelCount = 1;
    level->mainBaggageRatio = 50;
    FillLists(Repeat(BaggageType::Cake, 2), Repeat(BaggageType::Taco, 3));
    // The first two calls take the cakes and the next three the tacos; the last three find the
    // filler empty and do nothing.
    for (int i = 0; i < 8; ++i) {
        belt->SpawnBaggage();
        belt->allRampBaggage.clear();
    }
    EXPECT_TRUE(level->baggageList.empty());
    EXPECT_TRUE(level->otherBaggageList.empty());
    FillLists(Repeat(BaggageType::Cake, 2), {});
    belt->SpawnBaggage();
    EXPECT_EQ(level->baggageList.size(), 2u);
}

TEST_F(ConveyorBeltTest, RegenerateSpreadsPiecesEvenlyAlongTheBelt) {
    constexpr int kPieces = 5;
    Build(kPieces);
    ASSERT_EQ(belt->allConveyor.size(), static_cast<std::size_t>(kPieces));
    for (int i = 0; i < kPieces; ++i) {
        SCOPED_TRACE(i);
        const auto& p = belt->allConveyor[static_cast<std::size_t>(i)];
        EXPECT_TRUE(p->CompareTag(TagHolder::Conveyor_Tag));
        EXPECT_EQ(p->GetTransform().Parent(), belt->conveyorParent.Get());
        EXPECT_EQ(FollowerOf(p).Path(), belt->conveyorSpline.Get());
        // The belt is a loop: the last piece's full length is its start.
        const double expected = std::fmod((i + 1) / double{kPieces}, 1.0);
        // Distance is measured the short way round the loop. The five pieces belong at 0.2, 0.4,
        // 0.6, 0.8 and 0; if the last one reports 0.99999, off is 0.99999 but the true gap is
        // 0.00001.
        const double off = std::abs(FollowerOf(p).GetPercent() - expected);
        EXPECT_LT(std::min(off, 1.0 - off), 1e-4);
    }

    // Copied first because ResetConveyor empties the belt's own list. The copies turn null once
    // the objects are gone, which is checked after one more frame.
    std::vector<engine::Ref<engine::SceneObject>> pieces = belt->allConveyor;
    belt->ResetConveyor();
    EXPECT_TRUE(belt->allConveyor.empty());
    engine.Step(kFrame);
    for (const auto& p : pieces) {
        EXPECT_EQ(p, nullptr);
    }
}

TEST_F(ConveyorBeltTest, LevelTimerAsksForAnItemEveryHalfSecond) {
    Build();
    StartScene();
    ASSERT_EQ(level->baggageList.size(), 9u);
    std::vector<double> spawnTimes;
    std::size_t left = level->baggageList.size() + level->otherBaggageList.size();
    while (engine.GameTime() < 3.0) {
        engine.Step(kFrame);
        // Adding both lists up catches a spawn whichever list it came from.
        const std::size_t now = level->baggageList.size() + level->otherBaggageList.size();
        if (now != left) {
            spawnTimes.push_back(engine.GameTime());
            left = now;
        }
    }
    // Nothing lands in this scene, so the ramp fills after three items.
    // The timers start in the first frame, so the first call falls due within a frame of 0.5 s.
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_GE(spawnTimes[0], 0.5);
    EXPECT_LE(spawnTimes[0], 0.5 + 2 * kFrame + 1e-6);
    for (std::size_t i = 1; i < spawnTimes.size(); ++i) {
        // Spawns show up on frame boundaries only, so a gap may be off by one frame. The three are
        // expected near 0.5, 1.0 and 1.5 s; later calls before 3 s meet a full ramp.
        EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 0.5, kFrame + 1e-6);
    }
    EXPECT_EQ(belt->allRampBaggage.size(), 3u);
}

// A probe item below a box: what the box is decides whether the probe gets its ramp speed.
TEST_F(ConveyorBeltTest, RampRaySpeedsUpUnlessAnOccupiedPieceOrHoldLayerIsAhead) {
    // Tag, layer and children describe the box and are ignored when there is none.
    struct Case {
        const char* name;
        bool box;
        std::string tag;
        int layer;
        int children;
        float afterOneFrame;
        float afterHalfSecond;
    };
    // A hit that lets the probe pass gives it speed 2 in the first frame, while a ray that hits
    // nothing does so only later. A tagged piece blocks with exactly one child: none or two let
    // the probe go. Layer 6 blocks without the tag.
    const Case cases[] = {
        {"clear ray", false, "", 0, 0, 0.0f, 2.0f},
        {"other object", true, "Untagged", 0, 0, 2.0f, 2.0f},
        {"free piece", true, TagHolder::Conveyor_Tag, 0, 0, 2.0f, 2.0f},
        {"occupied piece", true, TagHolder::Conveyor_Tag, 0, 1, 0.0f, 0.0f},
        {"piece with two riders", true, TagHolder::Conveyor_Tag, 0, 2, 2.0f, 2.0f},
        {"hold layer", true, "Untagged", 6, 0, 0.0f, 0.0f},
        {"too far", true, "Untagged", 0, 0, 0.0f, 2.0f},
    };
    Build();
    StartScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& probe = engine::CreateObject("Probe");
        probe.GetTransform().SetPosition(Vec3(0, 20, 0));
        auto& follower = probe.AddComponent<engine::SplineFollower>();
        probe.AddComponent<BaggageRay>().speed = 2.0f;
        engine::Ref<engine::SceneObject> box;
        if (c.box) {
            engine::SceneObject& b = engine::CreateObject("Box");
            // The far box is picked by the case's name, so the two strings must stay equal. With a
            // box 0.4 high the lower face is 0.6 above the probe, or 1.1 for the far one, which
            // the ray must not reach.
            const float height = std::string(c.name) == "too far" ? 1.3f : 0.8f;
            b.GetTransform().SetPosition(Vec3(0, 20 + height, 0));
            b.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.4f));
            b.SetTag(c.tag);
            b.SetLayer(c.layer);
            for (int i = 0; i < c.children; ++i) {
                engine::CreateObject("Rider").GetTransform().SetParent(&b.GetTransform());
            }
            box = b;
        }
        engine.Step(kFrame);
        EXPECT_EQ(follower.FollowSpeed(), c.afterOneFrame);
        StepFor(0.5f);
        EXPECT_EQ(follower.FollowSpeed(), c.afterHalfSecond);

        engine::Destroy(probe);
        if (box) {
            engine::Destroy(*box);
        }
        // Lets the destruction take effect, so that the next probe does not meet this case's box.
        engine.Step(kFrame);
    }
}

TEST_F(ConveyorBeltTest, StoppedBeltHoldsTheRampAndSpawning) {
    Build();
    StartScene();
    // Long enough for the timer's call at 0.5 s and too short for the one at 1.0 s, hence exactly
    // one item.
    StepFor(0.6f);
    ASSERT_EQ(belt->allRampBaggage.size(), 1u);
    engine::Ref<engine::SceneObject> rider = belt->allRampBaggage.front();

    // As the time-stop joker does: everything on the ramp and the belt to 0.
    FollowerOf(rider).SetFollowSpeed(0);
    for (const auto& p : belt->allConveyor) {
        FollowerOf(p).SetFollowSpeed(0);
    }
    EXPECT_TRUE(rider->GetComponent<BaggageRay>()->TimeStop());
    const std::size_t left = level->baggageList.size() + level->otherBaggageList.size();
    // About four timer calls fall into these 2 s. None may take an entry, and the item's ray must
    // not lift its speed from 0 although nothing is ahead of it.
    StepFor(2.0f);
    EXPECT_EQ(FollowerOf(rider).FollowSpeed(), 0.0f);
    EXPECT_EQ(belt->allRampBaggage.size(), 1u);
    EXPECT_EQ(level->baggageList.size() + level->otherBaggageList.size(), left);

    // The joker's end: belt and ramp at 1; the ray brings the ramp speed back.
    FollowerOf(rider).SetFollowSpeed(1);
    for (const auto& p : belt->allConveyor) {
        FollowerOf(p).SetFollowSpeed(1);
    }
    EXPECT_FALSE(rider->GetComponent<BaggageRay>()->TimeStop());
    StepFor(0.3f);
    EXPECT_EQ(FollowerOf(rider).FollowSpeed(), 2.0f);
    // The clock has gone from about 2.6 s to 3.4 s since the resume, so one timer call, near 3.0
    // s, has brought the second item.
    StepFor(0.5f);
    EXPECT_EQ(belt->allRampBaggage.size(), 2u);
}

}  // namespace
