// GameView: one picture of the running game — the 3D scene from the main camera, the interface
// over it, and the frame-time overlay when it is shown — into whatever framebuffer is bound.
//
// The window, the screenshot and the render benchmark all draw through it, so they show the same.
// Init() needs a current GL 3.3 context and fails with a one-line reason; Draw() clears the whole
// width x height viewport first, and draws the scene only while a main camera exists (between
// scenes only the interface is drawn).
#pragma once

#include <memory>
#include <string>

#include "render/Font.h"

namespace render {
class FrameOverlay;
class SceneRenderer;
class UIRenderer;
}  // namespace render

class GameView {
public:
    GameView();
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // `fontPath`: the interface's font (the browser packs its own copy).
    bool Init(std::string& error, const std::string& fontPath = render::Font::kDefaultPath);
    void Draw(int width, int height);
    void ToggleOverlay();

private:
    std::unique_ptr<render::SceneRenderer> scene_;
    std::unique_ptr<render::UIRenderer> ui_;
    std::unique_ptr<render::FrameOverlay> overlay_;
};
