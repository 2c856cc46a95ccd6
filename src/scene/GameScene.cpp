#include "scene/GameScene.h"

#include <string>

#include "baggage/RaySelectionManager.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/TagHolder.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "data/GameAssets.h"
#include "decor/HoverAnimation.h"
#include "decor/RotationAnimation.h"
#include "decor/ScaleAnimation.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/input/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplinePath.h"
#include "scene/ContentTemplates.h"
#include "scene/GameInterface.h"
#include "scene/SceneLayout.h"
#include "scene/SceneProp.h"
#include "scene/SoundPlayer.h"

namespace {

engine::SceneObject& CreateAt(std::string name, const engine::Vec3& position) {
    engine::SceneObject& object = engine::CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    return object;
}

engine::SceneObject& CreateChild(std::string name, engine::SceneObject& parent,
                                 const engine::Vec3& localPosition) {
    engine::SceneObject& child = engine::CreateObject(std::move(name));
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

void BuildCamera() {
    engine::SceneObject& object = CreateAt("Main Camera", SceneLayout::CameraPosition());
    object.SetTag(engine::Camera::kMainCameraTag);
    object.GetTransform().SetRotation(SceneLayout::CameraRotation());
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = SceneLayout::kCameraFieldOfView;
    camera.fitAspect = SceneLayout::kCameraFitAspect;
}

void BuildTable() {
    // Solid, so an item put back on the belt under physics comes to rest on the table top.
    engine::SceneObject& table = CreateAt("Table", SceneLayout::TableCentre());
    table.SetLayer(SceneLayout::kTableLayer);
    table.AddComponent<engine::BoxCollider>().SetSize(SceneLayout::TableSize());
}

void BuildConveyor() {
    engine::SceneObject& beltPath = CreateAt("ConveyorSpline", engine::Vec3(0.0f));
    auto& belt = beltPath.AddComponent<engine::SplinePath>();
    belt.SetPoints(SceneLayout::BeltPoints());
    belt.SetClosed(true);

    engine::SceneObject& rampPath = CreateAt("RampSpline", engine::Vec3(0.0f));
    auto& ramp = rampPath.AddComponent<engine::SplinePath>();
    ramp.SetPoints(SceneLayout::RampPoints());

    engine::SceneObject& pieces = CreateAt("Conveyors", engine::Vec3(0.0f));

    engine::SceneObject& object = CreateAt("ConveyorBelt", SceneLayout::ConveyorPosition());
    auto& conveyor = object.AddComponent<ConveyorBelt>();
    conveyor.totalConveyorCount = SceneLayout::kBeltPieceCount;
    conveyor.conveyorTemplate = &ContentTemplates::Current().BeltPiece();
    conveyor.conveyorParent = pieces.GetTransform();
    conveyor.rampSpline = ramp;
    conveyor.conveyorSpline = belt;
    // Authored as the editor's button would: the pieces are part of the scene from its start.
    conveyor.RegenerateConveyor();
}

void BuildSlotBar() {
    engine::SceneObject& bar = CreateAt("SlotManager", engine::Vec3(0.0f));
    auto& manager = bar.AddComponent<SlotManager>();
    for (int i = 0; i < SceneLayout::kSlotCount; ++i) {
        engine::SceneObject& place =
            CreateAt("Slot" + std::to_string(i + 1), SceneLayout::SlotPosition(i));
        place.GetTransform().SetParent(&bar.GetTransform(), true);
        auto& slot = place.AddComponent<Slot>();
        slot.point = CreateChild("Point", place, engine::Vec3(0.0f)).GetTransform();
        // The last two places are one locked block at the end of the bar.
        if (i >= SceneLayout::kSlotCount - 2) {
            slot.isLock = true;
            slot.lockOpenLevel = i == SceneLayout::kSlotCount - 2
                                     ? SceneLayout::kSixthSlotOpenLevel
                                     : SceneLayout::kSeventhSlotOpenLevel;
            slot.lockArea = CreateChild("Lock", place, engine::Vec3(0.0f));
        } else {
            slot.lockOpenLevel = 1.0f;
        }
        manager.allSlot.push_back(&slot);
    }
}

void BuildCustomers() {
    CreateAt("AIManager", SceneLayout::CustomerSpawn()).AddComponent<AIManager>();
    for (int r = 0; r < SceneLayout::kRowCount; ++r) {
        engine::SceneObject& row =
            CreateAt("AIRow" + std::to_string(r + 1), SceneLayout::PlacePosition(r, 0));
        row.SetTag(TagHolder::AIRowController_Tag);
        auto& control = row.AddComponent<AIRowControl>();
        for (int p = 0; p < SceneLayout::kPlacesPerRow; ++p) {
            engine::SceneObject& place =
                CreateAt("AIRowSlot" + std::to_string(p + 1), SceneLayout::PlacePosition(r, p));
            place.GetTransform().SetParent(&row.GetTransform(), true);
            control.AIRowSlots.push_back(&place.AddComponent<AIRowSlot>());
        }
    }
    for (int e = 0; e < 2; ++e) {
        CreateAt("AIExitPoint" + std::to_string(e + 1), SceneLayout::ExitPosition(e))
            .SetTag(TagHolder::AIExitPoint_Tag);
    }
}

engine::SceneObject& CreateProp(std::string name, PropKind kind, engine::SceneObject* parent,
                                const engine::Vec3& position) {
    engine::SceneObject& prop = parent != nullptr ? CreateChild(std::move(name), *parent, position)
                                                  : CreateAt(std::move(name), position);
    prop.AddComponent<SceneProp>().kind = kind;
    return prop;
}

// The room's props and their motion, set as a level designer sets them: calm, slow loops that
// never compete with the food for the eye. All of it runs on game time, so it shares the fast
// first second and stands still while the game is paused.
void BuildProps() {
    // The kitchen's sign bobs up and down. Only a forward hover goes back and forth (the others
    // start each cycle afresh from the bottom), so the sign hangs in a mount whose forward axis
    // points up, and turns back upright inside it.
    engine::SceneObject& mount = CreateAt("KitchenSignMount", SceneLayout::KitchenSignPosition());
    mount.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    engine::SceneObject& sign =
        CreateProp("KitchenSign", PropKind::KitchenSign, &mount, engine::Vec3(0.0f));
    sign.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& hover = sign.AddComponent<HoverAnimation>();
    hover.HoverDirection = HoverDirection::Forward;
    hover.Ease = engine::Ease::InOutQuad;
    hover.Duration = 1.6f;
    hover.HoverDistance = 0.12f;

    // The lucky coin on the counter, one slow turn every five seconds.
    auto& coin = CreateProp("CounterCoin", PropKind::CounterCoin, nullptr,
                            SceneLayout::CounterCoinPosition())
                     .AddComponent<RotationAnimation>();
    coin.RotationDirection = RotationDirection::Y;
    coin.Distance = 360.0f;
    coin.Duration = 5.0f;

    // An arrow over each exit, pointing out of the room, pulses like a beckoning hand.
    for (int e = 0; e < 2; ++e) {
        engine::SceneObject& arrow =
            CreateProp("ExitArrow" + std::to_string(e + 1), PropKind::ExitArrow, nullptr,
                       SceneLayout::ExitArrowPosition(e));
        arrow.GetTransform().SetEulerAngles({0.0f, e == 0 ? 180.0f : 0.0f, 0.0f});
        auto& pulse = arrow.AddComponent<ScaleAnimation>();
        pulse.ScaleDirection = ScaleDirection::ScaleUp;
        pulse.Ease = engine::Ease::InOutQuad;
        pulse.Duration = 0.45f;
        pulse.ScaleFactor = 1.3f;
        pulse.Delay = 0.25f;
    }

    // The ceiling fan keeps the room cool.
    auto& fan =
        CreateProp("CeilingFan", PropKind::CeilingFan, nullptr, SceneLayout::CeilingFanPosition())
            .AddComponent<RotationAnimation>();
    fan.RotationDirection = RotationDirection::Y;
    fan.Distance = 360.0f;
    fan.Duration = 1.2f;
}

}  // namespace

void BuildGameScene(GameAssets& assets) {
    engine::SceneObject& gameManager = engine::CreateObject("GameManager");
    gameManager.AddComponent<GameManager>().data = &assets.gameData;

    engine::SceneObject& pool = engine::CreateObject("ObjectPool");
    pool.AddComponent<ObjectPool>();

    BuildCamera();
    BuildTable();

    engine::SceneObject& level = engine::CreateObject("LevelManager");
    auto& levelManager = level.AddComponent<LevelManager>();
    levelManager.gameData = &assets.gameData;
    levelManager.mainBaggageRatio = kMainBaggageRatio;

    BuildConveyor();
    BuildSlotBar();
    engine::CreateObject("RaySelectionManager").AddComponent<RaySelectionManager>().layerMask =
        SceneLayout::kItemMask;
    BuildCustomers();
    BuildProps();
    engine::CreateObject("SoundPlayer").AddComponent<SoundPlayer>();
    GameInterface::Build(assets);
}

std::vector<engine::SceneDefinition> GameBuildList(GameAssets& assets) {
    return {{"Game", [&assets] { BuildGameScene(assets); }}};
}
