// Helpers of the UI tests: UI objects placed in one call, and taps through the real pointer entry.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/UIRect.h"

// Step length that Press and Release hand to the engine, one sixtieth of a second, so each call
// advances the scene by exactly one frame.
constexpr float kFrame = 1.0f / 60.0f;

struct Placement {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 sizeDelta{100.0f};
    engine::Vec2 anchoredPosition{0.0f};
};

// The object joins its parent before the rect is added and placed; with a null parent it stays
// where CreateObject put it.
inline engine::UIRect& MakeRect(const std::string& name, const Placement& placement,
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = engine::CreateObject(name);
    if (parent != nullptr) {
        object.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.sizeDelta);
    rect.SetAnchoredPosition(placement.anchoredPosition);
    return rect;
}

// Feeds the pointer first and then runs one frame, so that frame sees it down; a full tap is Press
// followed by Release, two frames in all.
inline void Press(engine::Vec2 at) {
    engine::Pointer::Feed(true, at);
    engine::Engine::Current().Step(kFrame);
}

inline void Release(engine::Vec2 at) {
    engine::Pointer::Feed(false, at);
    engine::Engine::Current().Step(kFrame);
}
