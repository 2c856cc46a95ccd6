// Helpers of the joker tests. A joker button of class T: an 80 × 80 pixel button at a screen point,
// with its stock, its two badges and a hidden buy panel, built as the scene builder would build
// one.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/BaggageType.h"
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

// A use of a joker that must change nothing: with nothing to act on (the customers below), or
// with no stock, when its buy panel opens instead.
struct IdleUse {
    std::string name;
    std::vector<BaggageType> customers;
    int stockBefore;
    bool panelOpens;
};

// What every idle use leaves: the stock as it was, no OnJoker, the buy panel shown exactly when
// the stock was out and tap selection off exactly while it is shown.
inline void ExpectIdleUse(const IdleUse& use, const JokerDataSO& stock, const JokerEvents& events,
                          const engine::SceneObject& panel, bool canSelect) {
    EXPECT_EQ(stock.JokerCount(), use.stockBefore);
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(panel.ActiveSelf(), use.panelOpens);
    EXPECT_EQ(canSelect, !use.panelOpens);
}
