/*
 * Checks the font atlas file from both ends: the prebuilt one must equal a fresh bake of the font,
 * and a bad one must be refused. Every test starts from one shared bake, encodes it to bytes, and
 * damages either those bytes or the atlas before encoding. The first way tests the file's
 * integrity, the second the checks on its contents. The last test goes through the renderer, which
 * must warn and bake from the font instead, and it needs a GL context.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/FontAtlas.h"
#include "render/OffscreenContext.h"
#include "render/UIRenderer.h"
#include "support/TestSupport.h"

namespace {

using render::Font;
using render::FontAtlas;

// Bakes once, on the first call, and hands the same atlas to every test, so callers copy it before
// changing anything. The lambda returns a value, which rules out ASSERT_TRUE; a failed bake is
// reported and the atlas is still returned.
const FontAtlas& Baked() {
    static const FontAtlas atlas = [] {
        FontAtlas baked;
        std::string error;
        EXPECT_TRUE(render::BakeFontAtlas(Font::kDefaultPath, baked, &error)) << error;
        return baked;
    }();
    return atlas;
}

// Building the string from a range keeps zero bytes, where a C string would end at the first one.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteText(path, std::string(bytes.begin(), bytes.end()));
}

TEST(FontAtlasTest, TheBuildsAtlasIsWhatTheFontBakesAtStart) {
    // Two empty atlases could compare equal, so the bake must hold glyphs before the comparison
    // below means anything.
    ASSERT_FALSE(Baked().glyphs.empty());
    Font font;
    std::string error;
    ASSERT_TRUE(font.LoadAtlas(Font::kDefaultAtlasPath, &error)) << error;
    EXPECT_TRUE(font.Atlas() == Baked());
    // The file keeps every non-zero kerning pair: a line with them measures as the face does.
    Font fromFace;
    ASSERT_TRUE(fromFace.Load(Font::kDefaultPath));
    for (const char* text : {"AVATAR", "To Ty", "Lvl.1 \xE2\x98\x85 x3"}) {
        EXPECT_EQ(font.LineWidth(text, 37.0f), fromFace.LineWidth(text, 37.0f)) << text;
    }
    // With a table of nothing but zeros the width comparison above would say nothing about
    // kerning.
    EXPECT_TRUE(std::any_of(Baked().kerning.begin(), Baked().kerning.end(),
                            [](float k) { return k != 0.0f; }));
}

TEST(FontAtlasTest, AShortOrAlteredFileIsRefusedAndLeavesTheFontEmpty) {
    ScratchFolder folder;
    const std::vector<std::uint8_t> good = render::EncodeFontAtlas(Baked());
    const std::size_t size = good.size();
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", {good.begin(), good.begin() + 36}},
        {"half", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size / 2)}},
        {"one byte short", {good.begin(), good.end() - 1}},
        {"one byte over", good},
    };
    // Must run before the flipped cases are added, while the last entry is still "one byte over".
    cases.back().bytes.push_back(0);
    // One flipped bit in each field of the header, and across the glyphs, the kerning, the
    // pixels and the checksum.
    std::vector<std::size_t> flips = {0, 4, 8, 12, 16, 20, 24, 28, 32, size - 1};
    // Adds 31 evenly spaced offsets: for a file of 3200 bytes they would be 100, 200 and so on up
    // to 3100.
    for (std::size_t k = 1; k < 32; ++k) {
        flips.push_back(size * k / 32);
    }
    for (std::size_t at : flips) {
        Case flipped{"bit flipped at " + std::to_string(at), good};
        // The offset picks the bit, so offset 12 flips bit 4 (12 % 8). XOR changes the byte
        // whatever it held, so no case can equal the good file.
        flipped.bytes[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
        cases.push_back(flipped);
    }
    for (const Case& c : cases) {
        const std::string path = folder.File("font.atlas");
        WriteBytes(path, c.bytes);
        Font font;
        // Loads a good atlas first: a font that was never filled would be empty after the refusal
        // anyway.
        ASSERT_TRUE(font.LoadAtlas(Font::kDefaultAtlasPath));
        std::string error;
        EXPECT_FALSE(font.LoadAtlas(path, &error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(font.Loaded()) << c.name;
        std::vector<Font::GlyphQuad> quads;
        font.LayoutLine("Retry", 44.0f, 0.0f, 0.0f, quads);
        EXPECT_TRUE(quads.empty()) << c.name;
    }
    // The same bytes unaltered read back.
    WriteBytes(folder.File("font.atlas"), good);
    // Shows that the refusals above came from the bytes and not from the folder or the path.
    Font font;
    EXPECT_TRUE(font.LoadAtlas(folder.File("font.atlas")));
}

TEST(FontAtlasTest, AWholeFileWithImpossibleContentsIsRefusedAndChangesNothing) {
    using Change = void (*)(FontAtlas&);
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"glyph past the right edge",
         [](FontAtlas& a) { a.glyphs[10].x1 = static_cast<float>(a.width) + 1.0f; }},
        {"glyph above the top", [](FontAtlas& a) { a.glyphs[10].y0 = -1.0f; }},
        {"glyph box turned inside out",
         [](FontAtlas& a) { a.glyphs[10].x0 = a.glyphs[10].x1 + 1.0f; }},
        {"advance not a number",
         [](FontAtlas& a) { a.glyphs[3].advance = std::numeric_limits<float>::quiet_NaN(); }},
        {"bake size infinite",
         [](FontAtlas& a) { a.bakeSize = std::numeric_limits<float>::infinity(); }},
        {"bake size zero", [](FontAtlas& a) { a.bakeSize = 0.0f; }},
        {"glyphs out of order", [](FontAtlas& a) { std::swap(a.glyphs[5], a.glyphs[6]); }},
        {"a code point twice", [](FontAtlas& a) { a.glyphs[6].codePoint = a.glyphs[5].codePoint; }},
        {"no stand-in",
         [](FontAtlas& a) {
             std::erase_if(a.glyphs, [](const FontAtlas::Glyph& g) { return g.codePoint == U'?'; });
             // The table holds one entry per pair of glyphs, so it is resized to the new count
             // squared, leaving the missing '?' as the only fault.
             a.kerning.assign(a.glyphs.size() * a.glyphs.size(), 0.0f);
         }},
        {"kerning of a glyph that is not there", [](FontAtlas& a) { a.kerning.push_back(1.0f); }},
        {"kerning not a number",
         [](FontAtlas& a) { a.kerning[7] = std::numeric_limits<float>::quiet_NaN(); }},
        {"wider than any atlas",
         [](FontAtlas& a) {
             a.width = 5000;
             // Pixels are resized to match the new width, so the width itself has to be what is
             // refused.
             a.pixels.assign(static_cast<std::size_t>(a.width * a.height), 0);
         }},
        {"no rows",
         [](FontAtlas& a) {
             a.height = 0;
             a.pixels.clear();
         }},
    };
    for (const Case& c : cases) {
        FontAtlas changed = Baked();
        c.change(changed);
        // Encoding after the change gives a file whose checksum fits its contents, so only the
        // checks on the values can refuse it.
        const std::vector<std::uint8_t> bytes = render::EncodeFontAtlas(changed);
        // Starts full, so that a decoder writing some fields before it fails would show in the
        // comparison below.
        FontAtlas out = Baked();
        std::string error;
        EXPECT_FALSE(render::DecodeFontAtlas(bytes.data(), bytes.size(), out, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(out == Baked()) << c.name;
    }
    const std::vector<std::uint8_t> sound = render::EncodeFontAtlas(Baked());
    FontAtlas out;
    EXPECT_TRUE(render::DecodeFontAtlas(sound.data(), sound.size(), out));
    EXPECT_TRUE(out == Baked());
}

TEST(FontAtlasTest, TheInterfaceBakesFromTheFontWhenItsAtlasIsMissingOrDamaged) {
    render::OffscreenContext context(64, 64);
    if (!context.Ok()) {
        GTEST_SKIP() << "no GL context: " << context.Error();
    }
    context.Bind();
    ScratchFolder folder;
    std::vector<std::uint8_t> damaged = render::EncodeFontAtlas(Baked());
    damaged[damaged.size() / 2] ^= 0x10;
    WriteBytes(folder.File("damaged.atlas"), damaged);
    for (const std::string& atlas : {folder.File("missing.atlas"), folder.File("damaged.atlas")}) {
        // Made anew for each atlas and before Init, so the count of one covers this round's
        // warning alone.
        WarningLog log;
        render::UIRenderer ui;
        ASSERT_TRUE(ui.Init(Font::kDefaultPath, atlas));
        ASSERT_EQ(log.warnings.size(), 1u) << atlas;
        EXPECT_NE(log.warnings[0].find(atlas), std::string::npos) << log.warnings[0];
        EXPECT_TRUE(ui.GetFont().Atlas() == Baked()) << atlas;
        EXPECT_NE(ui.GetFont().Texture(), 0u) << atlas;
    }
}

}  // namespace
