// A tap on what is drawn is a tap on the item. Each kind's food model is rasterised as the scene
// renderer places it (SceneRenderer::FoodModel, nearest surface wins), and every pixel it shows
// is tapped with the tap selection's own ray: the ray must reach that item for at least 95 % of
// its pixels, on the belt and on the ramp, and a neighbour only on the line where the two foods
// meet. The items come from the real templates, so the hit boxes under test are the ones the game
// plays with; an item put down on the table stands there as its food is drawn, and one the bar
// holds takes no tap.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/SlotManager.h"
#include "core/BaggageFactory.h"
#include "data/FoodKinds.h"
#include "level/BaggageRay.h"
#include "level/ConveyorBelt.h"
#include "platform/SceneObject.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/spline/SplineFollower.h"
#include "render/FoodMeshes.h"
#include "render/SceneRenderer.h"
#include "scene/SceneFixture.h"
#include "scene/SceneLayout.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kLeast = 0.95f;
// A neighbour takes at most this share of an item's taps, each within kEdge pixels of its own
// food: a fraction of a fingertip, which covers some 60 px of a 540 x 960 phone screen.
constexpr float kSliver = 0.02f;
constexpr int kEdge = 12;
constexpr int kSearch = kEdge;

struct Taps {
    int pixels = 0;     // pixels where the item's food is the nearest thing drawn
    int own = 0;        // taps on them that reach the item
    int neighbour = 0;  // taps on them that reach another item
    // The farthest of those from a pixel of the neighbour they reach (kSearch + 1: farther).
    int farthestNeighbour = 0;
};

class HitShapeTest : public GameSceneFixture {
protected:
    // The item, the one before it and the one after it of each kind, from the real templates.
    enum Role { kItem, kBefore, kAfter, kRoles };

    void SetUp() override {
        Load();  // no frame runs: nothing spawns, nothing moves but what the test places
        for (const FoodKind& row : kFoodKinds) {
            meshes[static_cast<std::size_t>(row.kind)] = render::FoodMeshes::Build(row.kind);
            for (auto& role : items) {
                engine::Ref<engine::SceneObject> made;
                BaggageFactoryStatic::BaggageFactory::SpawnBaggage(row.kind, Vec3(0.0f),
                                                                   engine::kIdentityRotation, made);
                role[static_cast<std::size_t>(row.kind)] =
                    made ? made->GetComponent<Baggage>() : nullptr;
                if (made) {
                    made->SetActive(false);
                }
            }
        }
        // An item that lands keeps the turn it had at the ramp's end, relative to the piece
        // passing there (heading up the belt's right side, the identity); so on every piece.
        Baggage& probe = Take(kItem, BaggageType::Burger);
        OnRamp(probe, 1.0);
        landedTurn = probe.GetTransform().Rotation();
        probe.Object().SetActive(false);
    }

    Baggage& Take(Role role, BaggageType kind) {
        Baggage* item = items[role][static_cast<std::size_t>(kind)];
        item->Object().SetActive(true);
        return *item;
    }

    static void PutAway(const std::vector<Baggage*>& placed) {
        for (Baggage* item : placed) {
            item->Object().SetActive(false);
        }
    }

    static void OnRamp(Baggage& item, double fraction) {
        auto* ramp = item.GetSplineFollower();
        ramp->SetEnabled(true);
        ramp->SetPath(ConveyorBelt::Instance()->rampSpline.Get());
        ramp->SetPercent(fraction);
    }

    // Where an item rides a belt piece: at the piece's centre, at resting height, as it landed.
    void OnPiece(Baggage& item, std::size_t piece) {
        item.GetSplineFollower()->SetEnabled(false);
        engine::Transform& t = item.GetTransform();
        t.SetParent(&ConveyorBelt::Instance()->allConveyor[piece]->GetTransform(), false);
        t.SetLocalPosition(Vec3(0.0f, SceneLayout::kItemRestHeight, 0.0f));
        t.SetLocalRotation(landedTurn);
    }

