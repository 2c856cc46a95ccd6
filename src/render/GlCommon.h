// GlCommon: the one place the renderers reach OpenGL from, and small helpers for shaders.
//
// On the desktop the GL 3.3 entry points come straight from libGL (prototypes enabled before
// <GL/gl.h> and <GL/glext.h>); under emscripten the GLES 3 headers serve the same names. Every file
// of src/render includes this header instead of any GL header of its own.
// Promises:
// - ShaderVersionLine() is "#version 330 core\n" on a desktop context and "#version 300 es\n" plus
// a
//   default float precision on a GLES/WebGL one, chosen from the context that is current when it is
//   first called; shader sources written to the common subset of both compile under either.
// - CompileShader / LinkProgram return 0 on failure and put the driver's log into *error (when
//   given); they never throw. BuildProgram prefixes the version line to both stages, links, and
//   deletes the stage objects whatever the outcome.
// - All functions need a current GL context.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// GLES has only the single-precision form of the desktop call.
inline void glClearDepth(GLclampf depth) {
    glClearDepthf(depth);
}
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace render {

// "#version 330 core" or "#version 300 es" (with precision lines), ending in a newline.
const std::string& ShaderVersionLine();

// True when the current context is OpenGL ES / WebGL rather than desktop GL.
bool IsGlesContext();

// Compiles one stage from the full source text (version line included). 0 on failure.
GLuint CompileShader(GLenum stage, std::string_view source, std::string* error = nullptr);

// Links a program from compiled stages; attributes are bound by the caller beforehand if needed.
// 0 on failure.
GLuint LinkProgram(GLuint vertex, GLuint fragment, std::string* error = nullptr);

// Compiles both stages (bodies without a #version line), links them and cleans the stages up.
// 0 on failure.
GLuint BuildProgram(std::string_view vertexBody, std::string_view fragmentBody,
                    std::string* error = nullptr);

// What the renderers have drawn since the tally was last reset: every draw call goes through
// DrawIndexed or DrawArrays, which count the call and its triangles (all instances' together).
struct DrawTally {
    std::uint64_t calls = 0;
    std::uint64_t triangles = 0;
};
DrawTally& Tally();

// Points float vertex attribute `index` (1 to 4 components) at `offset` bytes into records of
// `stride` bytes of the bound array buffer, and enables it; one record per vertex, or per instance
// when `perInstance`.
void FloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset,
                    bool perInstance = false);

// The two draw calls below also hand the work over to Mesa's software rasteriser (glFlush) after
// every few thousand triangles, so its threads shade what came before while the rest is drawn; the
// picture is the same. Other drivers get no flushes.
// glDrawElementsInstanced of `indexCount` 32-bit indices from the bound index buffer, counted.
void DrawIndexed(int indexCount, int instances = 1);
// glDrawArrays of `vertexCount` vertices from `first` on as triangles, counted.
void DrawArrays(int vertexCount, int first = 0);

// Drains glGetError; returns the first error code seen (GL_NO_ERROR when none).
GLenum TakeGlError();

}  // namespace render
