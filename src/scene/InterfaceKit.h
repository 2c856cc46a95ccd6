// InterfaceKit: the small pieces the interface is built from — a rectangle placed in its parent
// (UIRect anchors, pivot, offset, size), an image, a label, a button, a panel with its backdrop
// and card — all in reference pixels of the 540 x 960 canvas (UIRect.h).
#pragma once

#include <string>

#include "platform/MathTypes.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace InterfaceKit {

inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kTop{0.5f, 1.0f};
inline const engine::Vec2 kTopRight{1.0f, 1.0f};
inline const engine::Vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
inline const engine::Vec4 kCard{0.98f, 0.94f, 0.86f, 1.0f};
inline const engine::Vec4 kInk{0.20f, 0.14f, 0.10f, 1.0f};
inline const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Where a rectangle sits in its parent's: anchors, pivot, offset of the pivot, size beyond the
// anchors' span (UIRect.h).
struct Place {
    engine::Vec2 anchorMin;
    engine::Vec2 anchorMax;
    engine::Vec2 pivot;
    engine::Vec2 position;
    engine::Vec2 sizeDelta;
};

// A rectangle of fixed size around one anchor point.
Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
         engine::Vec2 pivot = kCentre);
// The whole of the parent's rectangle.
Place Fill();

engine::SceneObject& UIObject(std::string name, engine::SceneObject& parent, const Place& place);
engine::Image& AddImage(engine::SceneObject& object, std::string sprite, const engine::Vec4& color,
                        bool blocks);
engine::Label& AddLabel(engine::SceneObject& object, std::string text, float fontSize,
                        const engine::Vec4& color = kInk,
                        engine::Label::Alignment alignment = engine::Label::Alignment::Center);
engine::Label& TextObject(std::string name, engine::SceneObject& parent, const Place& place,
                          std::string text, float fontSize, const engine::Vec4& color = kInk);
engine::Button& AddButton(engine::SceneObject& object, std::string sprite);
// A full-canvas backdrop under `parent` that takes every press while shown, and the card at its
// centre (returned through `card`).
engine::SceneObject& Panel(std::string name, engine::SceneObject& parent, engine::Vec2 cardSize,
                           engine::SceneObject*& card);

}  // namespace InterfaceKit