    // The taps on drawn[0]'s pixels, with every item of `drawn` drawn.
    Taps TapsOnFirst(const std::vector<Baggage*>& drawn) {
        const engine::Camera& camera = *engine::Camera::Main();
        const Vec2 screenSize = engine::Screen::Size();
        // Every item's model in screen space, and the pixels they may cover.
        std::vector<std::vector<Vec3>> screens;
        Vec2 low(screenSize);
        Vec2 high(0.0f);
        for (const Baggage* item : drawn) {
            const engine::Mat4 model = render::SceneRenderer::FoodModel(*item);
            std::vector<Vec3>& screen = screens.emplace_back();
            for (const auto& vertex : MeshOf(*item).Vertices()) {
                const Vec3 p =
                    camera.WorldToScreenPoint(Vec3(model * engine::Vec4(vertex.position, 1.0f)));
                screen.push_back(p);
                low = glm::min(low, Vec2(p));
                high = glm::max(high, Vec2(p));
            }
        }
        const int left = std::max(0, static_cast<int>(std::floor(low.x)));
        const int bottom = std::max(0, static_cast<int>(std::floor(low.y)));
        const int right = std::min(static_cast<int>(screenSize.x) - 1, static_cast<int>(high.x));
        const int top = std::min(static_cast<int>(screenSize.y) - 1, static_cast<int>(high.y));
        if (right < left || top < bottom) {
            return {};
        }
        const int width = right - left + 1;
        std::vector<int> owner(static_cast<std::size_t>(width * (top - bottom + 1)), -1);
        std::vector<float> nearness(owner.size(), 0.0f);  // 1 / depth of what is drawn there

        for (std::size_t index = 0; index < drawn.size(); ++index) {
            const std::vector<Vec3>& screen = screens[index];
            const auto& corners = MeshOf(*drawn[index]).Indices();
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
                const Vec3& a = screen[corners[i]];
                const Vec3& b = screen[corners[i + 1]];
                const Vec3& c = screen[corners[i + 2]];
                const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                if (std::abs(area) < 1e-9f || a.z <= 0.0f || b.z <= 0.0f || c.z <= 0.0f) {
                    continue;
                }
                const int x0 =
                    std::max(left, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
                const int x1 = std::min(right, static_cast<int>(std::max({a.x, b.x, c.x})));
                const int y0 =
                    std::max(bottom, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
                const int y1 = std::min(top, static_cast<int>(std::max({a.y, b.y, c.y})));
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        // Pixel centres, perspective-correct depth.
                        const float px = static_cast<float>(x) + 0.5f;
                        const float py = static_cast<float>(y) + 0.5f;
                        const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                        const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                        const float wc = 1.0f - wa - wb;
                        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
                            continue;
                        }
                        const float near = wa / a.z + wb / b.z + wc / c.z;
                        const auto at = static_cast<std::size_t>((y - bottom) * width + x - left);
                        if (near > nearness[at]) {
                            nearness[at] = near;
                            owner[at] = static_cast<int>(index);
                        }
                    }
                }
            }
        }

        Taps taps;
        for (std::size_t at = 0; at < owner.size(); ++at) {
            if (owner[at] != 0) {
                continue;
            }
            ++taps.pixels;
            const auto row = static_cast<int>(at / static_cast<std::size_t>(width));
            const auto column = static_cast<int>(at % static_cast<std::size_t>(width));
            const Vec2 point(static_cast<float>(left + column) + 0.5f,
                             static_cast<float>(bottom + row) + 0.5f);
            const engine::Ray ray = camera.ScreenPointToRay(point);
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kUnlimited,
                                          SceneLayout::kItemMask, hit)) {
                continue;
            }
            for (std::size_t index = 0; index < drawn.size(); ++index) {
                if (hit.transform != &drawn[index]->GetTransform()) {
                    continue;
                }
                if (index == 0) {
                    ++taps.own;
                    continue;
                }
                ++taps.neighbour;
                // How far the tap is from where that neighbour itself shows.
                int away = kSearch + 1;
                for (int dy = -kSearch; dy <= kSearch; ++dy) {
                    for (int dx = -kSearch; dx <= kSearch; ++dx) {
                        const int x = column + dx;
                        const int y = row + dy;
                        if (x >= 0 && x < width && y >= 0 && y <= top - bottom &&
                            owner[static_cast<std::size_t>(y * width + x)] ==
                                static_cast<int>(index)) {
                            away = std::min(away, std::max(std::abs(dx), std::abs(dy)));
                        }
                    }
                }
                taps.farthestNeighbour = std::max(taps.farthestNeighbour, away);
            }
        }
        return taps;
    }

    const render::Mesh& MeshOf(const Baggage& item) const {
        return meshes[static_cast<std::size_t>(item.baggageType)];
    }

    static void ExpectTaken(const Taps& taps, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_GT(taps.pixels, 100) << "the food is in sight";
        EXPECT_GE(static_cast<float>(taps.own), kLeast * static_cast<float>(taps.pixels))
            << taps.own << " of " << taps.pixels << " pixels take the tap";
        // Where two foods crowd each other (a square food's corner against a round one's box on a
        // bend of the belt) a box, the roundest shape the engine's colliders offer, cannot follow
        // the outline: there a neighbour may take a sliver along the line where the two meet.
        EXPECT_LE(static_cast<float>(taps.neighbour), kSliver * static_cast<float>(taps.pixels))
            << taps.neighbour << " taps reach a neighbour";
        EXPECT_LE(taps.farthestNeighbour, kEdge) << "px from where that neighbour shows";
    }

    std::array<render::Mesh, kBaggageTypeCount> meshes;
    std::array<std::array<Baggage*, kBaggageTypeCount>, kRoles> items{};
    engine::Quat landedTurn = engine::kIdentityRotation;
};

