#include "app/WindowFrontEnd.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

#include "app/GameAudio.h"
#include "app/GameView.h"
#include "platform/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "scene/GameScene.h"
#include "scene/GameSounds.h"
#include "ui/PauseMenu.h"

namespace {

// While minimised the loop waits for events this long at most between frames.
constexpr double kMinimisedWait = 0.1;

std::string lastGlfwError;

void RememberGlfwError(int code, const char* description) {
    (void)code;
    lastGlfwError = description != nullptr ? description : "unknown GLFW error";
}

GLFWwindow* CreateWindow(int width, int height, int samples) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    return glfwCreateWindow(width, height, "Belt Bistro", nullptr, nullptr);
}

}  // namespace

WindowFrontEnd::~WindowFrontEnd() {
    if (window_ != nullptr) {
        glfwDestroyWindow(window_);
    }
    if (glfwStarted_) {
        glfwTerminate();
    }
}

bool WindowFrontEnd::Open(int width, int height, std::string& error) {
    glfwSetErrorCallback(RememberGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot start GLFW: " + lastGlfwError;
        return false;
    }
    glfwStarted_ = true;
    // Smooth edges when the driver offers them; a plain framebuffer otherwise.
    window_ = CreateWindow(width, height, 4);
    if (window_ == nullptr) {
        window_ = CreateWindow(width, height, 0);
    }
    if (window_ == nullptr) {
        error = "cannot open an OpenGL 3.3 window: " + lastGlfwError;
        glfwTerminate();
        glfwStarted_ = false;
        return false;
    }
    // Until the first move event: where the cursor stands as the window opens.
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursorMove);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    return true;
}

void WindowFrontEnd::FeedPointer() {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
    const double scaleX = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
    const engine::Vec2 position(static_cast<float>(cursorX_ * scaleX),
                                static_cast<float>(pixelHeight - cursorY_ * scaleY));
    engine::Pointer::Feed(held_, position);
}

void WindowFrontEnd::CursorMoved(double x, double y) {
    cursorX_ = x;
    cursorY_ = y;
    FeedPointer();
}

void WindowFrontEnd::LeftButtonChanged(bool pressed) {
    // Where the events put the cursor, not where it is now: asking the window for the cursor
    // reads its present position, which the hand may already have moved on from.
    held_ = pressed;
    FeedPointer();
}

void WindowFrontEnd::OnMouseButton(GLFWwindow* window, int button, int action, int mods) {
    (void)mods;
    if (button != GLFW_MOUSE_BUTTON_LEFT || (action != GLFW_PRESS && action != GLFW_RELEASE)) {
        return;
    }
    static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window))
        ->LeftButtonChanged(action == GLFW_PRESS);
}

void WindowFrontEnd::OnCursorMove(GLFWwindow* window, double x, double y) {
    static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window))->CursorMoved(x, y);
}

void WindowFrontEnd::OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    (void)scancode;
    (void)mods;
    if (action != GLFW_PRESS) {
        return;
    }
    if (key == GLFW_KEY_ESCAPE) {
        static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window))->escape_ = true;
    } else if (key == GLFW_KEY_F1 || key == GLFW_KEY_GRAVE_ACCENT) {
        static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window))->toggleOverlay_ = true;
    }
}

void WindowFrontEnd::OnFocus(GLFWwindow* window, int focused) {
    if (focused == GLFW_FALSE) {
        static_cast<WindowFrontEnd*>(glfwGetWindowUserPointer(window))->focusLost_ = true;
    }
}

int WindowFrontEnd::Run(GameAssets& assets) {
    GameView view;
    std::string why;
    if (!view.Init(why)) {
        std::fprintf(stderr, "beltbistro: cannot prepare the renderers: %s\n", why.c_str());
        return 1;
    }
    // Opened once the first frame is on screen, with the sound set: a sound server can take tens
    // of milliseconds to answer, or to say there is no device.
    GameAudio audio;
    engine::Engine engine;
    PauseMenu::ClearQuitRequest();
    engine.SetBuildList(GameBuildList(assets));
    int pixelWidth = 0;
    int pixelHeight = 0;
    glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
    engine::Screen::SetSize(pixelWidth, pixelHeight);
    engine.LoadSceneNow(0);

    double last = glfwGetTime();
    bool soundReady = false;
    while (glfwWindowShouldClose(window_) == GLFW_FALSE && !PauseMenu::QuitRequested()) {
        glfwPollEvents();
        if (escape_ || focusLost_) {
            if (PauseMenu* menu = engine.FindObjectOfType<PauseMenu>()) {
                if (escape_) {
                    menu->Back();
                } else {
                    menu->Pause();
                }
            }
            escape_ = false;
            focusLost_ = false;
        }
        if (toggleOverlay_) {
            toggleOverlay_ = false;
            view.ToggleOverlay();
        }
        glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
        if (pixelWidth != engine::Screen::Width() || pixelHeight != engine::Screen::Height()) {
            engine::Screen::SetSize(pixelWidth, pixelHeight);
        }
        // The engine caps a long frame (a stall, a dragged window) itself.
        const double now = glfwGetTime();
        const double dt = std::max(now - last, 0.0);
        last = now;
        engine.Step(static_cast<float>(dt));
        if (pixelWidth < 1 || pixelHeight < 1) {
            // Minimised: nothing to draw, and no vsync to pace the loop.
            glfwWaitEventsTimeout(kMinimisedWait);
            continue;
        }
        view.Draw(pixelWidth, pixelHeight);
        glfwSwapBuffers(window_);
        if (!soundReady) {
            // The device and the sound set come once the first frame is on screen, so the window
            // shows the game without waiting for them; the music then starts fading in.
            audio.OpenDevice();
            audio.Attach();
            GameSounds::StartMusic();
            soundReady = true;
        }
    }
    return 0;
}
