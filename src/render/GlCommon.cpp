#include "render/GlCommon.h"

#include <cstring>
#include <vector>

namespace render {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) {
        return "(no log)";
    }
    std::vector<char> text(static_cast<std::size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string(text.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) {
        return "(no log)";
    }
    std::vector<char> text(static_cast<std::size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return std::string(text.data());
}

// Whether the current context's glGetString(name) holds `part`.
bool GlStringHas(GLenum name, const char* part) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// Mesa's software rasteriser (llvmpipe) sorts the triangles into screen tiles on the drawing thread
// and starts its own threads on them only when it is handed the work (a flush): a frame handed
// over in parts is shaded part by part while the next part is sorted, instead of all of it after.
// A GPU gains nothing, and a tiled one (a phone's) could store and reload its tiles at each flush.
// (A browser's WebGL names no driver, so it never hands over in parts.)
bool HandsOverInParts() {
    static const bool software = GlStringHas(GL_RENDERER, "llvmpipe");
    return software;
}

// Triangles in a part: a frame of play (some 40 k) goes over in about five.
constexpr std::uint64_t kTrianglesPerPart = 8000;

// Counts one draw call of `triangles` and hands the work over when a part is full.
void Counted(std::uint64_t triangles) {
    DrawTally& tally = Tally();
    ++tally.calls;
    tally.triangles += triangles;
    static std::uint64_t binned = 0;
    if (!HandsOverInParts()) {
        return;
    }
    binned += triangles;
    if (binned >= kTrianglesPerPart) {
        binned = 0;
        glFlush();
    }
}

}  // namespace

bool IsGlesContext() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    static const bool gles = GlStringHas(GL_VERSION, "OpenGL ES");
    return gles;
#endif
}

const std::string& ShaderVersionLine() {
    static const std::string line = IsGlesContext() ? std::string(
                                                          "#version 300 es\n"
                                                          "precision highp float;\n"
                                                          "precision highp int;\n")
                                                    : std::string("#version 330 core\n");
    return line;
}

GLuint CompileShader(GLenum stage, std::string_view source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        if (error != nullptr) {
            *error = "glCreateShader failed";
        }
        return 0;
    }
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) {
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + ShaderLog(shader);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(GLuint vertex, GLuint fragment, std::string* error) {
    const GLuint program = glCreateProgram();
    if (program == 0) {
        if (error != nullptr) {
            *error = "glCreateProgram failed";
        }
        return 0;
    }
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) {
            *error = "link: " + ProgramLog(program);
        }
        glDeleteProgram(program);
        return 0;
    }
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    return program;
}

GLuint BuildProgram(std::string_view vertexBody, std::string_view fragmentBody,
                    std::string* error) {
    const std::string& version = ShaderVersionLine();
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, version + std::string(vertexBody), error);
    if (vertex == 0) {
        return 0;
    }
    const GLuint fragment =
        CompileShader(GL_FRAGMENT_SHADER, version + std::string(fragmentBody), error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = LinkProgram(vertex, fragment, error);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

void FloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset,
                    bool perInstance) {
    glEnableVertexAttribArray(index);
    // GL takes a buffer offset in the pointer argument.
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

DrawTally& Tally() {
    static DrawTally tally;
    return tally;
}

void DrawIndexed(int indexCount, int instances) {
    if (indexCount <= 0 || instances <= 0) {
        return;
    }
    if (instances == 1) {
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    }
    Counted(static_cast<std::uint64_t>(indexCount / 3) * static_cast<std::uint64_t>(instances));
}

void DrawArrays(int vertexCount, int first) {
    if (vertexCount <= 0) {
        return;
    }
    glDrawArrays(GL_TRIANGLES, first, vertexCount);
    Counted(static_cast<std::uint64_t>(vertexCount / 3));
}

GLenum TakeGlError() {
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 32; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) {
            break;
        }
        if (first == GL_NO_ERROR) {
            first = code;
        }
    }
    return first;
}

}  // namespace render
