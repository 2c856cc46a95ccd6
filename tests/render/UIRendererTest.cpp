/*
 * Checks text decoding, font measuring, frame-time statistics and the drawing of interface widgets
 * by reading finished pixels back. The font and statistics tests need no drawing surface; the
 * others share a fixture that owns an offscreen context, a UI renderer and an engine. Such a test
 * builds widgets in the engine, renders them over a cleared picture and compares single pixels
 * with positions worked out from the rectangles. Widgets are placed from the screen's centre with
 * y up, and pixel rows count the same way, so an offset adds straight onto (270, 480).
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "render/Font.h"
#include "render/FrameOverlay.h"
#include "render/GlCommon.h"
#include "render/OffscreenContext.h"
#include "render/UIRenderer.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using render::Font;

// The static font loads once, on the first call, and is shared from then on. The expectation runs
// on each call, so a failed load is reported in each test that asks for the font, not just the
// first.
const Font& SharedFont() {
    static Font font;
    static const bool loaded = font.Load(Font::kDefaultPath);
    EXPECT_TRUE(loaded) << "the interface font is part of the build's packages";
    return font;
}

TEST(FontTest, DecodesUtf8AndStandsInForMalformedBytes) {
    struct Case {
        const char* text;
        std::vector<char32_t> points;
    };
    // One bad byte costs one replacement character and decoding resumes at the next byte. So E2 86
    // gives two of them, as 86 cannot start a character either, and C3 before x gives one and
    // keeps the x.
    const Case cases[] = {
        {"Lvl.1", {U'L', U'v', U'l', U'.', U'1'}},
        {"\xC3\x97x", {U'\u00D7', U'x'}},
        {"\xE2\x86\xBA", {U'\u21BA'}},
        {"\xF0\x9F\x8D\x94", {U'\U0001F354'}},
        {"\xFFok", {U'\uFFFD', U'o', U'k'}},
        {"\xE2\x86", {U'\uFFFD', U'\uFFFD'}},  // cut short
        {"\xC3x", {U'\uFFFD', U'x'}},          // continuation missing
    };
    for (const Case& c : cases) {
        const std::string_view text(c.text);
        std::vector<char32_t> decoded;
        // The loop has no step of its own: NextCodePoint moves i past the bytes it used. It must
        // move by at least one even on malformed input, or this would never end.
        for (std::size_t i = 0; i < text.size();) {
            decoded.push_back(render::NextCodePoint(text, i));
        }
        EXPECT_EQ(decoded, c.points) << c.text;
    }
}

TEST(FontTest, LaysALineOutOnItsBaselineAtAnySize) {
    const Font& font = SharedFont();
    ASSERT_TRUE(font.Loaded());
    // Width grows in proportion to size: 68 is twice 34, so the line must be twice as wide.
    EXPECT_NEAR(font.LineWidth("Lvl.1", 68.0f), 2.0f * font.LineWidth("Lvl.1", 34.0f), 0.01f);

    std::vector<Font::GlyphQuad> quads;
    font.LayoutLine("H H", 40.0f, 100.0f, 200.0f, quads);
    ASSERT_EQ(quads.size(), 2u) << "a space advances the pen but draws nothing";
    const Font::GlyphQuad& first = quads[0];
    EXPECT_GE(first.x0, 100.0f);
    EXPECT_GT(quads[1].x0, first.x1);
    // The last glyph must end within the measured width from the pen's start at 100, with one unit
    // to spare.
    EXPECT_LE(quads[1].x1, 100.0f + font.LineWidth("H H", 40.0f) + 1.0f);
    // A capital stands on the baseline and reaches the cap height, y up.
    EXPECT_NEAR(first.y0, 200.0f, 1.0f);
    EXPECT_NEAR(first.y1, 200.0f + font.CapHeight(40.0f), 1.0f);
    EXPECT_LT(first.v0, first.v1) << "the atlas runs down from its first row";
}

TEST(FontTest, DrawsWhatItLacksAsAQuestionMark) {
    const Font& font = SharedFont();
    ASSERT_TRUE(font.Loaded());
    EXPECT_TRUE(font.HasGlyph(U'\u21BA'));
    EXPECT_FALSE(font.HasGlyph(U'\u4E00'));
    const float mark = font.LineWidth("?", 30.0f);
    // A character the font lacks, a malformed byte and a four-byte emoji each measure as one
    // question mark, so the width follows decoded characters and not bytes.
    for (const char* text : {"\xE4\xB8\x80", "\xFF", "\xF0\x9F\x8D\x94"}) {
        EXPECT_FLOAT_EQ(font.LineWidth(text, 30.0f), mark) << text;
    }
}

TEST(FontTest, AFontThatDidNotLoadMeasuresAndDrawsNothing) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/Font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
    std::vector<Font::GlyphQuad> quads;
    font.LayoutLine("Retry", 44.0f, 0.0f, 0.0f, quads);
    EXPECT_TRUE(quads.empty());
    // An unloaded font must answer with empty results rather than fail, so callers can go on
    // without text.
    EXPECT_EQ(font.LineWidth("Retry", 44.0f), 0.0f);
    EXPECT_EQ(font.Upload(), 0u);
}

// Times go in as seconds and come out as milliseconds. Only 0.010 and 0.030 count here, giving an
// average of 20 and a worst of 30; the overlong gap and the negative time must change neither.
TEST(FrameOverlayTest, KeepsTheRecentFramesAndSkipsPauses) {
    render::FrameOverlay overlay;
    EXPECT_FALSE(overlay.Shown());
    overlay.AddFrame(0.010);
    overlay.AddFrame(0.030);
    overlay.AddFrame(render::FrameOverlay::kMaxGap + 0.5);  // a stall, not a frame
    overlay.AddFrame(-1.0);
    EXPECT_EQ(overlay.FrameCount(), 2);
    EXPECT_NEAR(overlay.AverageMs(), 20.0, 1e-4);
    EXPECT_NEAR(overlay.WorstMs(), 30.0, 1e-4);

    // Once the history is full the oldest frames fall out, the slow ones with them.
    for (int i = 0; i < render::FrameOverlay::kHistory; ++i) {
        overlay.AddFrame(0.016);
    }
    EXPECT_EQ(overlay.FrameCount(), render::FrameOverlay::kHistory);
    EXPECT_NEAR(overlay.WorstMs(), 16.0, 1e-4);
}

// Draws into a 540 x 960 offscreen framebuffer (the screen size of every test) on black.
class UIRendererTest : public ::testing::Test {
protected:
    // Skipping returns from here before the renderer's set-up, which needs a context, and the test
    // body is then not run.
    void SetUp() override {
        if (!context.Ok()) {
            GTEST_SKIP() << "no GL context: " << context.Error();
        }
        context.Bind();
        ASSERT_TRUE(ui.Init());
    }

    std::vector<std::uint8_t> Render() {
        context.Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Draw(context.Width(), context.Height());
        // An EXPECT because ASSERT can only be used in a function returning void. The error is
        // taken before the pixels are read, so it belongs to the drawing.
        EXPECT_EQ(render::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return context.ReadPixels();
    }

    Vec4 At(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        // Four bytes a pixel, rows of 540 from the bottom up: the centre (270, 480) starts at byte
        // 4 * (480 * 540 + 270) = 1037880. The width is fixed to that of the fixture's context.
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x));
        return Vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
    }

    // A centred rectangle of the given size at an offset from the screen's centre (270, 480).
    engine::SceneObject& Rect(Vec2 offset, Vec2 size, engine::SceneObject* parent = nullptr) {
        // Without a parent the object stays a root, and its offset counts from the screen's
        // centre; with one it counts from the parent's.
        engine::SceneObject& object = engine::CreateObject("Widget");
        if (parent != nullptr) {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        auto& rect = object.AddComponent<engine::UIRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return object;
    }

    // With no sprite set, the image shows as a flat fill of its colour, which lets tests compare
    // exact colours.
    engine::Image& Plain(engine::SceneObject& object, Vec4 color) {
        auto& image = object.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the
    // renderer that uses it.
    render::OffscreenContext context{540, 960};
    render::UIRenderer ui;
    engine::Engine engine;
};

const Vec4 kRed{1, 0, 0, 1};
const Vec4 kGreen{0, 1, 0, 1};
const Vec4 kBlue{0, 0, 1, 1};
const Vec4 kBlack{0, 0, 0, 1};

void ExpectColour(Vec4 seen, Vec4 wanted, const std::string& where) {
    for (int c = 0; c < 3; ++c) {
        // Alpha is not compared. The tolerance of 0.02 is about five steps of 255.
        EXPECT_NEAR(seen[c], wanted[c], 0.02f) << where << ", channel " << c;
    }
}

TEST_F(UIRendererTest, DrawsEachImageOnItsRectangleInTreeOrder) {
    engine::SceneObject& parent = Rect({0, 0}, {200, 200});
    Plain(parent, kRed);
    Plain(Rect({0, 0}, {100, 100}, &parent), kGreen);  // a child is drawn over its parent
    // A later root over an earlier one, though it was made under it in space.
    Plain(Rect({100, 0}, {60, 60}), kBlue);
    Plain(Rect({-200, 0}, {40, 40}), Vec4(1, 1, 1, 1)).Object().SetActive(false);

    // The parent covers x 170..370 and y 380..580, the child x 220..320, the blue root x 340..400.
    // So x 180 sees only the parent, 360 lies in both roots, and 165 is five pixels outside.
    const auto pixels = Render();
    ExpectColour(At(pixels, 270, 480), kGreen, "child at the centre");
    ExpectColour(At(pixels, 180, 400), kRed, "parent's corner");
    ExpectColour(At(pixels, 360, 480), kBlue, "later root over the parent");
    ExpectColour(At(pixels, 165, 480), kBlack, "just left of the parent");
    ExpectColour(At(pixels, 70, 480), kBlack, "an inactive image");
}

TEST_F(UIRendererTest, FollowsTheTransformsTurnAndScale) {
    engine::SceneObject& diamond = Rect({0, 0}, {100, 100});
    Plain(diamond, kRed);
    diamond.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(45.0f), engine::Vec3(0, 0, 1)));
    engine::SceneObject& wide = Rect({0, 200}, {40, 40});
    Plain(wide, kGreen);
    wide.GetTransform().SetLocalScale(engine::Vec3(3, 1, 1));
    engine::SceneObject& gone = Rect({0, -200}, {100, 100});
    Plain(gone, kBlue);
    gone.GetTransform().SetLocalScale(engine::Vec3(0.0f));

    const auto pixels = Render();
    struct Case {
        const char* where;
        int x, y;
        Vec4 colour;
    };
    // Turned by 45 degrees, the square's tips reach 50 * 1.414 = 70.7 from the centre, so 62 along
    // the axis is inside while (45, 45), whose sum is 90, is outside. The stretched one is 60 to
    // each side but still 20 up and down, so 55 hits and 25 misses.
    const Case cases[] = {
        {"diamond's tip, beyond the square's side", 270 + 62, 480, kRed},
        {"square's corner, outside the diamond", 270 + 45, 480 + 45, kBlack},
        {"stretched to 120 wide", 270 + 55, 680, kGreen},
        {"but not taller", 270, 680 + 25, kBlack},
        {"scaled to nothing", 270, 280, kBlack},
    };
    for (const Case& c : cases) {
        ExpectColour(At(pixels, c.x, c.y), c.colour, c.where);
    }
}

TEST_F(UIRendererTest, SetsLabelsInTheirRectangleByAlignment) {
    using Alignment = engine::Label::Alignment;
    // A 300 x 80 rectangle at the centre: x 120..420, y 440..520.
    for (Alignment alignment : {Alignment::Left, Alignment::Center, Alignment::Right}) {
        engine::SceneObject& object = Rect({0, 0}, {300, 80});
        auto& label = object.AddComponent<engine::Label>();
        label.text = "Lvl.1";
        label.fontSize = 40.0f;
        label.color = kGreen;
        label.alignment = alignment;
        const auto pixels = Render();
        engine::Destroy(object);
        // The step lets the removal take effect, so the next alignment is drawn without this label
        // beneath it.
        engine.Step(1.0f / 60.0f);

        int lit = 0;
        // The limits start outside the picture, so a label that drew nothing fails the position
        // checks too.
        int minX = 540, maxX = -1, minY = 960, maxY = -1;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                // The y component is the green channel; asking for more than half leaves out the
                // faint pixels on the glyphs' smoothed edges.
                if (At(pixels, x, y).y > 0.5f) {
                    ++lit;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        const int width = static_cast<int>(ui.GetFont().LineWidth("Lvl.1", 40.0f));
        // The expected left edge comes from the measured width. The tolerances below cover its
        // rounding down and the blank margin glyphs may have at their sides.
        const int left = alignment == Alignment::Left     ? 120
                         : alignment == Alignment::Center ? 270 - width / 2
                                                          : 420 - width;
        SCOPED_TRACE(static_cast<int>(alignment));
        EXPECT_GT(lit, 200);
        EXPECT_NEAR(minX, left, 5);
        EXPECT_NEAR(maxX, left + width, 6);
        // Centred up and down on its capitals.
        EXPECT_NEAR((minY + maxY) / 2.0, 480.0, 3.0);
    }
}

TEST_F(UIRendererTest, DimsAButtonThatCannotBePressed) {
    engine::SceneObject& live = Rect({-120, 0}, {200, 100});
    live.AddComponent<engine::Image>().sprite = "button_buy";
    live.AddComponent<engine::Button>();
    engine::SceneObject& dead = Rect({120, 0}, {200, 100});
    dead.AddComponent<engine::Image>().sprite = "button_buy";
    dead.AddComponent<engine::Button>().interactable = false;

    const auto pixels = Render();
    const auto saturation = [](Vec4 c) {
        return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z});
    };
    // Both points lie at the same place in their buttons, on the middle column and ten pixels
    // under the centre, so the same part of the sprite is compared.
    const Vec4 liveColour = At(pixels, 150, 470);
    const Vec4 deadColour = At(pixels, 390, 470);
    EXPECT_GT(saturation(liveColour), 0.3f);
    // Saturation is the spread between the strongest and weakest channel, zero for grey. The first
    // check makes sure the live button has colour to lose.
    EXPECT_LT(saturation(deadColour), saturation(liveColour) * 0.5f);
}

TEST_F(UIRendererTest, StretchesTheScreenOverALargerViewport) {
    // The framebuffer stays 540 x 960, so one screen unit covers two pixels: the rectangle lands
    // on x 220..320 and y 430..530. The points at 225 and 215 fall five pixels inside and outside
    // its left edge.
    engine::Screen::SetSize(270, 480);
    Plain(Rect({0, 0}, {50, 50}), kRed);  // screen 110..160 x 215..265

    const auto pixels = Render();
    ExpectColour(At(pixels, 270, 480), kRed, "centre of the doubled rectangle");
    ExpectColour(At(pixels, 225, 435), kRed, "near its doubled corner");
    ExpectColour(At(pixels, 215, 480), kBlack, "beyond its doubled edge");
}

TEST_F(UIRendererTest, ShowsTheFrameOverlayOnlyWhenToggled) {
    render::FrameOverlay overlay;
    // Clearing to white makes a hidden overlay leave pure white, while a darker box shows as a
    // drop in some channel. The test adds no frame times, so the box must appear without them.
    const auto draw = [&] {
        context.Bind();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay.Draw(ui, 540, 960);
        return context.ReadPixels();
    };
    const auto hidden = draw();
    overlay.Toggle();
    const auto shown = draw();
    // The overlay's box sits at the top left, under the HUD's bar. The point is in the box's
    // margin, left of the figures and the frame-time bars, whose digits and heights depend on how
    // long the frames took; the test asks only that something is drawn there.
    ExpectColour(At(hidden, 12, 800), Vec4(1, 1, 1, 1), "hidden");
    const Vec4 shownAt = At(shown, 12, 800);
    EXPECT_LT(std::min({shownAt.x, shownAt.y, shownAt.z}), 0.6f) << "something drawn there";
}

}  // namespace
