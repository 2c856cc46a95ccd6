// FontAtlas: the interface font's glyphs rasterised once into a single-channel image, with the
// metrics and kerning that lay text out with it, and the small binary file it is kept in.
//
// The build bakes the atlas from the TrueType file (tools/FontAtlasTool.cpp) and writes it next to
// the program's other built content, so a start reads one file instead of rasterising the face;
// Font falls back to baking when that file is missing or damaged. Nothing here needs a GL context.
// Promises:
// - BakeFontAtlas() gives the same atlas for the same font file, wherever it runs; an atlas read
//   back from WriteFontAtlas()'s file equals the one written (operator==, every byte and float).
// - ReadFontAtlas() accepts only a whole file of this format: a missing, short, over-long or
//   altered one (any single changed bit, by a checksum over every byte) fails with a one-line
//   reason naming the file, and leaves `out` as it was.
// - Glyphs are sorted by code point and include the '?' stand-in; kerning is a glyph count x
//   glyph count table, row = left glyph, in pixels at the bake size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct FontAtlas {
    struct Glyph {
        char32_t codePoint = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;            // atlas box in texels
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;  // box around the pen, y down
        float advance = 0;
        bool operator==(const Glyph&) const = default;
    };

    float bakeSize = 0.0f;
    float capHeight = 0.0f;  // height of 'H' above the baseline, at the bake size
    int width = 0;
    int height = 0;
    std::vector<Glyph> glyphs;
    std::vector<float> kerning;
    std::vector<std::uint8_t> pixels;  // width x height, first row first

    bool operator==(const FontAtlas&) const = default;
};

// Rasterises the glyphs the interface draws (printable ASCII and its few symbols) from the
// TrueType file at `path`.
bool BakeFontAtlas(const std::string& path, FontAtlas& out, std::string* error = nullptr);

std::vector<std::uint8_t> EncodeFontAtlas(const FontAtlas& atlas);
bool DecodeFontAtlas(const std::uint8_t* data, std::size_t size, FontAtlas& out,
                     std::string* error = nullptr);

// The file: written whole under a temporary name, then renamed over `path`.
bool WriteFontAtlas(const std::string& path, const FontAtlas& atlas, std::string* error = nullptr);
bool ReadFontAtlas(const std::string& path, FontAtlas& out, std::string* error = nullptr);

}  // namespace render
