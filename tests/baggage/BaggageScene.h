// A small table for the item, slot bar and selection tests: a camera looking down +z at the
// belt, one-place customer rows whose front wishes a test sets, a slot bar of any size, and
// helpers to make items and belt pieces from the real classes.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/TagHolder.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "data/GameData.h"
#include "data/ParticleSO.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "support/TestSupport.h"

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItemLayer = 8;

// Counts the OnLose broadcasts while it exists.
class LoseCounter {
public:
    LoseCounter() { EventManager::AddHandler(GameEvent::OnLose, this, &LoseCounter::OnLose); }
    ~LoseCounter() { EventManager::RemoveHandler(GameEvent::OnLose, this, &LoseCounter::OnLose); }
    LoseCounter(const LoseCounter&) = delete;
    LoseCounter& operator=(const LoseCounter&) = delete;

    void OnLose() { ++count; }
    int count = 0;
};

class BaggageScene : public ::testing::Test {
protected:
    static constexpr int kRows = 3;

    BaggageScene() { engine.emplace(); }

    // A new empty scene and no save files, for tests that run a table of cases.
    void Fresh() {
        engine.reset();
        for (const std::string& name : folder.FileNames()) {
            std::filesystem::remove(folder.File(name));
        }
        engine.emplace();
        fronts.clear();
        items.clear();
    }

    // `openPlaces` open places followed by `lockedPlaces` places that open only at level 99.
    void Build(int openPlaces, int lockedPlaces = 0) {
        BuildObjects(openPlaces, lockedPlaces);
        // The game manager's start runs the first seconds fast; the tests count plain time.
        engine->Step(kFrame);
        engine->SetTimeScale(1.0f);
    }

    void BuildObjects(int openPlaces, int lockedPlaces) {
        engine::BuildScope build;
        data.AllSo.ParticleSO = &particles;
        engine::CreateObject("GameManager").AddComponent<GameManager>().data = &data;
        conveyor = &engine::CreateObject("ConveyorBelt").AddComponent<ConveyorBelt>();

        engine::SceneObject& cameraObject = engine::CreateObject("Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
        camera = &cameraObject.AddComponent<engine::Camera>();

        for (int r = 0; r < kRows; ++r) {
            engine::SceneObject& rowObject = engine::CreateObject("Row" + std::to_string(r));
            rowObject.SetTag(TagHolder::AIRowController_Tag);
            AIRowControl& row = rowObject.AddComponent<AIRowControl>();
            engine::SceneObject& placeObject = engine::CreateObject("Place" + std::to_string(r));
            placeObject.GetTransform().SetPosition(
                engine::Vec3(3.0f * static_cast<float>(r) - 3.0f, 0.0f, 20.0f));
            fronts.push_back(&placeObject.AddComponent<AIRowSlot>());
            row.AIRowSlots.push_back(fronts.back());
        }
        engine::CreateObject("AIManager").AddComponent<AIManager>();

        slots = &engine::CreateObject("SlotManager").AddComponent<SlotManager>();
        const int total = openPlaces + lockedPlaces;
        for (int i = 0; i < total; ++i) {
            engine::SceneObject& placeObject = engine::CreateObject("Slot" + std::to_string(i));
            placeObject.GetTransform().SetPosition(
                engine::Vec3(1.2f * static_cast<float>(i) - 4.0f, -6.0f, 0.0f));
            Slot& slot = placeObject.AddComponent<Slot>();
            slot.point = &placeObject.GetTransform();
            if (i >= openPlaces) {
                slot.isLock = true;
                slot.lockOpenLevel = 99.0f;
                engine::SceneObject& cover = engine::CreateObject("Lock" + std::to_string(i));
                slot.lockArea = &cover;
            }
            slots->allSlot.push_back(&slot);
        }

        selection = &engine::CreateObject("RaySelection").AddComponent<RaySelectionManager>();
        selection->layerMask = 1u << kItemLayer;
    }

    // Front wishes, one per row in row order (None for a free front place).
    void Want(std::vector<BaggageType> kinds) {
        kinds.resize(kRows, BaggageType::None);
        for (int r = 0; r < kRows; ++r) {
            fronts[static_cast<std::size_t>(r)]->AIType = kinds[static_cast<std::size_t>(r)];
        }
    }

    Baggage& MakeItem(BaggageType kind, engine::Vec3 position, bool onRamp = false) {
        engine::BuildScope build;
        engine::SceneObject& object = engine::CreateObject("Item" + std::to_string(items.size()));
        object.SetLayer(kItemLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::Body>().SetKinematic(true);
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        if (onRamp) {
            object.AddComponent<engine::SplineFollower>();
        }
        Baggage& item = object.AddComponent<Baggage>();
        item.baggageType = kind;
        items.push_back(&item);
        return item;
    }

    // A customer who wants `kind`, with hands to carry it in; it claims a front place when it
    // starts.
    AIStateManager& MakeCustomer(BaggageType kind, engine::Vec3 position) {
        engine::BuildScope build;
        engine::SceneObject& body = engine::CreateObject("Customer");
        body.GetTransform().SetPosition(position);
        engine::Transform& hands = engine::CreateObject("Hands").GetTransform();
        hands.SetParent(&body.GetTransform(), false);
        hands.SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.5f));
        AIStateManager& customer = body.AddComponent<AIStateManager>();
        customer.AIType = kind;
        customer.baggageSlot = &hands;
        return customer;
    }

