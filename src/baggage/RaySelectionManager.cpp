#include "baggage/RaySelectionManager.h"

#include "baggage/ISelectable.h"
#include "baggage/SlotManager.h"
#include "core/SoundCue.h"
#include "platform/SceneObject.h"
#include "platform/input/Camera.h"
#include "platform/input/Haptics.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/spline/SplineFollower.h"

namespace {

ISelectable* SelectableOf(const engine::Transform& transform) {
    return transform.Object().GetComponent<ISelectable>();
}

// The nearest thing on `layerMask` under the pointer, seen from the main camera.
bool RayUnderPointer(std::uint32_t layerMask, engine::RaycastHit& hit) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Pointer::Position());
    return engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kUnlimited,
                                    layerMask, hit);
}

}  // namespace

void RaySelectionManager::Update() {
    if (canSelect) {
        SelectBaggage();
    }
}

void RaySelectionManager::PutBackHeld() {
    if (engine::Transform* held = currentBaggage.Get()) {
        if (ISelectable* selectable = SelectableOf(*held)) {
            selectable->INotSelected();
        }
    }
    currentBaggage.Reset();
}

void RaySelectionManager::SelectBaggage() {
    // A press that began on a button is the UI's, from its press to its release.
    const bool pressOnScene = !engine::Pointer::PressBeganOverUI();
    if (!SlotManager::Instance()->CanAddBaggage()) {
        // The bar is full: a press on an item is heard to be refused.
        engine::RaycastHit hit;
        if (pressOnScene && engine::Pointer::Pressed() && RayUnderPointer(layerMask, hit) &&
            SelectableOf(*hit.transform) != nullptr) {
            SoundCue::Play(Sound::Refused);
        }
        return;
    }
    if (!pressOnScene) {
        return;
    }
    // Nothing held, pressed or let go: whatever lies under the pointer changes nothing.
    engine::Transform* held = currentBaggage.Get();
    if (held == nullptr && !engine::Pointer::Held() && !engine::Pointer::Released()) {
        return;
    }
    if (engine::Camera::Main() == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    if (!RayUnderPointer(layerMask, hit)) {
        PutBackHeld();
        return;
    }

    engine::Transform& hitTransform = *hit.transform;
    // Items still on the ramp cannot be taken, and they do not end a hold either.
    if (hitTransform.Object().GetComponent<engine::SplineFollower>() != nullptr) {
        return;
    }
    ISelectable* hitSelectable = SelectableOf(hitTransform);
    if (hitSelectable == nullptr) {
        return;
    }

    if (engine::Pointer::Held()) {
        if (held == nullptr) {
            currentBaggage = &hitTransform;
            hitSelectable->ISelect();
        } else if (held != &hitTransform) {
            PutBackHeld();
        }
        return;
    }
    if (engine::Pointer::Released() && held != nullptr) {
        engine::Haptics::LightImpact();
        if (ISelectable* selectable = SelectableOf(*held)) {
            selectable->ISelected();
        }
        currentBaggage.Reset();
    }
}
