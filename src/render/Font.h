// Font: the interface's glyph atlas (FontAtlas), and the layout of a line of text with it.
//
// LoadAtlas() reads the atlas the build baked (kDefaultAtlasPath); Load() bakes it from a TrueType
// file instead, the same way the build does, so either gives the same glyphs. Upload() turns the
// atlas, with its halvings down to a sixteenth (averaged here, not by the driver), into a GL
// texture. Text of any size is drawn by scaling the baked glyphs, so one atlas serves every label.
// Promises:
// - Sizes are pixel heights of the whole line (ascent to descent), the way Label::fontSize reads.
// - Coordinates are y up (origin bottom-left, as the engine's screen): LayoutLine() starts at a pen
//   on the baseline and returns one quad per visible glyph, with its atlas coordinates (v = 0 is
//   the atlas's first row).
// - Text is UTF-8; a code point the atlas lacks is drawn as '?', a malformed byte as well. Spaces
//   advance the pen but yield no quad.
// - Before a successful load, and after a failed one, the font is empty: measuring gives 0 and
//   layout gives nothing. Loading and measuring need no GL context; Upload() needs a current one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/FontAtlas.h"

namespace render {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The atlas the build bakes from kDefaultPath.
    static constexpr const char* kDefaultAtlasPath = BELTBISTRO_FONT_ATLAS;

    struct GlyphQuad {
        float x0, y0, x1, y1;  // screen box, y up: (x0, y0) bottom-left
        float u0, v0, u1, v1;  // atlas box: (u0, v0) top-left of the glyph's image
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and rasterises a TrueType font; on failure leaves the font empty and says why in
    // *error.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Reads a baked atlas file (FontAtlas.h), the same way.
    bool LoadAtlas(const std::string& path, std::string* error = nullptr);
    bool Loaded() const { return !atlas_.glyphs.empty(); }
    // Whether the atlas has a glyph of its own for the code point (no '?' stand-in).
    bool HasGlyph(char32_t codePoint) const;

    // Creates (or refreshes) the atlas texture; 0 when nothing is loaded.
    unsigned Upload();
    unsigned Texture() const { return texture_; }

    float LineWidth(std::string_view text, float size) const;
    // Height of a capital letter above the baseline, for centring a line on its visible part.
    float CapHeight(float size) const;
    void LayoutLine(std::string_view text, float size, float penX, float baselineY,
                    std::vector<GlyphQuad>& out) const;

    int AtlasWidth() const { return atlas_.width; }
    int AtlasHeight() const { return atlas_.height; }
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_.pixels; }
    const FontAtlas& Atlas() const { return atlas_; }

private:
    using Glyph = FontAtlas::Glyph;

    bool Take(bool loaded, FontAtlas& atlas);
    const Glyph* Find(char32_t codePoint) const;
    // The glyph drawn for a code point: its own, or the stand-in.
    const Glyph* GlyphFor(char32_t codePoint) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    // Walks the text glyph by glyph with pen positions at the bake size.
    template <class Visit>
    void Walk(std::string_view text, Visit visit) const;

    FontAtlas atlas_;
    unsigned texture_ = 0;
};

// Decodes the next code point of UTF-8 text at `index` and moves past it; a malformed sequence
// yields U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

}  // namespace render
