// The full game scene of the benchmarks: the shipped content, the bot playing, the save files in
// a scratch folder of their own (removed at the end). Header only: every .cpp of bench/ is a
// benchmark program of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/AutoplayBot.h"
#include "data/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "platform/input/Screen.h"
#include "scene/ContentTemplates.h"
#include "scene/GameScene.h"

class BenchScene {
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;

    struct Options {
        std::filesystem::path base = std::filesystem::temp_directory_path();  // of the folder
        int level = 0;                       // 0: the authored starting level
        std::optional<engine::Vec2> screen;  // the screen's size, when it matters
    };

    // `name` names the scratch folder ("<name>-<pid>" under options.base).
    BenchScene(const std::string& name, const Options& options)
        : folder_(options.base / (name + "-" + std::to_string(::getpid()))),
          assets_(std::make_unique<GameAssets>()) {
        std::filesystem::create_directories(folder_);
        engine::Storage::SetPersistentDataPath(folder_.string());
        LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, *assets_);
        if (options.level > 0) {
            assets_->gameData.levelCount = options.level;
        }
        templates_.FillCatalogues(*assets_);
        running_ = std::make_unique<Running>();
        if (options.screen) {
            engine::Screen::SetSize(static_cast<int>(options.screen->x),
                                    static_cast<int>(options.screen->y));
        }
        running_->engine.SetBuildList(GameBuildList(*assets_));
        running_->engine.LoadSceneNow(0);
    }
    ~BenchScene() {
        running_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // One frame as the game runs it with the bot: the bot looks and taps, then the engine steps.
    void Frame() {
        running_->bot.Think();
        running_->engine.Step(kFrameDt);
    }
    void Play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
        }
    }

    // The level's scene from its start, with the bot ready to play it.
    void Restart(int level) {
        if (level > 0) {
            assets_->gameData.levelCount = level;
        }
        running_->engine.LoadSceneNow(0);
        running_->bot.Reset();
    }

    engine::Engine& Engine() { return running_->engine; }
    AutoplayBot& Bot() { return running_->bot; }

private:
    // The engine goes before the folder, and the bot before the engine.
    struct Running {
        engine::Engine engine;
        AutoplayBot bot;
    };

    std::filesystem::path folder_;
    std::unique_ptr<GameAssets> assets_;
    const ContentTemplates templates_;
    std::unique_ptr<Running> running_;
};
