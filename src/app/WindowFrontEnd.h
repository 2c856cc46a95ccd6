// WindowFrontEnd: the desktop window a person plays in.
//
// Open() makes a resizable GLFW window titled "Belt Bistro" (portrait 540 x 960 unless told
// otherwise) with an OpenGL 3.3 core context and vsync. Run() then plays the game scene in it until
// the window is closed or the pause panel's Quit is pressed, one engine step per displayed frame
// with the real time since the last one (the engine caps it, so a stall or a dragged window does
// not fling the game forward).
// Promises:
// - The Screen always has the size of the window's framebuffer in pixels, so the camera, the
//   interface and the drawing follow a resize at once.
// - The left mouse button (and a touch, which the desktop hands on as that button) and every move
//   of the cursor reach the game through engine::Pointer::Feed, in pixels with the origin at the
//   bottom-left; a window whose pixels are larger than its screen units (high density) is scaled.
//   Events are fed in the order the window delivered them, each where it happened: a press or a
//   release at the cursor position of the last move before it (not where the cursor is by the
//   time the frame runs), then the moves after it. So a click lands where it was made.
// - Escape opens the pause panel, and closes it again (or the settings panel over it); it never
//   quits at once. A window that loses the focus pauses and shows the pause panel, which is
//   still up when the player comes back (PauseMenu.h).
// - Sound plays on the machine's default device through OpenAL (GameAudio.h: at most 50 ms
//   buffered); no device means a silent game, said once with --verbose.
// - F1 or the backquote key shows or hides the frame-time overlay.
// - Open() fails without side effects left behind, with a one-line reason, when there is no
//   display or no suitable GL; the caller falls back to the headless demo.
#pragma once

#include <string>

struct GameAssets;
struct GLFWwindow;

class WindowFrontEnd {
public:
    WindowFrontEnd() = default;
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    bool Open(int width, int height, std::string& error);
    // Plays until the window closes; returns the exit code.
    int Run(GameAssets& assets);

    // The window's pointer events as its callbacks hand them on, in window coordinates (origin
    // top-left); public so that a test can play a sequence of them into an open window.
    void CursorMoved(double x, double y);
    void LeftButtonChanged(bool pressed);

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorMove(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);

    // Feeds the held state at the cursor's last position, in engine screen pixels (origin
    // bottom-left).
    void FeedPointer();

    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    bool held_ = false;
    double cursorX_ = 0.0;  // the last cursor position the window reported
    double cursorY_ = 0.0;
    bool toggleOverlay_ = false;
    // What the keys and the focus asked the game's menu for, done in the loop between frames.
    bool escape_ = false;
    bool focusLost_ = false;
};
