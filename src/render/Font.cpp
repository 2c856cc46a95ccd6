#include "render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "render/GlCommon.h"

namespace render {

struct Font::FaceInfo {
    stbtt_fontinfo info;
};

namespace {

// Baked large enough that the biggest labels only ever scale down; the mipmaps keep small text
// from shimmering.
constexpr float kBakeSize = 64.0f;
constexpr int kPadding = 4;  // texels between glyphs, so mip levels do not bleed
constexpr int kAtlasWidth = 1024;
// The atlas and its halvings down to a sixteenth: text drawn at 4 pixels or more (a sixteenth of
// the bake size) reads from a level made for it; anything smaller is too small to read anyway.
constexpr int kMipLevels = 5;
constexpr char32_t kStandIn = U'?';

// Printable ASCII, then the symbols the interface uses for icons and marks.
std::vector<int> WantedCodePoints() {
    std::vector<int> points;
    for (int c = 0x20; c < 0x7F; ++c) {
        points.push_back(c);
    }
    for (int c : {0x00D7, 0x2022, 0x2190, 0x2192, 0x21BA, 0x21BB, 0x21C4, 0x2605, 0x2713, 0x2715,
                  0x231B, 0x23F1, 0x23F8}) {
        points.push_back(c);
    }
    return points;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& index) {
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
    if (index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++index;
            return U'\uFFFD';
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return point;
}

Font::Font() = default;

Font::~Font() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

bool Font::Load(const std::string& path, std::string* error) {
    const auto fail = [&](std::string why) {
        glyphs_.clear();
        atlas_.clear();
        atlasWidth_ = atlasHeight_ = 0;
        face_.reset();
        fontFile_.clear();
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return fail("cannot open font " + path);
    }
    fontFile_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    auto face = std::make_unique<FaceInfo>();
    const int offset = stbtt_GetFontOffsetForIndex(fontFile_.data(), 0);
    if (fontFile_.empty() || offset < 0 ||
        stbtt_InitFont(&face->info, fontFile_.data(), offset) == 0) {
        return fail("not a TrueType font: " + path);
    }

    // Only what the face really has; stb would otherwise bake its empty box under other names.
    std::vector<int> points;
    for (int point : WantedCodePoints()) {
        if (stbtt_FindGlyphIndex(&face->info, point) != 0) {
            points.push_back(point);
        }
    }
    if (std::find(points.begin(), points.end(), static_cast<int>(kStandIn)) == points.end()) {
        return fail("font lacks basic glyphs: " + path);
    }

    std::vector<stbtt_packedchar> packed(points.size());
    bool fitted = false;
    for (int height = 256; height <= 4096 && !fitted; height *= 2) {
        atlas_.assign(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, atlas_.data(), kAtlasWidth, height, 0, kPadding, nullptr) ==
            0) {
            break;
        }
        stbtt_pack_range range{};
        range.font_size = kBakeSize;
        range.array_of_unicode_codepoints = points.data();
        range.num_chars = static_cast<int>(points.size());
        range.chardata_for_range = packed.data();
        fitted = stbtt_PackFontRanges(&context, fontFile_.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&context);
        atlasHeight_ = height;
    }
    if (!fitted) {
        return fail("font glyphs do not fit an atlas: " + path);
    }
    atlasWidth_ = kAtlasWidth;
    bakeSize_ = kBakeSize;

    glyphs_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        glyphs_.push_back(
            Glyph{static_cast<char32_t>(points[i]), stbtt_FindGlyphIndex(&face->info, points[i]),
                  static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1),
                  static_cast<float>(p.y1), p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
    }
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
    const Glyph* capital = Find(U'H');
    capHeight_ = capital != nullptr ? -capital->yoff : bakeSize_ * 0.6f;
    face_ = std::move(face);
    return true;
}

const Font::Glyph* Font::Find(char32_t codePoint) const {
    const auto it = std::lower_bound(
        glyphs_.begin(), glyphs_.end(), codePoint,
        [](const Glyph& glyph, char32_t point) { return glyph.codePoint < point; });
    return it != glyphs_.end() && it->codePoint == codePoint ? &*it : nullptr;
}

const Font::Glyph* Font::GlyphFor(char32_t codePoint) const {
    const Glyph* glyph = Find(codePoint);
    return glyph != nullptr ? glyph : Find(kStandIn);
}

bool Font::HasGlyph(char32_t codePoint) const {
    return Find(codePoint) != nullptr;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, bakeSize_);
    return scale * static_cast<float>(
                       stbtt_GetGlyphKernAdvance(&face_->info, left.fontIndex, right.fontIndex));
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
    return Loaded() ? width * size / bakeSize_ : 0.0f;
}

float Font::CapHeight(float size) const {
    return Loaded() ? capHeight_ * size / bakeSize_ : 0.0f;
}

void Font::LayoutLine(std::string_view text, float size, float penX, float baselineY,
                      std::vector<GlyphQuad>& out) const {
    if (!Loaded()) {
        return;
    }
    const float scale = size / bakeSize_;
    const float du = 1.0f / static_cast<float>(atlasWidth_);
    const float dv = 1.0f / static_cast<float>(atlasHeight_);
    Walk(text, [&](const Glyph& glyph, float pen) {
        if (glyph.x1 <= glyph.x0 || glyph.y1 <= glyph.y0) {
            return;  // a space, or the end marker
        }
        const float x = penX + pen * scale;
        out.push_back(GlyphQuad{x + glyph.xoff * scale, baselineY - glyph.yoff2 * scale,
                                x + glyph.xoff2 * scale, baselineY - glyph.yoff * scale,
                                glyph.x0 * du, glyph.y0 * dv, glyph.x1 * du, glyph.y1 * dv});
    });
}

unsigned Font::Upload() {
    if (!Loaded()) {
        return 0;
    }
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller images are averaged here, 2 x 2 texels into one: asking the driver for them
    // (glGenerateMipmap) costs a software GL a shader of its own to build at start-up, many times
    // the cost of the averaging. Only the levels text ever reaches are made.
    std::vector<std::uint8_t> level = atlas_;
    std::vector<std::uint8_t> smaller;
    int width = atlasWidth_;
    int height = atlasHeight_;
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
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    return static_cast<int>(
                        level[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(sx)]);
                };
                const int sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture_;
}

}  // namespace render
