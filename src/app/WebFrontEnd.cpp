/*
 * Runs the game inside a browser page as a chain of callbacks. Start() mounts the storage, the
 * page's answer to OnStorageReady() leads to BeginPlay(), and from then on the browser calls
 * Frame() through the file-level pointer. A frame follows the canvas size, steps the engine or the
 * bot, draws, and then offers changed progress to SyncStorage(). The page's pointer and visibility
 * events arrive between frames; both are ignored until the engine exists. Copies of the progress
 * are tracked by comparing Storage's change counter with the value noted at the last copy.
 */
#include "app/WebFrontEnd.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameAudio.h"
#include "app/GameView.h"
#include "app/HeadlessRunner.h"
#include "baggage/Baggage.h"
#include "baggage/Slot.h"
#include "baggage/SlotManager.h"
#include "data/GameAssets.h"
#include "jokers/JokerButtonBase.h"
#include "level/ConveyorBelt.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/input/Camera.h"
#include "platform/input/Haptics.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/ui/UIRect.h"
#include "scene/GameScene.h"
#include "ui/PauseMenu.h"
#include "ui/PauseMenuButton.h"

extern "C" {
// From the page (WebLibrary.js).
void bb_mount_storage(const char* folder, int wipe);
void bb_sync_storage();
void bb_install_page();
// Reads the canvas's CSS size, devicePixelRatio and the safe-area insets (CSS pixels: left,
// bottom, right, top); sets the drawing buffer to width x height when they are positive.
void bb_canvas_metrics(float* metrics);
void bb_set_canvas_size(int width, int height);
void bb_first_frame();
void bb_fail(const char* message);
}

namespace {

constexpr float kMaxPixelsPerCss = 3.0f;
// A copy to IndexedDB at most this often, unless the page is going away.
constexpr double kSyncIntervalMs = 500.0;
constexpr const char* kFontPath = "/assets/font.ttf";

// The main loop callback takes no argument, so the front end to run is kept here; it is set just
// before the loop starts and cleared by the destructor.
WebFrontEnd* running = nullptr;

void RunFrame() {
    if (running != nullptr) {
        running->Frame();
    }
}

}  // namespace

WebFrontEnd::WebFrontEnd(GameAssets& assets, const WebOptions& options)
    : assets_(assets), options_(options), dataFolder_(options.fresh ? "/demo" : "/progress") {}

// Cancels the loop only if this object is the one being run, so that no later animation frame
// reaches a destroyed front end.
WebFrontEnd::~WebFrontEnd() {
    if (running == this) {
        emscripten_cancel_main_loop();
        running = nullptr;
    }
}

void WebFrontEnd::Start() {
    engine::Storage::SetPersistentDataPath(dataFolder_);
    // A demo starts empty when it is opened, and keeps its progress across reloads of the page.
    bb_mount_storage(dataFolder_.c_str(), options_.fresh ? 1 : 0);
}

void WebFrontEnd::OnStorageReady(bool ok) {
    if (!ok) {
        // Private modes may refuse IndexedDB: the game still plays, its progress lasts the visit.
        engine::Log::Warning(
            "the browser's storage is not available; progress is kept only "
            "until the page closes");
    }
    // The changes counted up to here are the starting point, so opening the page does not by
    // itself cause a copy.
    syncedChanges_ = engine::Storage::CompletedChanges();
    BeginPlay();
}

// Builds the parts in order of need: the context must be current before GameView::Init(), and the
// screen size known before the scene loads. Either failure shows a message and returns with
// engine_ still null and no loop started, so the pointer and visibility calls do nothing and
// State() gives its short form.
void WebFrontEnd::BeginPlay() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        bb_fail(
            "This browser cannot show the game: WebGL 2 is not available. Try an up-to-date "
            "Chrome, Safari or Firefox, with hardware acceleration on.");
        return;
    }
    view_ = std::make_unique<GameView>();
    std::string why;
    if (!view_->Init(why, kFontPath)) {
        bb_fail(("The game could not start its drawing: " + why).c_str());
        return;
    }
    // The sound device and the sound set come after the first frame (Frame()).
    audio_ = std::make_unique<GameAudio>();
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetBuildList(GameBuildList(assets_));
    FollowCanvasSize();
    engine_->LoadSceneNow(0);
    if (options_.autoplay) {
        autoplay_ = std::make_unique<AutoplaySession>(
            *engine_, assets_, AutoplayOptions{options_.levels, kAutoplayLevelSeconds},
            autoplayLines_);
    }
    bb_install_page();
    running = this;
    // A rate of 0 ties the callback to the browser's animation frames; the last 0 makes this call
    // return normally instead of unwinding the caller's stack.
    emscripten_set_main_loop(RunFrame, 0, 0);
}