    // A free belt piece; its collider is a trigger so items meet it from any state.
    engine::SceneObject& MakePiece(engine::Vec3 position) {
        engine::BuildScope build;
        engine::SceneObject& piece = engine::CreateObject("Piece");
        piece.SetTag(TagHolder::Conveyor_Tag);
        piece.GetTransform().SetPosition(position);
        piece.AddComponent<engine::BoxCollider>().SetTrigger(true);
        return piece;
    }

    // Commits items straight to the bar, as a release over them would.
    void Commit(const std::vector<BaggageType>& kinds) {
        for (BaggageType kind : kinds) {
            MakeItem(kind, engine::Vec3(0.0f, 5.0f, 0.0f)).ISelected();
        }
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine->Step(kFrame);
        }
    }

    std::vector<BaggageType> BarKinds() const {
        std::vector<BaggageType> kinds;
        for (const Slot* slot : slots->allSlot) {
            kinds.push_back(slot->baggageType);
        }
        return kinds;
    }

    std::vector<BaggageType> CommitOrderKinds() const {
        std::vector<BaggageType> kinds;
        for (const engine::Ref<Baggage>& item : slots->allBaggage) {
            kinds.push_back(item ? item->baggageType : BaggageType::None);
        }
        return kinds;
    }

    // Every place records at most one item and that item names it; every item of the bar's list
    // is recorded by exactly one place.
    ::testing::AssertionResult BarIsConsistent() const {
        std::vector<const Baggage*> recorded;
        for (std::size_t i = 0; i < slots->allSlot.size(); ++i) {
            const Slot& slot = *slots->allSlot[i];
            const Baggage* item = slot.Baggage.Get();
            if (item == nullptr) {
                if (slot.baggageType != BaggageType::None) {
                    return ::testing::AssertionFailure() << "place " << i << " has a kind, no item";
                }
                continue;
            }
            if (item->CurrentSlot.Get() != &slot || item->baggageType != slot.baggageType) {
                return ::testing::AssertionFailure() << "place " << i << " disagrees with its item";
            }
            if (std::find(recorded.begin(), recorded.end(), item) != recorded.end()) {
                return ::testing::AssertionFailure() << "an item is recorded twice";
            }
            recorded.push_back(item);
        }
        for (const engine::Ref<Baggage>& item : slots->allBaggage) {
            if (item && std::find(recorded.begin(), recorded.end(), item.Get()) == recorded.end()) {
                return ::testing::AssertionFailure() << "a committed item holds no place";
            }
        }
        return ::testing::AssertionSuccess();
    }

    ScratchFolder folder;
    std::optional<engine::Engine> engine;
    GameData data;
    ParticleSO particles;  // no effect template: merges spawn no effect
    ConveyorBelt* conveyor = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<AIRowSlot*> fronts;
    SlotManager* slots = nullptr;
    RaySelectionManager* selection = nullptr;
    std::vector<Baggage*> items;
};
