/*
 * Turns the interface into one list of triangles per frame and draws it in a single pass. Draw()
 * walks the graphics in draw order, picks a look by sprite name or lays out a label, and both end
 * in Shape() or Glyphs(), which append screen-space vertices to vertices_. End() uploads that list
 * and draws it in order, switching between the shape and glyph programs. Begin() sets the
 * coordinate space and empties the list, so it comes before any drawing, and nothing reaches the
 * screen until End(). Init() must have succeeded first, with the GL context current throughout.
 */
#include "render/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "data/JokerKinds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "render/GlCommon.h"
#include "scene/SpriteNames.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec4;

// Positions arrive in the units of uSpace with y upwards and are mapped to -1..1, so x = 600 in a
// space 800 wide lands at 0.5. The half size and shape values are the same at all corners of a
// quad, so only aLocal, aUv and aPosition really vary across it.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec3 aShape;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aColor;
uniform vec2 uSpace;
out vec2 vLocal;
out vec2 vHalf;
out vec3 vShape;
out vec2 vUv;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSpace * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are rounded boxes measured by their signed distance, so edges are smoothed over one
// screen pixel at whatever scale the widget stands. Glyphs are the atlas's coverage. The two are
// built as two programs (GLYPH defined for the glyphs), so a shape's pixels never pay for a
// texture lookup.
constexpr const char* kFragmentShader = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec3 vShape;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
#ifdef GLYPH
uniform sampler2D uAtlas;
#endif
void main() {
#ifdef GLYPH
    float alpha = texture(uAtlas, vUv).r;
#else
    float radius = vShape.x;
    vec2 q = abs(vLocal) - vHalf + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    if (vShape.y > 0.0) {
        d = abs(d + vShape.y * 0.5) - vShape.y * 0.5;
    }
    float smoothing = max(fwidth(d), 0.0001);
    float alpha = clamp(0.5 - d / smoothing, 0.0, 1.0);
#endif
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Goes in front of the fragment source for the glyph program. The line break is part of it,
// because a preprocessor directive runs to the end of its line.
constexpr const char* kGlyphDefine = "#define GLYPH\n";

// The 1 in w lets the matrix's translation take effect; the resulting depth is dropped, since the
// interface is layered by order alone.
Vec2 Apply(const Mat4& m, Vec2 p) {
    return Vec2(m * Vec4(p, 0.0f, 1.0f));
}

// Decodes just the first character of a UTF-8 string, which may take several bytes; an empty
// string gives the zero character.
char32_t NextCodePointOf(std::string_view text) {
    std::size_t index = 0;
    return text.empty() ? U'\0' : NextCodePoint(text, index);
}

// Alpha is left as it was, so an edge or lip fades together with the fill it belongs to.
Vec4 Darker(const Vec4& color, float factor) {
    return Vec4(color.x * factor, color.y * factor, color.z * factor, color.w);
}

// A control that cannot be pressed keeps a hint of its colour but goes flat and grey.
Vec4 Dimmed(const Vec4& color) {
    // The weights add up to 1, so a grey input keeps its brightness before the final darkening.
    // The green (0.30, 0.74, 0.34) has a grey of about 0.56 and comes out near (0.40, 0.49, 0.41).
    const float grey = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    const engine::Vec3 flat = glm::mix(engine::Vec3(grey), engine::Vec3(color), 0.25f) * 0.8f;
    return Vec4(flat, color.w);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The colour a button sprite stands for; plain white tints keep it as it is.
Vec4 ButtonColour(const std::string& sprite) {
    if (sprite == SpriteNames::kButtonRetry) {
        return {0.96f, 0.55f, 0.20f, 1.0f};
    }
    if (sprite == SpriteNames::kButtonClose) {
        return {0.90f, 0.30f, 0.28f, 1.0f};
    }
    if (sprite == SpriteNames::kButtonMenu) {
        return {0.98f, 0.90f, 0.74f, 1.0f};
    }
    if (sprite == SpriteNames::kButtonMenuDark) {
        return {0.55f, 0.42f, 0.32f, 1.0f};
    }
    if (sprite == SpriteNames::kButtonOff) {
        return {0.62f, 0.60f, 0.58f, 1.0f};
    }
    return {0.30f, 0.74f, 0.34f, 1.0f};  // buy, next, on, and any other
}

// The neutral base: multiplied by an image's tint it gives the tint itself.
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGold{1.00f, 0.80f, 0.20f, 1.0f};
const Vec4 kDeepGold{0.85f, 0.55f, 0.08f, 1.0f};
const Vec4 kHandInk{0.25f, 0.18f, 0.14f, 1.0f};

}  // namespace

UIRenderer::UIRenderer() = default;

// Needs the context that made these objects to be current. Names still at zero are skipped, so
// after an Init() that never succeeded this body makes no GL call.
UIRenderer::~UIRenderer() {
    if (vbo_ != 0) {
        glDeleteBuffers(1, &vbo_);
    }
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
    for (unsigned program : {program_, glyphProgram_}) {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
}

// Returns false only when a shader does not build. A font that cannot be loaded is logged and the
// interface runs on without text, as Glyphs() then adds nothing.
bool UIRenderer::Init(const std::string& fontPath, const std::string& atlasPath) {
    if (program_ != 0) {
        return true;  // already running; the GL objects stay as they are
    }
    std::string error;
    // The shape program is built second and only after the glyph program, so a non-zero program_
    // means that both exist. Init() and End() rely on this and test program_ alone. On failure the
    // glyph program is given back, so a later Init() can start afresh.
    glyphProgram_ =
        BuildProgram(kVertexShader, std::string(kGlyphDefine) + kFragmentShader, &error);
    if (glyphProgram_ != 0) {
        program_ = BuildProgram(kVertexShader, kFragmentShader, &error);
    }
    if (program_ == 0) {
        engine::Log::Warning("interface shader: " + error);
        if (glyphProgram_ != 0) {
            glDeleteProgram(glyphProgram_);
            glyphProgram_ = 0;
        }
        return false;
    }
    // A uniform's location belongs to one program, so uSpace is looked up in each.
    spaceLocation_ = glGetUniformLocation(program_, "uSpace");
    glyphSpaceLocation_ = glGetUniformLocation(glyphProgram_, "uSpace");
    atlasLocation_ = glGetUniformLocation(glyphProgram_, "uAtlas");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the buffer bound while each attribute is set, so both are bound
    // before the attributes are described, and End() only has to bind the array again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        FloatAttribute(index, count, sizeof(Vertex), offset);
    };
    // The indices match the locations in the vertex shader, and each offset names the first of
    // several neighbouring floats: radius, border and mode together make aShape. Reordering Vertex
    // means changing these lines and the brace lists in Shape() and Glyphs().
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, lx));
    attribute(2, 2, offsetof(Vertex, hx));
    attribute(3, 3, offsetof(Vertex, radius));
    attribute(4, 2, offsetof(Vertex, u));
    attribute(5, 4, offsetof(Vertex, r));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The atlas the build baked; baking it here takes longer, but the text still shows.
    if (!font_.LoadAtlas(atlasPath, &error)) {
        engine::Log::Warning(error + "; baking the font's atlas from " + fontPath);
        font_.Load(fontPath, &error);
    }
    if (font_.Loaded()) {
        font_.Upload();
    } else if (!fontWarned_) {
        fontWarned_ = true;
        engine::Log::Warning("interface text is off: " + error);
    }
    return true;
}

