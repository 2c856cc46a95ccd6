// Helpers of the joker tests. A joker button of class T: an 80 × 80 pixel button at a screen point,
// with its stock, its two badges and a hidden buy panel, built as the scene builder would build
// one.
#pragma once

#include "core/EventManager.h"
#include "data/JokerDataSO.h"
#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

template <class T>
T& AddJokerButton(const char* name, engine::Vec2 at, JokerDataSO& stock,
                  engine::SceneObject*& panel) {
    engine::BuildScope build;
    engine::SceneObject& button = engine::CreateObject(name);
    auto& rect = button.AddComponent<engine::UIRect>();
    rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect.SetSizeDelta(engine::Vec2(80.0f, 80.0f));
    rect.SetAnchoredPosition(at);
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    T& joker = button.AddComponent<T>();
    joker.JokerDataSO = &stock;
    joker.Corner_Count = &engine::CreateObject("Corner_Count").AddComponent<engine::Label>();
    joker.Corner_Count_Add = &engine::CreateObject("Corner_Count_Add");
    panel = &engine::CreateObject("BuyPanel");
    panel->SetActive(false);
    joker.buyJokerPanel = panel;
    return joker;
}

// Presses and releases at a point; the click happens in the second of the two frames that follow.
inline void FeedTap(engine::Vec2 at) {
    engine::Pointer::Feed(true, at);
    engine::Pointer::Feed(false, at);
}

// Counts the OnJoker broadcasts while it exists.
struct JokerEvents {
    JokerEvents() { EventManager::AddHandler(GameEvent::OnJoker, this, &JokerEvents::OnJoker); }
    ~JokerEvents() { EventManager::RemoveHandler(GameEvent::OnJoker, this, &JokerEvents::OnJoker); }
    JokerEvents(const JokerEvents&) = delete;
    JokerEvents& operator=(const JokerEvents&) = delete;
    void OnJoker() { ++count; }
    int count = 0;
};

// Well inside the screen, in front of the main camera: where the bot or a finger could tap it.
inline bool OnScreen(const engine::Vec3& world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    const engine::Vec2 size = engine::Screen::Size();
    return p.z > 0.0f && p.x > 20.0f && p.y > 20.0f && p.x < size.x - 20.0f && p.y < size.y - 20.0f;
}