TEST_F(HitShapeTest, EveryKindTakesTheTapsOnWhatIsDrawnOfItOnTheBeltBetweenNeighbours) {
    const std::size_t pieces = ConveyorBelt::Instance()->allConveyor.size();
    // Round the whole loop, beside neighbours of every kind.
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        for (const FoodKind& row : kFoodKinds) {
            for (const FoodKind& beside : kFoodKinds) {
                if (row.kind == BaggageType::None || beside.kind == BaggageType::None) {
                    continue;
                }
                Baggage& item = Take(kItem, row.kind);
                Baggage& before = Take(kBefore, beside.kind);
                Baggage& after = Take(kAfter, beside.kind);
                OnPiece(item, piece);
                OnPiece(before, (piece + pieces - 1) % pieces);
                OnPiece(after, (piece + 1) % pieces);
                ExpectTaken(TapsOnFirst({&item, &before, &after}),
                            std::string(row.name) + " on piece " + std::to_string(piece) +
                                " beside " + std::string(beside.name));
                PutAway({&item, &before, &after});
            }
        }
    }
}

TEST_F(HitShapeTest, EveryKindTakesTheTapsOnWhatIsDrawnOfItOnTheRamp) {
    for (const FoodKind& row : kFoodKinds) {
        if (row.kind == BaggageType::None) {
            continue;
        }
        // From the steep top to the level end where items wait.
        for (double fraction : {0.15, 0.35, 0.55, 0.75, 0.9, 1.0}) {
            Baggage& item = Take(kItem, row.kind);
            OnRamp(item, fraction);
            ExpectTaken(TapsOnFirst({&item}),
                        std::string(row.name) + " at " + std::to_string(fraction) + " of the ramp");
            PutAway({&item});
        }
    }
}

TEST_F(HitShapeTest, EveryKindPutDownStandsOnTheTableWhereItsFoodIsDrawn) {
    for (const FoodKind& row : kFoodKinds) {
        if (row.kind == BaggageType::None) {
            continue;
        }
        SCOPED_TRACE(std::string(row.name));
        Baggage& item = Take(kItem, row.kind);
        item.GetSplineFollower()->SetEnabled(false);
        item.Object().GetComponent<BaggageRay>()->SetEnabled(false);
        engine::Transform& t = item.GetTransform();
        t.SetParent(nullptr, false);
        // Inside the belt's loop, turned as it rides, half a unit above the table.
        t.SetPosition(Vec3(0.0f, SceneLayout::kItemRestHeight + 0.5f, SceneLayout::BeltCentre().z));
        t.SetRotation(landedTurn);
        item.GetBody()->SetKinematic(false);
        Run(0.5f);
        const Vec3 floor = Vec3(render::SceneRenderer::FoodModel(item) * engine::Vec4(0, 0, 0, 1));
        EXPECT_NEAR(floor.y, 0.0f, 0.005f) << "the food's floor on the table top";
        EXPECT_NEAR(t.Position().y, SceneLayout::kItemRestHeight, 0.005f)
            << "at the height it rides the belt";
        PutAway({&item});
    }
}

// The hit box follows the body collider: off while the bar holds the item, so a tap there
// reaches nothing and the bar stays as it is.
using HitBoxInTheBarTest = GameSceneFixture;

TEST_F(HitBoxInTheBarTest, ATapOnAnItemTheBarHoldsReachesNothing) {
    Load();
    Run(1.5f);
    Baggage* item = ItemOnBeltInSight();
    ASSERT_NE(item, nullptr);
    Tap(*item);
    Run(0.5f);
    ASSERT_TRUE(item->CurrentSlot);
    const std::vector<engine::Ref<Baggage>> bar = SlotManager::Instance()->allBaggage;

    const Vec3 at = engine::Camera::Main()->WorldToScreenPoint(item->GetTransform().Position());
    engine::Pointer::Feed(true, {at.x, at.y});
    Run(2 * kDt);
    EXPECT_FALSE(RaySelectionManager::Instance()->currentBaggage) << "nothing is held";
    engine::Pointer::Feed(false, {at.x, at.y});
    Run(0.5f);
    EXPECT_EQ(SlotManager::Instance()->allBaggage, bar);
}

}  // namespace
