// UIRenderer: draws the engine's interface widgets over the 3D picture.
//
// Every active UI graphic of the current engine (UISystem::CollectInDrawOrder) is drawn back to
// front, in screen pixels with the origin bottom-left: an Image as a filled shape in its colour,
// its sprite name choosing the look (rounded panels and boxes, round coins and badges, coloured
// buttons, the icon of each joker of the joker table; an empty name is a plain rectangle); a Label
// as a line of text in its rectangle. No texture but the glyph atlas: every shape is computed in
// the fragment shader, so it stays sharp at any size. Promises:
// - Each widget lands exactly on its UIRect as it stands on screen, rotated and scaled with its
//   transform and its parents'; a widget scaled to nothing draws nothing. Labels are laid out in
//   the rectangle's own pixels (Label.h): alignment across, centred up and down, not clipped.
// - A Button that is not interactable is drawn dimmed, so the player sees it cannot be pressed.
// - The UI's coordinate space is Screen::Size(); it is stretched over the width x height viewport,
//   so a framebuffer of another size (high-density display, screenshot) shows the same layout.
// - Draw() sets the GL state it needs (no depth test, no culling, straight-alpha blending) and
//   leaves depth test, culling and blending off and no program bound; with no engine current it
//   draws nothing.
// - Init() needs a current GL context and returns false only when the shader cannot be built. A
//   missing or damaged atlas file is logged and the atlas baked from the font instead; with no
//   font either, that is logged once and the text left out; everything else is still drawn.
// - The same batch is open to other overlays (FrameOverlay): Begin(), Rect()/Text(), End().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/JokerKinds.h"
#include "platform/MathTypes.h"
#include "platform/ui/ScreenRect.h"
#include "render/Font.h"

namespace engine {
class Image;
class Label;
class UIGraphic;
class UIRect;
}  // namespace engine

namespace render {

class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // `atlasPath`: the font's baked atlas; when it cannot be read, the atlas is baked from
    // `fontPath` (and a warning says why).
    bool Init(const std::string& fontPath = Font::kDefaultPath,
              const std::string& atlasPath = Font::kDefaultAtlasPath);
    // Draws the interface of the current engine into the bound framebuffer.
    void Draw(int width, int height);

    // A batch of shapes and text in a space of the given size (pixels, origin bottom-left), which
    // End() stretches over the width x height viewport.
    void Begin(engine::Vec2 space);
    void Rect(const engine::ScreenRect& rect, const engine::Vec4& color, float cornerRadius = 0.0f);
    void Text(std::string_view text, engine::Vec2 baselineStart, float size,
              const engine::Vec4& color);
    void End(int width, int height);

    const Font& GetFont() const { return font_; }

private:
    struct Vertex {
        float x, y;            // position in the batch's space
        float lx, ly;          // position in the shape's own pixels, from its centre
        float hx, hy;          // the shape's half size
        float radius, border;  // corner radius; ring thickness (0 for a filled shape)
        float mode;            // 0 shape, 1 glyph
        float u, v;
        float r, g, b, a;
    };

    // A rounded box centred at `centre` of the widget's own space, `toScreen` placing that space.
    void Shape(const engine::Mat4& toScreen, engine::Vec2 centre, engine::Vec2 half, float radius,
               float border, const engine::Vec4& color);
    void Circle(const engine::Mat4& toScreen, engine::Vec2 centre, float radius, float border,
                const engine::Vec4& color);
    void Glyphs(const engine::Mat4& toScreen, std::string_view text, engine::Vec2 pen, float size,
                const engine::Vec4& color);

    void DrawImage(const engine::Image& image, const engine::UIRect& rect, const engine::Mat4& m);
    void DrawLabel(const engine::Label& label, const engine::UIRect& rect, const engine::Mat4& m);
    void DrawHand(const engine::Mat4& m, engine::Vec2 centre, engine::Vec2 half,
                  const engine::Vec4& skin, const engine::Vec4& ink);
    void DrawJokerIcon(JokerId joker, const engine::Mat4& m, engine::Vec2 centre, float side,
                       const engine::Vec4& ink);

    Font font_;
    bool fontWarned_ = false;
    unsigned program_ = 0;       // shapes
    unsigned glyphProgram_ = 0;  // text
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::size_t vertexCapacity_ = 0;  // vertices the buffer holds
    int spaceLocation_ = -1;
    int glyphSpaceLocation_ = -1;
    int atlasLocation_ = -1;
    engine::Vec2 space_{1.0f};
    std::vector<Vertex> vertices_;
    std::vector<Font::GlyphQuad> quads_;
    std::vector<engine::UIGraphic*> graphics_;
};

}  // namespace render
