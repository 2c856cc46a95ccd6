// Font: one TrueType face turned into a glyph atlas, and the layout of a line of text with it.
//
// Load() reads the font file and rasterises a fixed set of glyphs (printable ASCII and the few
// symbols the interface draws) once, at one bake size, into a single-channel atlas held in memory;
// Upload() turns that atlas, with its halvings down to a sixteenth (averaged here, not by the
// driver), into a GL texture. Text of any size is drawn by scaling the baked glyphs, so one atlas
// serves every label.
// Promises:
// - Sizes are pixel heights of the whole line (ascent to descent), the way Label::fontSize reads.
// - Coordinates are y up (origin bottom-left, as the engine's screen): LayoutLine() starts at a pen
//   on the baseline and returns one quad per visible glyph, with its atlas coordinates (v = 0 is
//   the atlas's first row).
// - Text is UTF-8; a code point the atlas lacks is drawn as '?', a malformed byte as well. Spaces
//   advance the pen but yield no quad.
// - Before a successful Load() the font is empty: measuring gives 0 and layout gives nothing.
//   Load() and the measuring calls need no GL context; Upload() needs a current one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct GlyphQuad {
        float x0, y0, x1, y1;  // screen box, y up: (x0, y0) bottom-left
        float u0, v0, u1, v1;  // atlas box: (u0, v0) top-left of the glyph's image
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and rasterises the font; on failure leaves the font empty and says why in *error.
    bool Load(const std::string& path, std::string* error = nullptr);
    bool Loaded() const { return !glyphs_.empty(); }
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

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }

private:
    struct Glyph {
        char32_t codePoint;
        int fontIndex;                   // glyph index in the face, for kerning
        float x0, y0, x1, y1;            // atlas box in texels
        float xoff, yoff, xoff2, yoff2;  // box around the pen at the bake size, y down
        float advance;
    };

    const Glyph* Find(char32_t codePoint) const;
    // The glyph drawn for a code point: its own, or the stand-in.
    const Glyph* GlyphFor(char32_t codePoint) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    // Walks the text glyph by glyph with pen positions at the bake size.
    template <class Visit>
    void Walk(std::string_view text, Visit visit) const;

    std::vector<unsigned char> fontFile_;
    struct FaceInfo;
    std::unique_ptr<FaceInfo> face_;  // stb's font info, kept for kerning
    std::vector<Glyph> glyphs_;       // sorted by code point
    std::vector<std::uint8_t> atlas_;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    float bakeSize_ = 0.0f;
    float capHeight_ = 0.0f;  // at the bake size
    unsigned texture_ = 0;
};

// Decodes the next code point of UTF-8 text at `index` and moves past it; a malformed sequence
// yields U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

}  // namespace render
