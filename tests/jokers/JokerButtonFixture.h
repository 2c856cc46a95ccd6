// A joker button of class T for the joker tests: an 80 × 80 pixel button at a screen point, with
// its stock, its two badges and a hidden buy panel, built as the scene builder would build one.
#pragma once

#include "data/JokerDataSO.h"
#include "platform/Engine.h"
#include "platform/MathTypes.h"
#include "platform/input/Pointer.h"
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
