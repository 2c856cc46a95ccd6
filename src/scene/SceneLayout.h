// SceneLayout: where everything of the game scene stands, for a portrait phone screen (540 x 960).
//
// The table is the plane y = 0, seen from the player's side (-z) by a camera above and behind the
// slot bar; +x is the screen's right, +z runs away from the player (up the screen). From the bottom
// of the screen to the top: the slot bar, the belt loop, the three customer rows, the customers'
// spawn point; the ramp comes down from the far right onto the belt's right side; the two exits are
// left and right of the rows.
//
// What it promises:
// - Every point here projects inside the screen through the main camera, with a margin, so every
//   item on the belt, every slot and every customer place can be seen and tapped: at 540 x 960,
//   and through the camera's fit on a screen of any other shape.
// - The belt loop is closed, flat at y = 0 and laid out so that its pieces, spread evenly along it,
//   never come within a piece's width of each other; its right side runs straight along the ramp's
//   end, where a waiting item overlaps each passing piece's landing box.
// - The ramp starts exactly where the conveyor spawns items (its object's position + 5 along z)
//   and ends beside the belt at resting height: an item waiting there has its bottom on the table
//   top, clear of the items riding past on the belt.
// - The table top (y = 0) lies under the whole belt, so an item put back on the belt with physics
//   rests there until a free piece picks it up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"

class SceneLayout {
public:
    SceneLayout() = delete;

    // Physics layers. Only items are on kItemLayer, the tap selection's only layer; nothing is on
    // layer 6, which the ramp check treats as "hold": the ramp never waits for scenery.
    static constexpr int kItemLayer = 7;
    static constexpr int kBeltLayer = 8;
    static constexpr int kTableLayer = 9;
    static constexpr std::uint32_t kItemMask = 1u << kItemLayer;

    // Food items: the food's model stands kItemSize * 0.5 below the item's centre, which sits
    // kItemRestHeight high when the food stands on the table; the model is drawn kItemDrawnSize
    // wide for each unit of its own space (FoodMeshes.h), so it reads at phone size. The hit box
    // of its kind (FoodKinds.h) is laid over the model as drawn (ContentTemplates.cpp).
    static constexpr float kItemSize = 0.6f;
    static constexpr float kItemRestHeight = kItemSize * 0.5f + 0.001f;
    static constexpr float kItemDrawnSize = kItemSize * 1.3f;

    // The belt: a rounded rectangle round kBeltCentre, kBeltHalfWidth across x, kBeltHalfDepth
    // along z, corners of kBeltCornerRadius; kBeltPieceCount pieces at follow speed 1.
    static constexpr float kBeltHalfWidth = 3.0f;
    static constexpr float kBeltHalfDepth = 2.0f;
    static constexpr float kBeltCornerRadius = 1.0f;
    static constexpr int kBeltPieceCount = 18;
    static constexpr float kBeltSpeed = 1.0f;
    // A piece's landing box (trigger): wide across the belt so it reaches an item waiting at the
    // ramp's end, short along it so an item never overlaps two pieces.
    static constexpr float kPieceBoxAcross = 1.6f;
    static constexpr float kPieceBoxAlong = 0.6f;
    static constexpr float kPieceBoxHeight = 0.6f;

    // Slot bar: kSlotCount places, kSlotSpacing apart, centred on x = 0; the last two are locked
    // until the levels below.
    static constexpr int kSlotCount = 7;
    static constexpr float kSlotSpacing = 0.9f;
    static constexpr float kSixthSlotOpenLevel = 3.0f;
    static constexpr float kSeventhSlotOpenLevel = 6.0f;

    // Customer rows: kRowCount rows of kPlacesPerRow places, kPlaceSpacing apart, the front place
    // nearest the belt.
    static constexpr int kRowCount = 3;
    static constexpr int kPlacesPerRow = 3;
    static constexpr float kRowSpacing = 2.0f;
    static constexpr float kPlaceSpacing = 1.0f;

    // Customers walk at this speed and stop this short of their place (the arrival test is 0.1).
    static constexpr float kCustomerSpeed = 3.5f;
    static constexpr float kCustomerStoppingDistance = 0.05f;

    // Ramp items follow at this speed until their ramp check gives them the conveyor's ramp speed:
    // the same speed, so an item leaves the hatch at once and has ridden a unit by the next spawn
    // half a second later, clear of kRampSpacing; the queue then never has to move it on.
    static constexpr float kRampStartSpeed = 2.0f;
    // Items queue on the ramp at least kRampSpacing apart along it, centre to centre, where it
    // runs straight: every food is drawn at most kItemDrawnSize long; where the ramp bends
    // between two of them, kRampLean more for each unit of the bend's sine, as every food is drawn
    // at most kItemDrawnSize tall and the upper one's top leans towards the lower one.
    static constexpr float kRampSpacing = kItemDrawnSize * 1.05f;
    static constexpr float kRampLean = kItemDrawnSize * 1.2f;

    // The merge effect's life, in game seconds.
    static constexpr float kMergeEffectLife = 1.0f;

    static engine::Vec3 BeltCentre();
    // The belt's closed path, through points on the rounded rectangle (world = local: the path's
    // object stands at the origin).
    static std::vector<engine::Vec3> BeltPoints();

    static engine::Vec3 ConveyorPosition();
    // The ramp's open path from the spawn point (ConveyorPosition() + (0, 0, 5)) to its end.
    static std::vector<engine::Vec3> RampPoints();
    static engine::Vec3 RampEnd();

    // The table's solid box (centre, size); its top is y = 0.
    static engine::Vec3 TableCentre();
    static engine::Vec3 TableSize();

    static engine::Vec3 SlotPosition(int index);
    static engine::Vec3 PlacePosition(int row, int place);
    static engine::Vec3 CustomerSpawn();
    static engine::Vec3 ExitPosition(int index);  // 0 left, 1 right

    // The props (SceneProp.h): where each stands, all in view and clear of every path, place and
    // piece of the interface.
    static engine::Vec3 KitchenSignPosition();
    static engine::Vec3 CounterCoinPosition();
    static engine::Vec3 ExitArrowPosition(int index);  // 0 left, 1 right
    static engine::Vec3 CeilingFanPosition();

    static engine::Vec3 CameraPosition();
    static engine::Vec3 CameraTarget();
    static constexpr float kCameraFieldOfView = 60.0f;
    // The camera keeps the view of the portrait reference screen on any other (Camera.h).
    static constexpr float kCameraFitAspect = 540.0f / 960.0f;
    // The camera's rotation looking from CameraPosition() at CameraTarget(), world up kept up.
    static engine::Quat CameraRotation();
};
