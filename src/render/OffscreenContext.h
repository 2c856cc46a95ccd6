// OffscreenContext: a place to draw without a visible window, for screenshots, tests and
// benchmarks.
//
// It opens a hidden GLFW window with an OpenGL 3.3 core context, makes that context current on the
// calling thread, and gives it a framebuffer of its own of the requested size (RGBA8 colour,
// 24-bit depth, 8-bit stencil). Drawing after Bind() lands in that framebuffer, never on screen.
// Promises:
// - Ok() tells whether everything above worked; when it did not (no display, no GL 3.3), Error()
//   says why in one line and nothing else may be called but the destructor.
// - ReadPixels() returns width * height RGBA bytes, rows from the bottom up, so the pixel at
//   screen point (x, y) (origin bottom-left, as everywhere in the engine) starts at byte
//   4 * (y * width + x). Alpha is forced to 255: the picture is opaque whatever was drawn.
// - Several contexts may live at once (GLFW is started with the first and stopped with the last);
//   the one made current last is current. Use it on one thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

namespace render {

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Makes the context current, binds its framebuffer and sets the viewport to its size.
    void Bind();
    // Waits for the drawing to finish and reads the framebuffer back (see the header comment).
    std::vector<std::uint8_t> ReadPixels();

private:
    void Fail(std::string why);

    int width_ = 0;
    int height_ = 0;
    bool ok_ = false;
    bool glfwStarted_ = false;
    std::string error_;
    GLFWwindow* window_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

}  // namespace render