// Works out the drawing buffer from the CSS size. With 411.4 CSS pixels at a ratio of 2.625 the
// product is 1079.925, and adding 0.5 before the cut to int gives 1080. A ratio of 3.5 is held to
// 3. A canvas without size still gives 1 x 1.
void WebFrontEnd::FollowCanvasSize() {
    float metrics[7] = {};
    bb_canvas_metrics(metrics);
    const float ratio = std::clamp(metrics[2], 1.0f, kMaxPixelsPerCss);
    const int width = std::max(1, static_cast<int>(metrics[0] * ratio + 0.5f));
    const int height = std::max(1, static_cast<int>(metrics[1] * ratio + 0.5f));
    pixelsPerCss_ = ratio;
    // The buffer is touched only on a real change, since setting a canvas's size clears it and
    // this runs in every frame.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        bb_set_canvas_size(width, height);
        engine::Screen::SetSize(width, height);
    }
    // The insets are passed on even when the size is unchanged, scaled by the same ratio so that
    // they are in buffer pixels too.
    engine::Screen::SetSafeInsets(
        {metrics[3] * ratio, metrics[4] * ratio, metrics[5] * ratio, metrics[6] * ratio});
}

void WebFrontEnd::Frame() {
    const double startMs = emscripten_get_now();
    if (hidden_) {
        return;
    }
    FollowCanvasSize();
    // A negative lastFrameMs_ means there is no earlier frame to measure from, at the start or
    // after the page was hidden: the step is then 0 and no interval is recorded.
    const float dt =
        lastFrameMs_ < 0.0 ? 0.0f : static_cast<float>((startMs - lastFrameMs_) / 1000.0);
    if (lastFrameMs_ >= 0.0) {
        const double interval = startMs - lastFrameMs_;
        intervalMs_ += interval;
        worstIntervalMs_ = std::max(worstIntervalMs_, interval);
    }
    lastFrameMs_ = startMs;

    // While its run lasts the bot's session takes the place of the plain engine step; the frame
    // after it is done falls to the other branch and play continues on the same engine.
    if (autoplay_ && !autoplay_->Done()) {
        autoplay_->Step(dt);
        // Line by line, as the command line prints them.
        const std::string lines = autoplayLines_.str();
        if (!lines.empty()) {
            std::fputs(lines.c_str(), stdout);
            std::fflush(stdout);
            autoplayLines_.str(std::string());
        }
    } else {
        engine_->Step(dt);
    }
    view_->Draw(width_, height_);
    if (!drewFirstFrame_) {
        drewFirstFrame_ = true;
        bb_first_frame();
        // The page shows the game without waiting for the sound set to be made; nothing can be
        // heard before the first press wakes the page's audio anyway.
        audio_->OpenDevice();
        audio_->Attach();
    }
    SyncStorage(false);
    workMs_ += emscripten_get_now() - startMs;
    ++measuredFrames_;
}

// Starts a copy if the change counter has moved since the last one. Only one copy runs at a time:
// a request during a copy is remembered in syncAgain_, even an urgent one. With now false, a
// change 200 ms after the last copy began is left for a later frame, once 500 ms have passed; now
// true skips that wait.
void WebFrontEnd::SyncStorage(bool now) {
    if (engine::Storage::CompletedChanges() == syncedChanges_) {
        return;
    }
    if (syncing_) {
        syncAgain_ = true;
        return;
    }
    const double at = emscripten_get_now();
    if (!now && at - lastSyncMs_ < kSyncIntervalMs) {
        return;
    }
    syncing_ = true;
    syncAgain_ = false;
    lastSyncMs_ = at;
    // Noted before the copy starts, so a change made while it is running still counts as uncopied
    // afterwards.
    syncedChanges_ = engine::Storage::CompletedChanges();
    bb_sync_storage();
}

void WebFrontEnd::OnStorageSynced(bool ok) {
    syncing_ = false;
    if (ok) {
        ++syncs_;
    } else {
        engine::Log::Warning("progress could not be copied to the browser's storage; trying again");
        // A number never equals its own complement, so the counter is sure to differ. The retry in
        // a visible page still keeps to the 500 ms spacing.
        syncedChanges_ = ~engine::Storage::CompletedChanges();  // differs: the next check retries
    }
    // While the page is hidden no frame comes to copy what changed meanwhile.
    if (syncAgain_ || hidden_) {
        SyncStorage(hidden_);
    }
}

void WebFrontEnd::OnPointer(bool held, float x, float y) {
    if (!engine_ || (autoplay_ && !autoplay_->Done())) {
        return;  // the bot has the pointer until its run is over
    }
    engine::Pointer::Feed(held, {x, y});
}

