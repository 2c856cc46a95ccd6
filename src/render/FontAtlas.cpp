/*
 * Rasterises a fixed set of glyphs from a TrueType face into a one-channel image with metrics and
 * kerning, and converts that atlas to and from a checksummed byte format. Encoding and decoding
 * walk the same field order through a small writer and reader, so a change to one needs the same
 * change in the other and a new version number. File writing and reading are thin layers over
 * those two. Baking and decoding fill a local atlas and move it to the caller as their last step,
 * so a failure leaves the caller's atlas untouched.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace render {

namespace {

// Baked large enough that the biggest labels only ever scale down; the mipmaps keep small text
// from shimmering.
constexpr float kBakeSize = 64.0f;
constexpr int kPadding = 4;  // texels between glyphs, so mip levels do not bleed
constexpr int kAtlasWidth = 1024;
constexpr char32_t kStandIn = U'?';

// Printable ASCII, then the symbols the interface uses for icons and marks.
std::vector<int> WantedCodePoints() {
    // 0x7F is a control character and is left out, so this adds 95 code points, and the 13 symbols
    // below bring the total to 108.
    std::vector<int> points;
    for (int c = 0x20; c < 0x7F; ++c) {
        points.push_back(c);
    }
    // The symbols need not be in ascending order, since BakeFontAtlas() sorts the glyphs
    // afterwards.
    for (int c : {0x00D7, 0x2022, 0x2190, 0x2192, 0x21BA, 0x21BB, 0x21C4, 0x2605, 0x2713, 0x2715,
                  0x231B, 0x23F1, 0x23F8}) {
        points.push_back(c);
    }
    return points;
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// The file, all numbers little-endian:
//   "BBFA", version, bake size, cap height, width, height, rows stored, glyph count, kerning
//   pair count; per glyph its code point and nine floats; per non-zero kerning pair the left and
//   right glyph (16 bits each) and the float; the stored rows of pixels (the rows below them are
//   empty); a 64-bit checksum of every byte before it.
constexpr std::uint32_t kMagic = 0x41464242;  // "BBFA"
// Decoding refuses any other number, so raise it whenever the layout or the meaning of a field
// changes.
constexpr std::uint32_t kVersion = 1;
// These sizes must match what EncodeFontAtlas() writes, because the decoder derives the exact file
// length from them: nine 4-byte header fields, then 40 bytes per glyph and 8 per kerning pair.
constexpr std::size_t kHeaderBytes = 4 * 9;
constexpr std::size_t kGlyphBytes = 4 + 4 * 9;
constexpr std::size_t kPairBytes = 8;
constexpr std::size_t kChecksumBytes = 8;
// The baker's tallest attempt, 4096 rows, is just within this limit.
constexpr std::uint32_t kMaxSide = 4096;
// Keeps glyph indices within the 16 bits a pair stores, and count * count (at most 16,777,216)
// within 32 bits.
constexpr std::uint32_t kMaxGlyphs = 4096;

// Each step is invertible, so changing any one 8-byte word of the input changes the result.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    // The size is part of the seed because a short last word is filled up with zeros; otherwise a
    // lone byte 0x61 and the bytes 0x61 0x00 would give the same sum.
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t word = 0;
        // The direct copy is a shortcut for whole words on little-endian machines. The byte loop
        // builds the same value on other machines and also handles the tail: with 11 bytes, the
        // second word takes the last three.
        if (at + 8 <= size && std::endian::native == std::endian::little) {
            std::memcpy(&word, data + at, sizeof word);
        } else {
            for (std::size_t i = 0; i < 8 && at + i < size; ++i) {
                word |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
            }
        }
        // Multiplying by an odd number can be undone modulo 2^64, and the shift below carries high
        // bits down into the low ones.
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return hash;
}

// Appends numbers lowest byte first whatever the machine's own order. It keeps a reference, so the
// vector must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void U16(std::uint32_t value) { Bytes(value, 2); }
    void U32(std::uint32_t value) { Bytes(value, 4); }
    void U64(std::uint64_t value) { Bytes(value, 8); }
    void F32(float value) {
        std::uint32_t bits = 0;
        // Copies the bit pattern instead of converting the number, so a float comes back exactly
        // as it was written.
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }

private:
    void Bytes(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            // The value 0x0102 with a count of 2 is stored as 02 and then 01.
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    std::vector<std::uint8_t>& out_;
};

// The counterpart of Writer. It does not know where the data ends, so its user must have checked
// the length before reading; DecodeFontAtlas() does this once for the header and once for
// everything after it.
class Reader {
public:
    explicit Reader(const std::uint8_t* data) : at_(data) {}
    std::uint32_t U16() { return static_cast<std::uint32_t>(Bytes(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bytes(4)); }
    std::uint64_t U64() { return Bytes(8); }
    float F32() {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const std::uint8_t* At() const { return at_; }
    void Skip(std::size_t count) { at_ += count; }

private:
    std::uint64_t Bytes(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            // The byte is widened before the shift, which goes up to 56 bits and would overflow an
            // int.
            value |= static_cast<std::uint64_t>(at_[i]) << (8 * i);
        }
        at_ += count;
        return value;
    }
    const std::uint8_t* at_;
};

}  // namespace

bool BakeFontAtlas(const std::string& path, FontAtlas& out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, "cannot open font " + path);
    }
    // stb_truetype keeps pointers into this buffer instead of copying it, so it has to live as
    // long as face is used.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    stbtt_fontinfo face;
    // An empty file has no first byte for stb to look at, so it takes the failure path directly.
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face, bytes.data(), offset) == 0) {
        return Fail(error, "not a TrueType font: " + path);
    }

    // Only what the face really has; stb would otherwise bake its empty box under other names.
    std::vector<int> points;
    for (int point : WantedCodePoints()) {
        if (stbtt_FindGlyphIndex(&face, point) != 0) {
            points.push_back(point);
        }
    }
    // Font draws '?' for any code point it lacks; without that glyph its lookup would have nothing
    // to fall back on.
    if (std::find(points.begin(), points.end(), static_cast<int>(kStandIn)) == points.end()) {
        return Fail(error, "font lacks basic glyphs: " + path);
    }

    FontAtlas atlas;
    std::vector<stbtt_packedchar> packed(points.size());
    bool fitted = false;
    // Tries heights of 256, 512, 1024, 2048 and 4096 and stops at the first that holds every
    // glyph. The image is cleared each time, since a failed attempt may already have drawn some
    // glyphs into it.
    for (int height = 256; height <= 4096 && !fitted; height *= 2) {
        atlas.pixels.assign(
            static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        // The 0 after the height means rows without gaps. A zero result is a failed allocation,
        // which a taller image would not cure, so the loop ends with fitted still false.
        if (stbtt_PackBegin(&context, atlas.pixels.data(), kAtlasWidth, height, 0, kPadding,
                            nullptr) == 0) {
            break;
        }
        stbtt_pack_range range{};
        // A positive size means pixels from ascent to descent in stb, the same measure
        // stbtt_ScaleForPixelHeight() uses for the kerning below.
        range.font_size = kBakeSize;
        range.array_of_unicode_codepoints = points.data();
        range.num_chars = static_cast<int>(points.size());
        // The packer fills packed in the order of points, so entry i of both describes the same
        // character until the sort.
        range.chardata_for_range = packed.data();
        fitted = stbtt_PackFontRanges(&context, bytes.data(), 0, &range, 1) != 0;
        // Frees the packer's working memory on every attempt, fitted or not.
        stbtt_PackEnd(&context);
        atlas.height = height;
    }
    if (!fitted) {
        return Fail(error, "font glyphs do not fit an atlas: " + path);
    }
    atlas.width = kAtlasWidth;
    atlas.bakeSize = kBakeSize;

    std::vector<std::pair<FontAtlas::Glyph, int>> glyphs;  // with the face's glyph index
    for (std::size_t i = 0; i < points.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        glyphs.emplace_back(FontAtlas::Glyph{static_cast<char32_t>(points[i]),
                                             static_cast<float>(p.x0), static_cast<float>(p.y0),
                                             static_cast<float>(p.x1), static_cast<float>(p.y1),
                                             p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance},
                            stbtt_FindGlyphIndex(&face, points[i]));
    }
    // Sorting comes before the kerning table is filled, because rows and columns of the table are
    // positions in the sorted list. The face's glyph index travels with each glyph so that the
    // kerning lookup still finds it.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const auto& a, const auto& b) { return a.first.codePoint < b.first.codePoint; });
    const float scale = stbtt_ScaleForPixelHeight(&face, kBakeSize);
    const std::size_t count = glyphs.size();
    atlas.kerning.assign(count * count, 0.0f);
    for (std::size_t left = 0; left < count; ++left) {
        atlas.glyphs.push_back(glyphs[left].first);
        for (std::size_t right = 0; right < count; ++right) {
            // The face gives kerning in its own units; with a scale of 0.03, -100 units become -3
            // pixels.
            atlas.kerning[left * count + right] =
                scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&face, glyphs[left].second,
                                                                     glyphs[right].second));
        }
        if (glyphs[left].first.codePoint == U'H') {
            // yoff points down from the baseline, so the top of 'H' is negative: a yoff of -47
            // gives a cap height of 47.
            atlas.capHeight = -glyphs[left].first.yoff;
        }
    }
    if (atlas.capHeight == 0.0f) {
        // For a face without 'H', this assumes 0.6 of the bake size, 38.4 pixels.
        atlas.capHeight = kBakeSize * 0.6f;
    }
    out = std::move(atlas);
    return true;
}

std::vector<std::uint8_t> EncodeFontAtlas(const FontAtlas& atlas) {
    const std::size_t width = static_cast<std::size_t>(atlas.width);
    std::size_t rows = static_cast<std::size_t>(atlas.height);
    // Empty rows at the bottom are not stored, as decoding fills them with zeros again. If row 299
    // is the last with ink in a 1024 x 512 atlas, 300 rows are kept and 217,088 bytes saved.
    while (rows > 0 &&
           std::all_of(atlas.pixels.begin() + static_cast<std::ptrdiff_t>((rows - 1) * width),
                       atlas.pixels.begin() + static_cast<std::ptrdiff_t>(rows * width),
                       [](std::uint8_t p) { return p == 0; })) {
        --rows;
    }
    // Holds the flat table index of each non-zero entry, to be split into left and right when
    // written.
    std::vector<std::pair<std::size_t, float>> pairs;
    for (std::size_t i = 0; i < atlas.kerning.size(); ++i) {
        if (atlas.kerning[i] != 0.0f) {
            pairs.emplace_back(i, atlas.kerning[i]);
        }
    }
    const std::size_t count = atlas.glyphs.size();

    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + count * kGlyphBytes + pairs.size() * kPairBytes + rows * width +
                  kChecksumBytes);
    Writer write(bytes);
    write.U32(kMagic);
    write.U32(kVersion);
    write.F32(atlas.bakeSize);
    write.F32(atlas.capHeight);
    write.U32(static_cast<std::uint32_t>(atlas.width));
    write.U32(static_cast<std::uint32_t>(atlas.height));
    write.U32(static_cast<std::uint32_t>(rows));
    write.U32(static_cast<std::uint32_t>(count));
    write.U32(static_cast<std::uint32_t>(pairs.size()));
    for (const FontAtlas::Glyph& g : atlas.glyphs) {
        write.U32(static_cast<std::uint32_t>(g.codePoint));
        for (float value : {g.x0, g.y0, g.x1, g.y1, g.xoff, g.yoff, g.xoff2, g.yoff2, g.advance}) {
            write.F32(value);
        }
    }
    for (const auto& [index, value] : pairs) {
        // Row and column come back by division: with 108 glyphs, index 220 is left 2, right 4.
        write.U16(static_cast<std::uint32_t>(index / count));
        write.U16(static_cast<std::uint32_t>(index % count));
        write.F32(value);
    }
    bytes.insert(bytes.end(), atlas.pixels.begin(),
                 atlas.pixels.begin() + static_cast<std::ptrdiff_t>(rows * width));
    // The sum is computed before its own bytes are appended, so it covers everything in front of
    // it and not itself.
    write.U64(Checksum(bytes.data(), bytes.size()));
    return bytes;
}

bool DecodeFontAtlas(const std::uint8_t* data, std::size_t size, FontAtlas& out,
                     std::string* error) {
    // At least 44 bytes are needed, so the header can be read and the checksum's position cannot
    // fall before the start.
    if (size < kHeaderBytes + kChecksumBytes) {
        return Fail(error, "not a font atlas (" + std::to_string(size) + " bytes)");
    }
    Reader read(data);
    if (read.U32() != kMagic) {
        return Fail(error, "not a font atlas");
    }
    // Tested before the other fields, whose layout is only known for this version.
    if (read.U32() != kVersion) {
        return Fail(error, "a font atlas of another version");
    }
    FontAtlas atlas;
    atlas.bakeSize = read.F32();
    atlas.capHeight = read.F32();
    const std::uint32_t width = read.U32();
    const std::uint32_t height = read.U32();
    const std::uint32_t rows = read.U32();
    const std::uint32_t count = read.U32();
    const std::uint32_t pairs = read.U32();
    // These limits come before any size is calculated or memory reserved from the file's numbers.
    // Requiring rows <= height keeps the final copy inside the image.
    if (width == 0 || width > kMaxSide || height == 0 || height > kMaxSide || rows > height ||
        count == 0 || count > kMaxGlyphs || pairs > count * count) {
        return Fail(error, "a font atlas with impossible sizes");
    }
    const std::size_t expected = kHeaderBytes + count * kGlyphBytes + pairs * kPairBytes +
                                 std::size_t{rows} * width + kChecksumBytes;
    // An exact match refuses short and over-long data alike, and means that the reads below cannot
    // run past the end.
    if (size != expected) {
        return Fail(error, "a font atlas of " + std::to_string(size) + " bytes instead of " +
                               std::to_string(expected));
    }
    // A second reader fetches the stored sum, leaving the main one at the first glyph.
    if (Checksum(data, size - kChecksumBytes) != Reader(data + size - kChecksumBytes).U64()) {
        return Fail(error, "a damaged font atlas (its checksum does not match)");
    }

    const auto finite = [](float value) { return std::isfinite(value); };
    atlas.width = static_cast<int>(width);
    atlas.height = static_cast<int>(height);
    // A bad value only clears this flag; reading goes on, since the length is already known to
    // fit, and one test at the end rejects the atlas.
    bool sound = finite(atlas.bakeSize) && atlas.bakeSize > 0.0f && finite(atlas.capHeight);
    for (std::uint32_t i = 0; i < count; ++i) {
        FontAtlas::Glyph g;
        g.codePoint = static_cast<char32_t>(read.U32());
        for (float* value :
             {&g.x0, &g.y0, &g.x1, &g.y1, &g.xoff, &g.yoff, &g.xoff2, &g.yoff2, &g.advance}) {
            *value = read.F32();
            sound = sound && finite(*value);
        }
        // Boxes must lie inside the image, and code points must rise strictly, which rules out
        // duplicates and gives Font's binary search the order it needs.
        sound = sound && 0.0f <= g.x0 && g.x0 <= g.x1 && g.x1 <= static_cast<float>(width) &&
                0.0f <= g.y0 && g.y0 <= g.y1 && g.y1 <= static_cast<float>(height) &&
                (atlas.glyphs.empty() || atlas.glyphs.back().codePoint < g.codePoint);
        atlas.glyphs.push_back(g);
    }
    atlas.kerning.assign(std::size_t{count} * count, 0.0f);
    for (std::uint32_t i = 0; i < pairs; ++i) {
        const std::uint32_t left = read.U16();
        const std::uint32_t right = read.U16();
        const float value = read.F32();
        sound = sound && left < count && right < count && finite(value);
        // The flag includes this pair's index check, so an index outside the table is never
        // written to.
        if (sound) {
            atlas.kerning[std::size_t{left} * count + right] = value;
        }
    }
    const bool hasStandIn =
        std::any_of(atlas.glyphs.begin(), atlas.glyphs.end(),
                    [](const FontAtlas::Glyph& g) { return g.codePoint == kStandIn; });
    if (!sound || !hasStandIn) {
        return Fail(error, "a font atlas with impossible glyphs");
    }
    // Starting from zeros restores the blank rows the encoder dropped.
    atlas.pixels.assign(std::size_t{width} * height, 0);
    std::copy(read.At(), read.At() + std::size_t{rows} * width, atlas.pixels.begin());
    out = std::move(atlas);
    return true;
}

bool WriteFontAtlas(const std::string& path, const FontAtlas& atlas, std::string* error) {
    const std::vector<std::uint8_t> bytes = EncodeFontAtlas(atlas);
    // Sits beside the target, so the rename stays within one directory and replaces the old file
    // in a single step on POSIX systems.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Stream errors stick, so this one test also catches a failed open or write.
        if (!file.flush()) {
            std::remove(temporary.c_str());
            return Fail(error, "cannot write " + temporary);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Fail(error, "cannot rename " + temporary + " to " + path);
    }
    return true;
}

bool ReadFontAtlas(const std::string& path, FontAtlas& out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, "cannot open font atlas " + path);
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    // A failed tellg() gives -1 and so an empty buffer; the read below then fails. A file that is
    // really empty reads well and is refused by the decoder as too short.
    std::vector<std::uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()))) {
        return Fail(error, "cannot read font atlas " + path);
    }
    // The reason is collected separately so that the path can be put in front of it.
    std::string why;
    if (!DecodeFontAtlas(bytes.data(), bytes.size(), out, &why)) {
        return Fail(error, path + ": " + why);
    }
    return true;
}

}  // namespace render