void UIRenderer::Begin(Vec2 space) {
    // The shader divides by this size, so an empty screen is raised to 1 in each direction.
    space_ = glm::max(space, Vec2(1.0f));
    vertices_.clear();
}

// Takes the rectangle directly in the space given to Begin(), with no widget transform; Shape()
// limits the corner radius to what fits.
void UIRenderer::Rect(const engine::ScreenRect& rect, const Vec4& color, float cornerRadius) {
    Shape(Mat4(1.0f), rect.Center(), rect.size * 0.5f, cornerRadius, 0.0f, color);
}

void UIRenderer::Text(std::string_view text, Vec2 baselineStart, float size, const Vec4& color) {
    Glyphs(Mat4(1.0f), text, baselineStart, size, color);
}

void UIRenderer::End(int width, int height) {
    if (program_ == 0 || vertices_.empty() || width <= 0 || height <= 0) {
        vertices_.clear();
        return;
    }
    // The viewport is in framebuffer pixels while the vertices are in space_ units, so the two
    // sizes may differ: a space 1080 wide on a 540-pixel target is drawn at half scale.
    glViewport(0, 0, width, height);
    // All quads share one depth and later ones must cover earlier ones, so there is no depth test.
    // Culling is off because a mirrored widget transform reverses the winding of its triangles.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage adds up properly: half-transparent paint
    // over an opaque pixel leaves 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A uniform is set on the program in use, so each program is made current in turn. The shape
    // program comes last, which is the state that glyphs = false stands for in the loop below.
    glUseProgram(glyphProgram_);
    glUniform2f(glyphSpaceLocation_, space_.x, space_.y);
    glUniform1i(atlasLocation_, 0);
    glUseProgram(program_);
    glUniform2f(spaceLocation_, space_.x, space_.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.Texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One buffer for every frame, grown only when a frame needs more: a fresh one each frame
    // costs the driver an allocation and its page faults.
    if (vertices_.size() > vertexCapacity_) {
        // Counted in vertices, with room to spare: a frame of 600 reserves 1200, so a following
        // frame of 1000 fits without a new allocation. The store starts without contents and is
        // filled just below.
        vertexCapacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    // In the order given, each run of shapes and each run of glyphs with its own program.
    bool glyphs = false;
    // Runs are not merged across each other, because overlapping widgets depend on the order. Two
    // shapes, one glyph and another shape make three draws, of 12, 6 and 6 vertices.
    for (std::size_t first = 0; first < vertices_.size();) {
        const bool glyph = vertices_[first].mode > 0.5f;
        std::size_t end = first + 1;
        while (end < vertices_.size() && (vertices_[end].mode > 0.5f) == glyph) {
            ++end;
        }
        if (glyph != glyphs) {
            glyphs = glyph;
            glUseProgram(glyphs ? glyphProgram_ : program_);
        }
        DrawArrays(static_cast<int>(end - first), static_cast<int>(first));
        first = end;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Clearing a vector keeps its storage, so the next frame fills it without growing it again.
    vertices_.clear();
}

// Appends one rounded box, given in the widget's local units around centre. With a border of 0 it
// is filled; otherwise only a band reaching that far inwards from the edge is painted. For a
// border of 5, a point 2 inside the edge gets |-2 + 2.5| - 2.5 = -2 and shows, while one 6 inside
// gets 1 and stays clear.
void UIRenderer::Shape(const Mat4& toScreen, Vec2 centre, Vec2 half, float radius, float border,
                       const Vec4& color) {
    if (color.w <= 0.0f || half.x <= 0.0f || half.y <= 0.0f) {
        return;
    }
    // The first two columns are where one local step right and one step up land on the screen; the
    // determinant is the area they span.
    const Vec2 axisX(toScreen[0]);
    const Vec2 axisY(toScreen[1]);
    const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
    // Written as a negated comparison so that a determinant that is not a number is turned away as
    // well.
    if (!(std::fabs(determinant) > 1e-6f)) {
        return;  // scaled to nothing or seen edge-on
    }
    // Reach one and a half screen pixels past the edge, so the smoothing outside it shows.
    const float pixel = std::max(std::min(glm::length(axisX), glm::length(axisY)), 1e-3f);
    // The pad is in local units, so it grows as the widget shrinks: at half scale 1.5 on the
    // screen takes 3 here. The shorter axis decides, so the margin suffices along both, and the
    // floor of 1e-3 keeps it from exceeding 1500.
    const float pad = 1.5f / pixel;
    // A corner cannot be rounder than half the short side: half sizes 50 by 20 with a radius of 30
    // get 20, which makes fully round ends.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    border = std::clamp(border, 0.0f, std::min(half.x, half.y));
    const Vec2 reach = half + Vec2(pad);
    const Vec2 corners[4] = {
        {-reach.x, -reach.y}, {reach.x, -reach.y}, {reach.x, reach.y}, {-reach.x, reach.y}};
    // The local position runs out to the padded corners while the half size stays unpadded, so the
    // shader still measures the true edge and the margin holds only its smoothing.
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 screen = Apply(toScreen, centre + corners[i]);
        v[i] =
            Vertex{screen.x, screen.y, corners[i].x, corners[i].y, half.x,  half.y,  radius, border,
                   0.0f,     0.0f,     0.0f,         color.x,      color.y, color.z, color.w};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. Writing out six vertices
    // instead of indexing four lets End() draw a run as a plain range.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(v[i]);
    }
}

// A box whose corner radius equals its half size is exactly a circle, so discs and rings need no
// shader of their own.
void UIRenderer::Circle(const Mat4& toScreen, Vec2 centre, float radius, float border,
                        const Vec4& color) {
    Shape(toScreen, centre, Vec2(radius), radius, border, color);
}

// The pen is the start of the baseline in local units, not a corner of the text.
void UIRenderer::Glyphs(const Mat4& toScreen, std::string_view text, Vec2 pen, float size,
                        const Vec4& color) {
    if (!font_.Loaded() || font_.Texture() == 0 || color.w <= 0.0f || size <= 0.0f) {
        return;
    }
    // A scratch list kept between calls for its storage, emptied so that the previous line's quads
    // are not drawn again.
    quads_.clear();
    font_.LayoutLine(text, size, pen.x, pen.y, quads_);
    for (const Font::GlyphQuad& q : quads_) {
        // Corners bottom-left, bottom-right, top-right, top-left; v runs down the atlas.
        const Vec2 at[4] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
        const Vec2 uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 screen = Apply(toScreen, at[i]);
            // The 1 in the mode place is what End() reads to choose the glyph program. The local
            // position, half size, radius and border are fillers that the program's pixels do not
            // use.
            v[i] = Vertex{screen.x, screen.y, 0.0f,    0.0f,    1.0f,    1.0f,    0.0f,   0.0f,
                          1.0f,     uv[i].x,  uv[i].y, color.x, color.y, color.z, color.w};
        }
        for (int i : {0, 1, 2, 0, 2, 3}) {
            vertices_.push_back(v[i]);
        }
    }
}

void UIRenderer::Draw(int width, int height) {
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    // Layout works in the screen's own size, while the width and height given here only set the
    // viewport in End().
    Begin(engine::Screen::Size());
    engine::UISystem::Current().CollectInDrawOrder(graphics_);
    for (const engine::UIGraphic* graphic : graphics_) {
        const engine::SceneObject& object = graphic->Object();
        const engine::UIRect* rect = object.GetComponent<engine::UIRect>();
        if (rect == nullptr) {
            continue;  // a graphic needs a rectangle to have a place
        }
        // Takes points of the rectangle's local space to the screen, so scale and rotation of the
        // widget carry over to its shapes and text.
        const Mat4& toScreen = object.GetTransform().LocalToWorldMatrix();
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
            DrawImage(*image, *rect, toScreen);
        } else if (const auto* label = dynamic_cast<const engine::Label*>(graphic)) {
            DrawLabel(*label, *rect, toScreen);
        }
    }
    End(width, height);
}

