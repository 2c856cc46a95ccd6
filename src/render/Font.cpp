/*
 * Turns UTF-8 text into textured quads cut from one baked glyph atlas, and builds the GL texture
 * those quads sample. A load replaces the atlas; measuring and layout then share one walk over the
 * text, which decodes code points, picks glyphs and moves a pen in bake-size pixels, leaving
 * callers to scale the result by size / bakeSize. The texture is separate state that a load does
 * not touch, so Upload() has to run after a new load before its atlas coordinates match what is
 * bound.
 */
#include "render/Font.h"

#include <algorithm>
#include <utility>

#include "render/GlCommon.h"

namespace render {

namespace {

// The atlas and its halvings down to a sixteenth: text drawn at 4 pixels or more (a sixteenth of
// the bake size) reads from a level made for it; anything smaller is too small to read anyway.
constexpr int kMipLevels = 5;
// Baking and decoding both refuse an atlas without this glyph, which is why GlyphFor() cannot
// return null on a loaded font and Walk() dereferences its result unchecked.
constexpr char32_t kStandIn = U'?';

}  // namespace

// The caller must keep index below text.size(), since the lead byte is read before any length
// check.
char32_t NextCodePoint(std::string_view text, std::size_t& index) {
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass
    // the ASCII test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07u;
    } else {
        ++index;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text gives one U+FFFD per leftover byte: a final E2 82
    // yields two.
    if (index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, because the byte that broke the sequence may start a
            // good one: C3 41 gives U+FFFD and then 'A'.
            ++index;
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233, which
        // is U+00E9.
        point = (point << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return point;
}

Font::Font() = default;

Font::~Font() {
    // A font that was never uploaded makes no GL call here; one that was needs its context still
    // current.
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

// Replaces the atlas on failure too, so an earlier font does not survive a failed load.
bool Font::Take(bool loaded, FontAtlas& atlas) {
    atlas_ = loaded ? std::move(atlas) : FontAtlas{};
    return loaded;
}

bool Font::Load(const std::string& path, std::string* error) {
    FontAtlas atlas;
    // The atlas goes in by reference, so the bake has filled it by the time Take() reads it,
    // whatever the order of the arguments.
    return Take(BakeFontAtlas(path, atlas, error), atlas);
}

bool Font::LoadAtlas(const std::string& path, std::string* error) {
    FontAtlas atlas;
    return Take(ReadFontAtlas(path, atlas, error), atlas);
}

// The binary search relies on glyphs sorted by code point. The pointer aims into atlas_.glyphs, so
// the next load invalidates it.
const Font::Glyph* Font::Find(char32_t codePoint) const {
    const auto it = std::lower_bound(
        atlas_.glyphs.begin(), atlas_.glyphs.end(), codePoint,
        [](const Glyph& glyph, char32_t point) { return glyph.codePoint < point; });
    return it != atlas_.glyphs.end() && it->codePoint == codePoint ? &*it : nullptr;
}

const Font::Glyph* Font::GlyphFor(char32_t codePoint) const {
    const Glyph* glyph = Find(codePoint);
    return glyph != nullptr ? glyph : Find(kStandIn);
}

bool Font::HasGlyph(char32_t codePoint) const {
    return Find(codePoint) != nullptr;
}

// Both glyphs must be elements of atlas_.glyphs, not copies, because their table indices come from
// their addresses. With 100 glyphs, left 2 and right 5 read entry 205.
float Font::Kerning(const Glyph& left, const Glyph& right) const {
    const Glyph* first = atlas_.glyphs.data();
    const auto count = atlas_.glyphs.size();
    return atlas_.kerning[static_cast<std::size_t>(&left - first) * count +
                          static_cast<std::size_t>(&right - first)];
}

template <class Visit>
void Font::Walk(std::string_view text, Visit visit) const {
    if (!Loaded()) {
        return;
    }
    float pen = 0.0f;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* glyph = GlyphFor(NextCodePoint(text, i));
        if (previous != nullptr) {
            // Kerning moves the pen before the visit, so it shifts the right glyph of the pair.
            // Advances of 30 and 28 with a kerning of -2 give visits at 0 and 28 and the end at
            // 56.
            pen += Kerning(*previous, *glyph);
        }
        visit(*glyph, pen);
        pen += glyph->advance;
        previous = glyph;
    }
    visit(Glyph{}, pen);  // the end, so callers see the full advance
}

float Font::LineWidth(std::string_view text, float size) const {
    float width = 0.0f;
    Walk(text, [&](const Glyph&, float pen) { width = pen; });
    // The check also avoids dividing by the zero bakeSize of an empty atlas.
    return Loaded() ? width * size / atlas_.bakeSize : 0.0f;
}

float Font::CapHeight(float size) const {
    return Loaded() ? atlas_.capHeight * size / atlas_.bakeSize : 0.0f;
}

void Font::LayoutLine(std::string_view text, float size, float penX, float baselineY,
                      std::vector<GlyphQuad>& out) const {
    if (!Loaded()) {
        return;
    }
    const float scale = size / atlas_.bakeSize;
    const float du = 1.0f / static_cast<float>(atlas_.width);
    const float dv = 1.0f / static_cast<float>(atlas_.height);
    Walk(text, [&](const Glyph& glyph, float pen) {
        if (glyph.x1 <= glyph.x0 || glyph.y1 <= glyph.y0) {
            return;  // a space, or the end marker
        }
        const float x = penX + pen * scale;
        // Glyph offsets run y down and the screen y up, so the lower edge comes from yoff2. At
        // scale 0.5 and baseline 100, yoff -40 and yoff2 10 give y from 95 to 120. The quad's y0
        // therefore belongs with v1, and y1 with v0.
        out.push_back(GlyphQuad{x + glyph.xoff * scale, baselineY - glyph.yoff2 * scale,
                                x + glyph.xoff2 * scale, baselineY - glyph.yoff * scale,
                                glyph.x0 * du, glyph.y0 * dv, glyph.x1 * du, glyph.y1 * dv});
    });
}

unsigned Font::Upload() {
    if (!Loaded()) {
        return 0;
    }
    // A later upload refills the same texture name, so handles already given out stay valid.
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are packed without padding; GL's default alignment of 4 would misread any level whose
    // width is not a multiple of 4. The default is put back after the loop.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller images are averaged here, 2 x 2 texels into one: asking the driver for them
    // (glGenerateMipmap) costs a software GL a shader of its own to build at start-up, many times
    // the cost of the averaging. Only the levels text ever reaches are made.
    std::vector<std::uint8_t> level = atlas_.pixels;
    std::vector<std::uint8_t> smaller;
    int width = atlas_.width;
    int height = atlas_.height;
    for (int index = 0; index < kMipLevels; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     level.data());
        const int halfWidth = std::max(1, width / 2);
        const int halfHeight = std::max(1, height / 2);
        smaller.assign(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight),
                       0);
        for (int y = 0; y < halfHeight; ++y) {
            for (int x = 0; x < halfWidth; ++x) {
                const auto at = [&](int dx, int dy) {
                    // The clamp matters once a side is down to one texel, where the second sample
                    // would lie outside the image.
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    return static_cast<int>(
                        level[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(sx)]);
                };
                const int sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
                // Adding 2 rounds to nearest, so a sum of 3 gives 1; the largest sum, 1020, still
                // gives 255.
                smaller[static_cast<std::size_t>(y) * static_cast<std::size_t>(halfWidth) +
                        static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
        level.swap(smaller);
        width = halfWidth;
        height = halfHeight;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // With a mipmapping filter, GL treats a texture as incomplete if levels up to its maximum are
    // missing, so the maximum must match the levels made above.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture_;
}

}  // namespace render