// Acts only on a change of state, so a repeated event neither pauses twice nor resets the clock.
void WebFrontEnd::OnHidden(bool hidden) {
    if (!engine_ || hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    PauseMenu* menu = engine_->FindObjectOfType<PauseMenu>();
    if (autoplay_ && !autoplay_->Done()) {
        menu = nullptr;  // the bot plays on by itself once the page shows again
    }
    if (hidden && menu != nullptr) {
        menu->Pause();
    } else if (menu == nullptr) {
        engine_->SetPaused(hidden);
    }
    if (hidden) {
        emscripten_pause_main_loop();
        // The loop has just been paused, so no later frame would pick this change up; it has to be
        // copied now.
        SyncStorage(true);
    } else {
        // The time away is not a frame: the first frame back starts the clock again.
        lastFrameMs_ = -1.0;
        emscripten_resume_main_loop();
    }
}

void WebFrontEnd::OnPageHide() {
    SyncStorage(true);
}

// Fills the snapshot in two stages: the storage and autoplay fields exist from the beginning, the
// rest only once there is an engine, so a reader should look at "ready" first.
std::string WebFrontEnd::State() const {
    using Json = nlohmann::ordered_json;
    Json state;
    state["ready"] = engine_ != nullptr && drewFirstFrame_;
    state["storage"] = dataFolder_;
    state["syncs"] = syncs_;
    // Stays true from the first uncopied change until its copy is reported as done; a failed copy
    // keeps it true.
    state["pending"] = engine::Storage::CompletedChanges() != syncedChanges_ || syncing_;
    state["hidden"] = hidden_;
    state["autoplayDone"] = !autoplay_ || autoplay_->Done();
    if (!engine_) {
        return state.dump();
    }
    engine::Engine& engine = *engine_;
    state["frame"] = engine.FrameCount();
    state["gameTime"] = engine.GameTime();
    state["realTime"] = engine.RealTime();
    state["paused"] = engine.Paused();
    state["level"] = LevelManager::PlayedLevel(assets_.gameData);
    state["money"] = assets_.gameData.totalMoney;
    state["pulses"] = engine::Haptics::PulseCount();
    state["screen"] = {width_, height_};
    state["pixelsPerCss"] = pixelsPerCss_;
    state["interfaceScale"] = engine::UIRect::CanvasScale();

    // Screen pixels (origin bottom-left) to the page's CSS pixels (origin top-left).
    const auto css = [&](engine::Vec2 p) {
        return engine::Vec2(p.x / pixelsPerCss_,
                            (static_cast<float>(height_) - p.y) / pixelsPerCss_);
    };
    // An interface rectangle's top-left corner and size in CSS pixels.
    const auto cssRect = [&](const engine::UIRect& rect, Json& out) {
        const engine::ScreenRect r = rect.ScreenBounds();
        // The upper edge has the largest y on the screen, so Max().y together with min.x gives the
        // corner that the page calls top left.
        const engine::Vec2 topLeft = css({r.min.x, r.Max().y});
        out["x"] = topLeft.x;
        out["y"] = topLeft.y;
        out["width"] = r.size.x / pixelsPerCss_;
        out["height"] = r.size.y / pixelsPerCss_;
    };
    Json jokers = Json::array();
    for (const JokerButtonBase* joker : engine.FindObjectsOfType<JokerButtonBase>()) {
        const auto* rect = joker->Object().GetComponent<engine::UIRect>();
        if (rect == nullptr) {
            continue;
        }
        Json entry{{"name", joker->Object().Name()}, {"stock", joker->Stock()}};
        cssRect(*rect, entry);
        jokers.push_back(entry);
    }
    state["jokers"] = jokers;
    const PauseMenu* menu = engine.FindObjectOfType<PauseMenu>();
    state["pausePanel"] = menu != nullptr && menu->PausePanelShown();
    for (const PauseMenuButton* button : engine.FindObjectsOfType<PauseMenuButton>()) {
        const auto* rect = button->Object().GetComponent<engine::UIRect>();
        if (button->action == PauseMenuButton::Action::Resume && rect != nullptr) {
            Json resume;
            cssRect(*rect, resume);
            state["resumeButton"] = resume;
        }
    }

    Json items = Json::array();
    const engine::Camera* camera = engine::Camera::Main();
    if (ConveyorBelt* belt = ConveyorBelt::Instance(); belt != nullptr && camera != nullptr) {
        for (const auto& piece : belt->allConveyor) {
            // A belt piece carries its item as its first child; empty pieces and children that are
            // not Baggage are passed over.
            if (!piece || piece->GetTransform().ChildCount() == 0) {
                continue;
            }
            const engine::Transform* item = piece->GetTransform().GetChild(0);
            if (item->Object().GetComponent<Baggage>() == nullptr) {
                continue;
            }
            const engine::Vec3 p = camera->WorldToScreenPoint(item->Position());
            const engine::Vec2 at = css({p.x, p.y});
            items.push_back({{"x", at.x}, {"y", at.y}});
        }
    }
    state["beltItems"] = items;
    int inBar = 0;
    if (const SlotManager* slots = SlotManager::Instance()) {
        for (const Slot* slot : slots->allSlot) {
            inBar += slot != nullptr && !slot->IsFree() ? 1 : 0;
        }
    }
    state["barItems"] = inBar;
    // At least 1, so the averages can be read before any frame was measured. The first frame has
    // no interval before it, hence 61 frames share out 60 intervals.
    const double frames = static_cast<double>(std::max<std::uint64_t>(measuredFrames_, 1));
    state["frames"] = {{"count", measuredFrames_},
                       {"workMs", workMs_ / frames},
                       {"intervalMs", intervalMs_ / std::max(frames - 1.0, 1.0)},
                       {"worstIntervalMs", worstIntervalMs_}};
    return state.dump();
}