// Looks are built from back to front, each layer covering the one before. Exact sprite names are
// tried before the joker icons and the general button prefix, and y points up, so a negative
// offset places a shadow or lip below.
void UIRenderer::DrawImage(const engine::Image& image, const engine::UIRect& rect, const Mat4& m) {
    const engine::ScreenRect local = rect.LocalRect();
    const Vec2 c = local.Center();
    const Vec2 half = local.size * 0.5f;
    // Round and square looks are sized by the shorter side, so they stay undistorted in an oblong
    // rectangle.
    const float side = std::min(local.size.x, local.size.y);
    const auto* button = image.Object().GetComponent<engine::Button>();
    // Only a button on the image's own object counts; an image without one is never dimmed.
    const bool dim = button != nullptr && !button->interactable;
    // Every colour of the look, tinted by the image's colour and dimmed on a dead button.
    const auto paint = [&](const Vec4& base) {
        const Vec4 tinted = base * image.color;
        return dim ? Dimmed(tinted) : tinted;
    };
    // Shadows and highlights have fixed colours that bypass paint(), so they take the image's
    // alpha here to fade along with it.
    const float alpha = image.color.w;
    const std::string& sprite = image.sprite;

    if (sprite.empty()) {
        Shape(m, c, half, 0.0f, 0.0f, paint(kWhite));
    } else if (sprite == SpriteNames::kPanel) {
        // A fifth of the short side up to a limit of 28: a side of 100 gives 20, and from 140
        // upwards the corners stop growing.
        const float radius = std::min(28.0f, side * 0.2f);
        Shape(m, c + Vec2(0.0f, -8.0f), half, radius, 0.0f, Vec4(0.0f, 0.0f, 0.0f, 0.3f * alpha));
        Shape(m, c, half, radius, 0.0f, paint(kWhite));
        Shape(m, c, half, radius, 5.0f, Darker(paint(kWhite), 0.78f));
    } else if (sprite == SpriteNames::kBox) {
        const float radius = std::min(16.0f, side * 0.3f);
        Shape(m, c, half, radius, 0.0f, paint(kWhite));
        Shape(m, c, half, radius, 3.0f, Darker(paint(kWhite), 0.75f));
    } else if (sprite == SpriteNames::kCoin) {
        const float r = side * 0.5f;
        Circle(m, c, r, 0.0f, paint(kDeepGold));
        Circle(m, c, r * 0.86f, 0.0f, paint(kGold));
        // With r = 50 the gold disc reaches 43 and this engraved ring covers 24 to 30, since a
        // border is measured inwards.
        Circle(m, c, r * 0.6f, r * 0.12f, paint(kDeepGold));
        Circle(m, c + Vec2(-r * 0.32f, r * 0.32f), r * 0.16f, 0.0f,
               Vec4(1.0f, 1.0f, 1.0f, 0.55f * alpha));
    } else if (sprite == SpriteNames::kBadge || sprite == SpriteNames::kBadgeAdd) {
        const Vec4 fill = sprite == SpriteNames::kBadge ? Vec4(1.0f, 0.86f, 0.30f, 1.0f)
                                                        : Vec4(0.48f, 0.86f, 0.36f, 1.0f);
        const float r = side * 0.5f;
        Circle(m, c, r, 0.0f, paint(kWhite));
        // The white rim is at least 2 units wide, so it survives on small badges: r = 10 would
        // give only 1.2, while r = 50 gives 6.
        Circle(m, c, r - std::max(2.0f, r * 0.12f), 0.0f, paint(fill));
    } else if (const JokerKind* joker = FindJokerByIcon(sprite)) {
        const Vec4 colour = paint(joker->colour);
        const Vec2 square(side * 0.5f);
        const float radius = side * 0.22f;
        Shape(m, c + Vec2(0.0f, -side * 0.06f), square, radius, 0.0f, Darker(colour, 0.65f));
        Shape(m, c, square, radius, 0.0f, colour);
        Shape(m, c, square, radius, std::max(2.0f, side * 0.03f),
              Vec4(1.0f, 1.0f, 1.0f, 0.35f * alpha));
        DrawJokerIcon(joker->id, m, c, side, paint(kWhite));
    } else if (StartsWith(sprite, SpriteNames::kButtonPrefix)) {
        const Vec4 colour = paint(ButtonColour(sprite));
        const float radius =
            sprite == SpriteNames::kButtonClose ? side * 0.5f : std::min(22.0f, side * 0.35f);
        // The darker copy is the same size but lower, so just this much of it shows beneath the
        // button, and outside the image's rectangle.
        const float lip = std::max(3.0f, side * 0.07f);
        Shape(m, c + Vec2(0.0f, -lip), half, radius, 0.0f, Darker(colour, 0.62f));
        Shape(m, c, half, radius, 0.0f, colour);
        // A soft gloss along the top edge.
        const Vec2 gloss(half.x - std::min(radius, half.x) * 0.6f, half.y * 0.22f);
        Shape(m, c + Vec2(0.0f, half.y * 0.66f), gloss, std::min(radius, gloss.y), 0.0f,
              Vec4(1.0f, 1.0f, 1.0f, 0.14f * alpha));
    } else if (sprite == SpriteNames::kStar) {
        // A four-pointed sparkle: two thin diamonds crossed, and a bright core.
        const float r = side * 0.5f;
        Shape(m, c, Vec2(r, r * 0.28f), r * 0.28f, 0.0f, paint(kWhite));
        Shape(m, c, Vec2(r * 0.28f, r), r * 0.28f, 0.0f, paint(kWhite));
        Circle(m, c, r * 0.32f, 0.0f, Vec4(1.0f, 1.0f, 1.0f, 0.8f * alpha));
    } else if (sprite == SpriteNames::kRing) {
        const float r = side * 0.5f;
        // The gold ring covers 0.86 to 1 of r and the paler one 0.72 to 0.78, leaving a
        // see-through gap between them.
        Circle(m, c, r, r * 0.14f, paint(kGold));
        Circle(m, c, r * 0.78f, r * 0.06f, paint(Vec4(1.0f, 1.0f, 1.0f, 0.7f)));
    } else if (sprite == SpriteNames::kGear) {
        // A cog: eight teeth around a ring, the button showing through its hole.
        const float r = side * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // An eighth of a full turn in radians per tooth. Only the tooth's position turns; its
            // square stays level with the image.
            const float angle = static_cast<float>(i) * 0.785398f;
            const Vec2 at = c + Vec2(std::cos(angle), std::sin(angle)) * (r * 0.78f);
            Shape(m, at, Vec2(r * 0.17f), r * 0.06f, 0.0f, paint(kWhite));
        }
        // The border is half the radius, which leaves a hole of 0.34 r. The ring reaches 0.68 r,
        // past the teeth's inner sides at about 0.61 r, so they join.
        Circle(m, c, r * 0.68f, r * 0.34f, paint(kWhite));
    } else if (sprite == SpriteNames::kHand) {
        DrawHand(m, c, half, paint(kWhite), paint(kHandInk));
    } else {
        // A sprite this renderer has no look for still shows where it is.
        Shape(m, c, half, std::min(12.0f, side * 0.25f), 0.0f, paint(kWhite));
    }
}

