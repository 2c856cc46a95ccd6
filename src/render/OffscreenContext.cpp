/*
 * Opens an invisible window for its OpenGL 3.3 core context and draws into a framebuffer of the
 * requested size, which can be read back as RGBA bytes. The constructor works in stages and stops
 * at the first failure with a message stored; the destructor then frees whatever stages were
 * reached. GLFW itself is shared by all contexts through a use count.
 */
#include "render/OffscreenContext.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <utility>

namespace render {

namespace {

// GLFW is one library for the whole process: started by the first context, stopped by the last.
int glfwUsers = 0;

// GLFW reports reasons through a callback, not a return value, so the latest one is kept here for
// the messages built below.
std::string lastGlfwError;

void RememberGlfwError(int code, const char* description) {
    (void)code;
    lastGlfwError = description != nullptr ? description : "unknown GLFW error";
}

// The callback is set before glfwInit so that a failed start has its reason recorded. The count
// rises only on success, so a failed call must not be paired with StopGlfw().
bool StartGlfw(std::string& error) {
    if (glfwUsers == 0) {
        glfwSetErrorCallback(RememberGlfwError);
        if (glfwInit() != GLFW_TRUE) {
            error = "cannot start GLFW: " + lastGlfwError;
            return false;
        }
    }
    ++glfwUsers;
    return true;
}

void StopGlfw() {
    if (--glfwUsers == 0) {
        glfwTerminate();
    }
}

}  // namespace

// Sizes below 1 are raised to 1, so the renderbuffers always have some area.
OffscreenContext::OffscreenContext(int width, int height)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {
    if (!StartGlfw(error_)) {
        return;
    }
    // Set before the window is tried, so the destructor gives back this use of GLFW even when no
    // window opens.
    glfwStarted_ = true;

    // Hints persist between windows in GLFW, so any left by earlier code are cleared first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    // The window only carries the context; its own surface is never drawn to.
    window_ = glfwCreateWindow(16, 16, "Belt Bistro", nullptr, nullptr);
    if (window_ == nullptr) {
        Fail("cannot open an OpenGL 3.3 core context: " + lastGlfwError);
        return;
    }
    glfwMakeContextCurrent(window_);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char why[96];
        std::snprintf(why, sizeof why, "the %d x %d framebuffer is incomplete (status 0x%x)",
                      width_, height_, status);
        Fail(why);
        return;
    }
    // A new context's viewport has the size of its 16 x 16 window, not of the framebuffer.
    glViewport(0, 0, width_, height_);
    ok_ = true;
}

// The context is made current for the deletions, then let go before its window is destroyed; GLFW
// is stopped last, as the calls before need it.
OffscreenContext::~OffscreenContext() {
    if (window_ != nullptr) {
        glfwMakeContextCurrent(window_);
        if (framebuffer_ != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (colour_ != 0) {
            glDeleteRenderbuffers(1, &colour_);
        }
        if (depth_ != 0) {
            glDeleteRenderbuffers(1, &depth_);
        }
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window_);
    }
    if (glfwStarted_) {
        StopGlfw();
    }
}

void OffscreenContext::Fail(std::string why) {
    error_ = std::move(why);
    ok_ = false;
}

// Needs an opened window. It sets all three again, since other code may have changed the context,
// framebuffer or viewport.
void OffscreenContext::Bind() {
    glfwMakeContextCurrent(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Returns four bytes a pixel, with the bottom row first as OpenGL orders them; a 2 x 2 picture
// gives 16 bytes.
std::vector<std::uint8_t> OffscreenContext::ReadPixels() {
    Bind();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) *
                                     static_cast<std::size_t>(height_) * 4u);
    glFinish();
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Every fourth byte is alpha. It is made opaque whatever blending left there.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    return pixels;
}

}  // namespace render
