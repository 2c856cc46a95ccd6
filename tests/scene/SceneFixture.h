// The real game scene with the shipped content, a fixed seed and a scratch save folder, stepped at
// 1/60 s; taps go through the pointer entry as a finger's would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "baggage/Baggage.h"
#include "core/EventManager.h"
#include "data/GameAssets.h"
#include "level/ConveyorBelt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/input/Camera.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/ui/UIRect.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"
#include "support/TestSupport.h"

// Well inside the screen, in front of the main camera: where the bot or a finger could tap it.
inline bool OnScreen(const engine::Vec3& world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    const engine::Vec2 size = engine::Screen::Size();
    return p.z > 0.0f && p.x > 20.0f && p.y > 20.0f && p.x < size.x - 20.0f && p.y < size.y - 20.0f;
}

// The first item riding the belt, in piece order, that a finger could tap; nullptr if none.
inline Baggage* ItemOnBeltInSight() {
    for (const auto& piece : ConveyorBelt::Instance()->allConveyor) {
        if (piece->GetTransform().ChildCount() == 1) {
            auto* item = piece->GetTransform().GetChild(0)->Object().GetComponent<Baggage>();
            if (item != nullptr && item->IsMoveBand() &&
                OnScreen(item->GetTransform().Position())) {
                return item;
            }
        }
    }
    return nullptr;
}

// Counts OnWin and OnLose broadcasts while it exists.
struct LevelEndListener {
    LevelEndListener() {
        EventManager::AddHandler(GameEvent::OnWin, this, &LevelEndListener::OnWin);
        EventManager::AddHandler(GameEvent::OnLose, this, &LevelEndListener::OnLose);
    }
    ~LevelEndListener() {
        EventManager::RemoveHandler(GameEvent::OnWin, this, &LevelEndListener::OnWin);
        EventManager::RemoveHandler(GameEvent::OnLose, this, &LevelEndListener::OnLose);
    }
    LevelEndListener(const LevelEndListener&) = delete;
    LevelEndListener& operator=(const LevelEndListener&) = delete;
    void OnWin() { ++wins; }
    void OnLose() { ++losses; }
    int wins = 0;
    int losses = 0;
};

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    GameSceneFixture() : assets(std::make_unique<GameAssets>()) {
        EXPECT_TRUE(LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets));
        ContentTemplates::Current().FillCatalogues(*assets);
        engine::Random::Seed(12345);
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view message) { messages.emplace_back(message); });
    }
    ~GameSceneFixture() override { engine::Log::SetSink({}); }

    void Load() {
        engine.SetBuildList(GameBuildList(*assets));
        engine.LoadSceneNow(0);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }

    // Press and release on the item's screen point, fed whole between two frames; the pointer
    // hands out the press in the next frame and the release in the one after.
    static void Tap(const Baggage& item) {
        const engine::Vec3 screen =
            engine::Camera::Main()->WorldToScreenPoint(item.GetTransform().Position());
        engine::Pointer::Feed(true, {screen.x, screen.y});
        engine::Pointer::Feed(false, {screen.x, screen.y});
    }

    // A finger's tap on a button's screen position, and the frames it takes to act.
    void Press(const engine::Component& button) {
        const engine::Vec2 p = button.Object().GetComponent<engine::UIRect>()->ScreenPosition();
        engine::Pointer::Feed(true, p);
        engine::Pointer::Feed(false, p);
        Run(4 * kDt);
    }

    int Count(std::string_view message) const {
        int n = 0;
        for (const std::string& m : messages) {
            n += m == message ? 1 : 0;
        }
        return n;
    }

    ScratchFolder folder;
    std::unique_ptr<GameAssets> assets;
    std::vector<std::string> messages;
    engine::Engine engine;
};
