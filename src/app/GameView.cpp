/*
 * Draws a frame in three layers, each over the one before: scene, interface, overlay. The overlay
 * is drawn through the interface renderer, so a successful Init has to come before the first Draw.
 */
#include "app/GameView.h"

#include "platform/input/Camera.h"
#include "render/FrameOverlay.h"
#include "render/GlCommon.h"
#include "render/SceneRenderer.h"
#include "render/UIRenderer.h"

GameView::GameView()
    : scene_(std::make_unique<render::SceneRenderer>()),
      ui_(std::make_unique<render::UIRenderer>()),
      overlay_(std::make_unique<render::FrameOverlay>()) {}

// Defined here because unique_ptr needs the complete renderer types to delete them, and the header
// only declares them.
GameView::~GameView() = default;

bool GameView::Init(std::string& error, const std::string& fontPath) {
    if (!scene_->Init()) {
        error = "the scene renderer did not start: " + scene_->Error();
        return false;
    }
    if (!ui_->Init(fontPath)) {
        error = "the interface renderer did not start";
        return false;
    }
    return true;
}

void GameView::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        scene_->Draw(*camera, width, height);
    } else {
        // Without a camera nothing else would wipe the previous frame from under the interface.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_->Draw(width, height);
    overlay_->Draw(*ui_, width, height);
}

void GameView::ToggleOverlay() {
    overlay_->Toggle();
}