void UIRenderer::DrawHand(const Mat4& m, Vec2 c, Vec2 half, const Vec4& skin, const Vec4& ink) {
    // A hand pointing up, its fingertip on the top edge: the finger, the fist under it with
    // three folded fingers and the thumb, outlined so it reads on any background.
    const float w = half.x;
    const float h = half.y;
    // The finger's lower end at -0.14 h lies below the fist's top at 0.04 h, so the two overlap
    // and read as one hand.
    const Vec2 finger(c.x - w * 0.18f, c.y + h * 0.42f);
    const Vec2 fingerHalf(w * 0.2f, h * 0.56f);
    const Vec2 fist(c.x, c.y - h * 0.42f);
    const Vec2 fistHalf(w * 0.62f, h * 0.46f);
    const float line = std::max(2.0f, w * 0.1f);
    // Both outlines go down before either skin shape. Drawing each part complete in turn would
    // leave an ink line across the joint.
    Shape(m, finger, fingerHalf + Vec2(line), fingerHalf.x + line, 0.0f, ink);
    Shape(m, fist, fistHalf + Vec2(line), w * 0.4f + line, 0.0f, ink);
    Shape(m, finger, fingerHalf, fingerHalf.x, 0.0f, skin);
    Shape(m, fist, fistHalf, w * 0.4f, 0.0f, skin);
    for (int i = 0; i < 2; ++i) {
        // Two short creases, at 0.06 w and 0.32 w right of the fist's centre, mark off the folded
        // fingers.
        const float x = fist.x + w * (0.06f + 0.26f * static_cast<float>(i));
        Shape(m, Vec2(x, fist.y + fistHalf.y * 0.55f), Vec2(line * 0.5f, fistHalf.y * 0.35f),
              line * 0.5f, 0.0f, ink);
    }
}

