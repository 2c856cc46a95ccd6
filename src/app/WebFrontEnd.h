// WebFrontEnd: the game in a phone's browser (WebAssembly + WebGL 2), beside the window front end.
//
// The page (web/index.html) downloads the program and its packed assets, then main() builds one
// WebFrontEnd and Start()s it:
// 1. Storage: the persistent data folder is an IndexedDB-backed folder ("/progress", or "/demo"
//    with ?fresh=1, which is emptied on every fresh navigation but kept across reloads). It is
//    read back from IndexedDB before the first scene starts, so nothing starts on defaults and
//    overwrites the player's files.
// 2. Play: a WebGL 2 context on the page's canvas, the game scene, and one frame per animation
//    frame of the browser: the pointer as fed, one engine step with the real time since the last
//    frame (the engine caps a stall), the same picture as the window (GameView). With ?autoplay=1
//    the bot plays its levels (AutoplaySession) and prints the CLI's lines to the console; the game
//    then goes on where it left off.
// Promises:
// - The canvas's drawing buffer is its CSS size times devicePixelRatio (at most 3), checked every
//   frame, so a resize or a turn of the phone shows at once; the interface keeps out of the
//   screen's safe-area insets (notches, rounded corners).
// - Touch (the first finger down is the pointer until it lifts; other fingers are ignored) and the
//   mouse's main button reach engine::Pointer::Feed at the event's own position in drawing-buffer
//   pixels. The page itself never scrolls, zooms, selects or opens a menu over the canvas.
// - A save that changed a file is copied to IndexedDB within half a second (never more than two
//   copies a second), and at once when the page is hidden or closed.
// - While the page is hidden no frame runs and the engine is paused: no game or real time passes.
//   Hiding the page opens the pause panel (PauseMenu.h), so the player comes back to it, still
//   paused; an autoplay run instead goes on by itself once the page shows again.
// - Sound plays through the toolchain's OpenAL (over Web Audio, GameAudio.h); browsers start it
//   only after a gesture, so the page wakes it at the first press or lift on the canvas.
// - State() is a JSON snapshot for the page's tests and demos (window.beltBistro.state()): time,
//   progress, the joker buttons', the pause panel's resume button's and belt items' places in CSS
//   pixels, whether the pause panel is up, the haptic pulses, the frame figures.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/WebOptions.h"

class AutoplaySession;
class GameAudio;
class GameView;
struct GameAssets;
namespace engine {
class Engine;
}

class WebFrontEnd {
public:
    WebFrontEnd(GameAssets& assets, const WebOptions& options);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Mounts and reads the storage; the game starts when it is read (OnStorageReady).
    void Start();

    // Calls from the page.
    void OnStorageReady(bool ok);
    void OnStorageSynced(bool ok);
    void OnPointer(bool held, float x, float y);
    void OnHidden(bool hidden);
    void OnPageHide();
    std::string State() const;
    // One frame of the game, on the browser's animation frame.
    void Frame();

private:
    void BeginPlay();
    void FollowCanvasSize();
    void SyncStorage(bool now);

    GameAssets& assets_;
    WebOptions options_;
    std::string dataFolder_;
    std::unique_ptr<GameAudio> audio_;  // outlives the engine that plays through it
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<AutoplaySession> autoplay_;
    std::ostringstream autoplayLines_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerCss_ = 1.0f;
    bool hidden_ = false;
    bool drewFirstFrame_ = false;
    double lastFrameMs_ = -1.0;

    // Copies to IndexedDB.
    std::uint64_t syncedChanges_ = 0;
    double lastSyncMs_ = -1.0e9;
    bool syncing_ = false;
    bool syncAgain_ = false;
    int syncs_ = 0;

    // Frame figures: the program's own work per frame and the time between frames, in ms.
    double workMs_ = 0.0;
    double intervalMs_ = 0.0;
    double worstIntervalMs_ = 0.0;
    std::uint64_t measuredFrames_ = 0;
};
