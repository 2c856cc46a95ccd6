// Food waiting on the ramp lines up as drawn: with the belt all but full, the ramp fills with its
// three items, and in no frame do two ramp items' drawn models (the food's own bounds, placed as
// the scene renderer places them) overlap — also while the first second runs twenty times fast.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "data/FoodKinds.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/SceneObject.h"
#include "platform/spline/SplineFollower.h"
#include "render/FoodMeshes.h"
#include "render/SceneRenderer.h"
#include "scene/SceneFixture.h"
#include "scene/SceneLayout.h"

namespace {

using engine::Mat4;
using engine::Vec3;

// A model's box as drawn: its centre and three half axes in world space.
struct Drawn {
    Vec3 centre;
    std::array<Vec3, 3> axes;
};

Drawn DrawnBox(const Baggage& item) {
    static std::map<BaggageType, std::pair<Vec3, Vec3>> bounds;
    auto found = bounds.find(item.baggageType);
    if (found == bounds.end()) {
        Vec3 low(std::numeric_limits<float>::max());
        Vec3 high(std::numeric_limits<float>::lowest());
        const render::Mesh mesh = render::FoodMeshes::Build(item.baggageType);
        for (const render::MeshVertex& v : mesh.Vertices()) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        found = bounds.emplace(item.baggageType, std::make_pair(low, high)).first;
    }
    const auto& [low, high] = found->second;
    const Mat4 model = render::SceneRenderer::FoodModel(item);
    const Vec3 half = (high - low) * 0.5f;
    Drawn box{Vec3(model * engine::Vec4((low + high) * 0.5f, 1.0f)), {}};
    for (int i = 0; i < 3; ++i) {
        box.axes[static_cast<std::size_t>(i)] = Vec3(model[i]) * half[i];
    }
    return box;
}

// Separating axis test of two boxes; touching counts as apart.
bool Overlap(const Drawn& a, const Drawn& b) {
    std::vector<Vec3> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(a.axes[static_cast<std::size_t>(i)]);
        axes.push_back(b.axes[static_cast<std::size_t>(i)]);
        for (int j = 0; j < 3; ++j) {
            axes.push_back(glm::cross(a.axes[static_cast<std::size_t>(i)],
                                      b.axes[static_cast<std::size_t>(j)]));
        }
    }
    const Vec3 d = b.centre - a.centre;
    for (const Vec3& axis : axes) {
        if (glm::length(axis) < 1e-6f) {
            continue;
        }
        const Vec3 n = glm::normalize(axis);
        float reach = 0.0f;
        for (const Vec3& h : a.axes) {
            reach += std::abs(glm::dot(h, n));
        }
        for (const Vec3& h : b.axes) {
            reach += std::abs(glm::dot(h, n));
        }
        if (std::abs(glm::dot(d, n)) >= reach) {
            return false;
        }
    }
    return true;
}

using RampQueueTest = GameSceneFixture;

TEST_F(RampQueueTest, ItemsWaitingOnACrowdedRampNeverOverlapAsDrawn) {
    Load();
    Run(kDt);
    // Every kind in turn, the one free piece of a fast belt taking one item a round (the test
    // clears it again), so the ramp stays full and every kind waits behind and before others.
    LevelManager& level = *LevelManager::Instance();
    level.baggageList.clear();
    for (int round = 0; round < 4; ++round) {
        for (std::size_t k = 1; k < kFoodKinds.size(); ++k) {
            level.baggageList.push_back(kFoodKinds[k].kind);
        }
    }
    level.mainBaggageRatio = 100;
    ConveyorBelt& belt = *ConveyorBelt::Instance();
    for (std::size_t i = 0; i < belt.allConveyor.size(); ++i) {
        engine::SceneObject& piece = *belt.allConveyor[i];
        piece.GetComponent<engine::SplineFollower>()->SetFollowSpeed(6.0f);
        if (i != 0) {
            engine::CreateObject("Parcel").GetTransform().SetParent(&piece.GetTransform(), false);
        }
    }

    std::set<BaggageType> waited;
    int overlaps = 0;
    for (int frame = 0; frame < 60 * 60 && overlaps < 5; ++frame) {
        engine.Step(kDt);
        std::vector<const Baggage*> ramp;
        for (const auto& object : belt.allRampBaggage) {
            ramp.push_back(object->GetComponent<Baggage>());
        }
        if (ramp.size() == static_cast<std::size_t>(ConveyorBelt::kMaxRampBaggage)) {
            for (const Baggage* item : ramp) {
                waited.insert(item->baggageType);
            }
        }
        for (std::size_t i = 0; i + 1 < ramp.size(); ++i) {
            for (std::size_t j = i + 1; j < ramp.size(); ++j) {
                if (Overlap(DrawnBox(*ramp[i]), DrawnBox(*ramp[j]))) {
                    ++overlaps;
                    ADD_FAILURE() << "frame " << frame << ": "
                                  << FoodKindOf(ramp[i]->baggageType).name << " and "
                                  << FoodKindOf(ramp[j]->baggageType).name
                                  << " overlap as drawn on the ramp";
                }
            }
        }
        // What landed leaves the belt, so the free piece takes the next one round.
        for (Baggage* item : engine.FindObjectsOfType<Baggage>()) {
            if (item->IsMoveBand()) {
                engine::Destroy(item->Object());
            }
        }
    }
    EXPECT_EQ(waited.size(), kFoodKinds.size() - 1) << "every kind waited on a full ramp";
}

}  // namespace