void UIRenderer::DrawJokerIcon(JokerId joker, const Mat4& m, Vec2 c, float side, const Vec4& ink) {
    const auto symbol = [&](std::string_view glyph, std::string_view fallback) {
        // The arrow symbols are not in every font, so a plain letter or sign stands in when the
        // glyph is absent. Width and cap height are then taken from the text really drawn, which
        // keeps either one centred.
        const std::string_view text = font_.HasGlyph(NextCodePointOf(glyph)) ? glyph : fallback;
        const float size = side * 0.62f;
        const float width = font_.LineWidth(text, size);
        Glyphs(m, text, Vec2(c.x - width * 0.5f, c.y - font_.CapHeight(size) * 0.5f), size, ink);
    };
    if (joker == JokerId::Back) {
        symbol("\u21BA", "<");
    } else if (joker == JokerId::Shuffle) {
        symbol("\u21C4", "S");
    } else if (joker == JokerId::Hint) {
        // A light bulb: the glass, then the collar and the cap beneath it.
        const float s = side;
        // The glass ends at -0.13 s, where the collar is centred, so they merge; the cap starts
        // 0.015 s under the collar, and that thin gap separates them.
        Circle(m, c + Vec2(0.0f, s * 0.07f), s * 0.2f, 0.0f, ink);
        Shape(m, c + Vec2(0.0f, -s * 0.13f), Vec2(s * 0.1f, s * 0.06f), s * 0.02f, 0.0f, ink);
        Shape(m, c + Vec2(0.0f, -s * 0.24f), Vec2(s * 0.08f, s * 0.035f), s * 0.03f, 0.0f, ink);
    } else if (joker == JokerId::Time) {
        const float s = side;
        Circle(m, c, s * 0.28f, s * 0.06f, ink);
        // The upright hand runs from -0.03 s to 0.17 s and the level one from -0.025 s to 0.145 s,
        // so they cross at the centre and stay inside the ring's inner edge at 0.22 s. The last
        // piece is the knob above the ring.
        Shape(m, c + Vec2(0.0f, s * 0.07f), Vec2(s * 0.025f, s * 0.1f), s * 0.025f, 0.0f, ink);
        Shape(m, c + Vec2(s * 0.06f, 0.0f), Vec2(s * 0.085f, s * 0.025f), s * 0.025f, 0.0f, ink);
        Shape(m, c + Vec2(0.0f, s * 0.36f), Vec2(s * 0.07f, s * 0.03f), s * 0.02f, 0.0f, ink);
    }
}

void UIRenderer::DrawLabel(const engine::Label& label, const engine::UIRect& rect, const Mat4& m) {
    if (label.text.empty()) {
        return;
    }
    const engine::ScreenRect local = rect.LocalRect();
    const float size = label.fontSize;
    const float width = font_.LineWidth(label.text, size);
    float x = local.Center().x - width * 0.5f;
    if (label.alignment == engine::Label::Alignment::Left) {
        x = local.min.x;
    } else if (label.alignment == engine::Label::Alignment::Right) {
        x = local.Max().x - width;
    }
    // Centred on the capitals, which is where digits and most letters sit.
    const float baseline = local.Center().y - font_.CapHeight(size) * 0.5f;
    Glyphs(m, label.text, Vec2(x, baseline), size, label.color);
}

}  // namespace render
