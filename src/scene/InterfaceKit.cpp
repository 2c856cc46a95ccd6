/*
 * Turns a Place into a live object and hangs components on it. UIObject creates the object,
 * parents it and copies the Place into its UIRect; the Add functions then put an image, label or
 * button on an object that already exists. TextObject, AddButton and Panel are composed from
 * these.
 */
#include "scene/InterfaceKit.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/ui/UIRect.h"
#include "scene/SpriteNames.h"

namespace InterfaceKit {

// Both anchors are the same point, so they span nothing and sizeDelta is the rectangle's whole
// size.
Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

// The anchors span the parent corner to corner and sizeDelta adds nothing, so the rectangle takes
// the parent's size.
Place Fill() {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

engine::SceneObject& UIObject(std::string name, engine::SceneObject& parent, const Place& place) {
    engine::SceneObject& object = engine::CreateObject(std::move(name));
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.sizeDelta);
    rect.SetAnchoredPosition(place.position);
    return object;
}

engine::Image& AddImage(engine::SceneObject& object, std::string sprite, const engine::Vec4& color,
                        bool blocks) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = blocks;
    return image;
}

engine::Label& AddLabel(engine::SceneObject& object, std::string text, float fontSize,
                        const engine::Vec4& color, engine::Label::Alignment alignment) {
    auto& label = object.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

engine::Label& TextObject(std::string name, engine::SceneObject& parent, const Place& place,
                          std::string text, float fontSize, const engine::Vec4& color) {
    return AddLabel(UIObject(std::move(name), parent, place), std::move(text), fontSize, color);
}

// The image goes on with blocks set, so the button has an area that takes presses.
engine::Button& AddButton(engine::SceneObject& object, std::string sprite) {
    AddImage(object, std::move(sprite), kWhite, true);
    return object.AddComponent<engine::Button>();
}

// The card is a child of the returned backdrop, so switching the panel off hides both.
engine::SceneObject& Panel(std::string name, engine::SceneObject& parent, engine::Vec2 cardSize,
                           engine::SceneObject*& card) {
    engine::SceneObject& panel = UIObject(std::move(name), parent, Fill());
    AddImage(panel, "", kBackdrop, true);
    card = &UIObject("Card", panel, At(kCentre, {0.0f, 0.0f}, cardSize));
    AddImage(*card, SpriteNames::kPanel, kCard, true);
    return panel;
}

}  // namespace InterfaceKit
