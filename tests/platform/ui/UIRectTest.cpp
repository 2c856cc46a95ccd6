/*
 * Places rectangles by anchors, pivot, size and offset and compares their screen bounds with
 * values worked out by hand. Without a canvas the offsets are screen pixels on a 540 x 960 screen
 * with y pointing up; under a canvas they are reference pixels, scaled to fit the safe area.
 * Further tests change the parent, the screen size, the rotation or the scale after the layout and
 * check that bounds, hit tests and children follow. MakeRect builds a rectangle from a Placement,
 * under a parent if one is given.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/UIRect.h"

namespace {

using engine::ScreenRect;
using engine::UIRect;
using engine::Vec2;

// The minimum is the bottom-left corner. The tolerance of a thousandth of a pixel takes up float
// rounding only.
void ExpectRect(const ScreenRect& actual, Vec2 min, Vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

class UIRectTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(UIRectTest, AnchorsPivotAndSizePlaceTheRectangleOnTheScreen) {
    struct Case {
        const char* name;
        Placement placement;
        Vec2 min;
        Vec2 size;
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus the
    // offset. For the inset corner the pivot is (540 - 10, 960 - 10) = (530, 950), and taking off
    // the full size of 100 x 50 gives (430, 900). The stretched one is 540 - 20 = 520 wide and 960
    // - 40 = 920 tall.
    const Case cases[] = {
        {"centred", {.sizeDelta = Vec2(200, 100)}, Vec2(170, 430), Vec2(200, 100)},
        {"top-right corner, inset",
         {.anchorMin = Vec2(1),
          .anchorMax = Vec2(1),
          .pivot = Vec2(1),
          .sizeDelta = Vec2(100, 50),
          .anchoredPosition = Vec2(-10, -10)},
         Vec2(430, 900),
         Vec2(100, 50)},
        {"stretched with a margin",
         {.anchorMin = Vec2(0), .anchorMax = Vec2(1), .sizeDelta = Vec2(-20, -40)},
         Vec2(10, 20),
         Vec2(520, 920)},
        {"bottom bar",
         {.anchorMin = Vec2(0, 0),
          .anchorMax = Vec2(1, 0),
          .pivot = Vec2(0.5f, 0),
          .sizeDelta = Vec2(0, 120),
          .anchoredPosition = Vec2(0, 30)},
         Vec2(0, 30),
         Vec2(540, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIRect& rect = MakeRect(c.name, c.placement);
        ExpectRect(rect.ScreenBounds(), c.min, c.size);
        // For the inset corner this is (430 + 100, 900 + 50) = (530, 950), the point its anchored
        // position was measured to.
        const Vec2 pivot = c.min + c.size * c.placement.pivot;
        EXPECT_NEAR(rect.ScreenPosition().x, pivot.x, 1e-3f) << "the pivot is the world position";
        EXPECT_NEAR(rect.ScreenPosition().y, pivot.y, 1e-3f);
        EXPECT_NEAR(rect.AnchoredPosition().x, c.placement.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rect.AnchoredPosition().y, c.placement.anchoredPosition.y, 1e-3f);
    }
}

TEST_F(UIRectTest, ChildrenAreAnchoredInsideTheirParentAndFollowItsLayout) {
    // A 300 x 200 panel at the centre (120..420, 380..580), a badge at its top-left corner.
    UIRect& panel = MakeRect("Panel", {.sizeDelta = Vec2(300, 200)});
    UIRect& badge = MakeRect("Badge",
                             {.anchorMin = Vec2(0, 1),
                              .anchorMax = Vec2(0, 1),
                              .pivot = Vec2(0, 1),
                              .sizeDelta = Vec2(40, 30),
                              .anchoredPosition = Vec2(5, -5)},
                             &panel.Object());
    // The panel's top-left corner is (120, 580). The offset moves the badge's own top-left corner
    // to (125, 575), and its height of 30 puts the bottom at 545.
    ExpectRect(badge.ScreenBounds(), Vec2(125, 545), Vec2(40, 30));

    // Growing or re-pivoting the panel keeps the badge in its corner.
    panel.SetSizeDelta(Vec2(400, 300));  // 70..470, 330..630
    // The panel's corner is now (70, 630), so the badge's top is at 625 and its bottom at 595.
    ExpectRect(badge.ScreenBounds(), Vec2(75, 595), Vec2(40, 30));
    panel.SetPivot(Vec2(0, 0));  // the panel keeps its anchored position: now 270..670, 480..780
    ExpectRect(panel.ScreenBounds(), Vec2(270, 480), Vec2(400, 300));
    // The same corner is now at (270, 780), which gives a left edge of 275 and a bottom of 775 -
    // 30 = 745.
    ExpectRect(badge.ScreenBounds(), Vec2(275, 745), Vec2(40, 30));

    // A tween of the panel's transform carries the badge along.
    panel.GetTransform().SetLocalScale(engine::Vec3(0.5f));
    ExpectRect(panel.ScreenBounds(), Vec2(270, 480), Vec2(200, 150));
    // Scaling works about the panel's pivot at (270, 480). The badge was (5, 265) away from it,
    // and half of that, (2.5, 132.5), gives the new corner.
    ExpectRect(badge.ScreenBounds(), Vec2(272.5f, 612.5f), Vec2(20, 15));
}

TEST_F(UIRectTest, AScreenResizeKeepsEveryRectangleAnchored) {
    UIRect& corner = MakeRect("Corner", {.anchorMin = Vec2(1),
                                         .anchorMax = Vec2(1),
                                         .pivot = Vec2(1),
                                         .sizeDelta = Vec2(100, 50),
                                         .anchoredPosition = Vec2(-10, -10)});
    UIRect& bar = MakeRect("Bar", {.anchorMin = Vec2(0, 1),
                                   .anchorMax = Vec2(1, 1),
                                   .pivot = Vec2(0.5f, 1),
                                   .sizeDelta = Vec2(0, 80)});
    // Anchored to the bar and not to the screen, so its place is right only if the bar's new width
    // reaches it.
    UIRect& inBar = MakeRect("InBar",
                             {.anchorMin = Vec2(1, 0.5f),
                              .anchorMax = Vec2(1, 0.5f),
                              .pivot = Vec2(1, 0.5f),
                              .sizeDelta = Vec2(60, 60)},
                             &bar.Object());
    bar.Object().SetActive(false);  // hidden panels follow as well

    engine::Screen::SetSize(1080, 1920);
    // Only the anchor point moves, to (1080, 1920). The offset and the size stay in pixels, so the
    // corner is at 1080 - 10 - 100 = 970 and 1920 - 10 - 50 = 1860.
    ExpectRect(corner.ScreenBounds(), Vec2(970, 1860), Vec2(100, 50));
    ExpectRect(bar.ScreenBounds(), Vec2(0, 1840), Vec2(1080, 80));
    // The bar's right edge has its middle at (1080, 1880); 60 to the left and half of 60 down
    // gives (1020, 1850).
    ExpectRect(inBar.ScreenBounds(), Vec2(1020, 1850), Vec2(60, 60));
}

TEST_F(UIRectTest, HitsFollowTheRectangleAsItIsScaledAndTurned) {
    UIRect& rect = MakeRect("Coin", {.sizeDelta = Vec2(200, 100)});  // 170..370, 430..530
    // 90 to the right of the centre, inside only while the long side lies flat; the point below is
    // 80 above the centre, inside only once it stands upright.
    const Vec2 wideEdge(360, 480);
    const Vec2 tallEdge(270, 560);
    EXPECT_TRUE(rect.ContainsScreenPoint(wideEdge));
    EXPECT_FALSE(rect.ContainsScreenPoint(tallEdge));

    rect.GetTransform().SetEulerAngles(engine::Vec3(0, 0, 90));  // now 100 wide, 200 tall
    EXPECT_FALSE(rect.ContainsScreenPoint(wideEdge));
    EXPECT_TRUE(rect.ContainsScreenPoint(tallEdge));
    // A quarter turn about the centre (270, 480) swaps width and height, which gives 220..320 by
    // 380..580.
    ExpectRect(rect.ScreenBounds(), Vec2(220, 380), Vec2(100, 200));

    // The point tested next is the rectangle's own centre, so even that must not count as a hit at
    // zero scale.
    rect.GetTransform().SetLocalScale(engine::Vec3(0.0f));
    EXPECT_FALSE(rect.ContainsScreenPoint(Vec2(270, 480))) << "scaled to nothing covers nothing";
}

TEST_F(UIRectTest, MovingToAnotherRectanglesWorldPositionLandsPivotOnPivot) {
    // As the coin effect does: a coin under one parent flies to the HUD icon under another.
    UIRect& hud =
        MakeRect("Hud", {.anchorMin = Vec2(0), .anchorMax = Vec2(1), .sizeDelta = Vec2(0)});
    // The anchor is the screen's top-left corner (0, 960), so the offset puts the icon's centre at
    // (60, 900).
    UIRect& icon = MakeRect("Icon",
                            {.anchorMin = Vec2(0, 1),
                             .anchorMax = Vec2(0, 1),
                             .sizeDelta = Vec2(64, 64),
                             .anchoredPosition = Vec2(60, -60)},
                            &hud.Object());
    UIRect& effect =
        MakeRect("Effect", {.sizeDelta = Vec2(10, 10), .anchoredPosition = Vec2(0, -200)});
    UIRect& coin = MakeRect("Coin", {.sizeDelta = Vec2(32, 32)}, &effect.Object());
    EXPECT_EQ(icon.ScreenPosition(), Vec2(60, 900));

    // The two differ in size and parent, so it is the pivots that meet and not the corners.
    coin.GetTransform().SetPosition(icon.GetTransform().Position());
    EXPECT_EQ(coin.ScreenPosition(), icon.ScreenPosition());
    // Passing true keeps the world position, although the coin is now anchored in a parent of
    // another size.
    coin.GetTransform().SetParent(&hud.GetTransform(), true);
    EXPECT_EQ(coin.ScreenPosition(), icon.ScreenPosition());

    coin.SetScreenPosition(Vec2(12, 34));  // e.g. a 3D point brought to the screen by the camera
    // The pivot is the centre, so half of 32 comes off each coordinate: 12 - 16 = -4 and 34 - 16 =
    // 18. A rectangle may reach past the screen's edge.
    ExpectRect(coin.ScreenBounds(), Vec2(-4, 18), Vec2(32, 32));
}

}  // namespace

TEST_F(UIRectTest, ACanvasLaysItsTreeOutInReferencePixelsAtOneScaleInsideTheSafeArea) {
    engine::SceneObject& root = engine::CreateObject("Canvas");
    UIRect& canvas = root.AddComponent<UIRect>();
    canvas.MakeCanvas();
    // A button in the bottom-right corner and a bar along the top, in reference pixels.
    UIRect& corner = MakeRect("Corner",
                              {.anchorMin = Vec2(1, 0),
                               .anchorMax = Vec2(1, 0),
                               .pivot = Vec2(1, 0),
                               .sizeDelta = Vec2(100, 50),
                               .anchoredPosition = Vec2(-10, 10)},
                              &root);
    UIRect& bar = MakeRect("Bar",
                           {.anchorMin = Vec2(0, 1),
                            .anchorMax = Vec2(1, 1),
                            .pivot = Vec2(0.5f, 1),
                            .sizeDelta = Vec2(0, 80)},
                           &root);
    struct Case {
        int width, height;
        // As the cases show, the second value raises the area's bottom edge and the fourth lowers
        // its top.
        engine::ScreenInsets insets;
        float scale;
        Vec2 origin;  // the safe area's bottom-left corner
        Vec2 safe;    // its size
    };
    // The scale is the smaller of safe width / 540 and safe height / 960, so the reference area
    // fits both ways. For 844 x 390 that is the smaller of 1.56 and 0.41. Insets of 102 and 141
    // leave 2532 - 243 = 2289 of the height. In the last case 100 - 160 would be negative, so each
    // side is held at 1 pixel.
    const Case cases[] = {
        {540, 960, {}, 1.0f, Vec2(0), Vec2(540, 960)},
        {1080, 1920, {}, 2.0f, Vec2(0), Vec2(1080, 1920)},
        {360, 640, {}, 2.0f / 3.0f, Vec2(0), Vec2(360, 640)},
        {1170, 2532, {}, 1170.0f / 540.0f, Vec2(0), Vec2(1170, 2532)},  // taller: width decides
        {844, 390, {}, 390.0f / 960.0f, Vec2(0), Vec2(844, 390)},       // landscape: height does
        {1170, 2532, {0, 102, 0, 141}, 1170.0f / 540.0f, Vec2(0, 102), Vec2(1170, 2289)},
        {540, 960, {0, 0, 0, 96}, 864.0f / 960.0f, Vec2(0), Vec2(540, 864)},
        {100, 100, {80, 80, 80, 80}, 1.0f / 960.0f, Vec2(80, 80), Vec2(1, 1)},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        engine::Screen::SetSize(c.width, c.height);
        // Set even when empty, so that the insets of the case before do not carry over.
        engine::Screen::SetSafeInsets(c.insets);
        EXPECT_NEAR(UIRect::CanvasScale(), c.scale, 1e-5f);
        ExpectRect(engine::Screen::SafeArea(), c.origin, c.safe);
        // The canvas rectangle fills the safe area and not the whole screen, so whatever is
        // anchored in it keeps clear of the insets.
        ExpectRect(canvas.ScreenBounds(), c.origin, c.safe);
        const Vec2 top(c.origin.x, c.origin.y + c.safe.y);
        // The left edge is the 10 of margin plus the 100 of width from the right side. At scale 2
        // on 1080 x 1920 that is 1080 - 220 = 860, with the bottom at 20 and a size of 200 x 100.
        ExpectRect(corner.ScreenBounds(),
                   c.origin + Vec2(c.safe.x - 110.0f * c.scale, 10.0f * c.scale),
                   Vec2(100, 50) * c.scale);
        // The width comes from the anchors and so equals the safe width, while the height of 80 is
        // scaled: 160 pixels at scale 2.
        ExpectRect(bar.ScreenBounds(), top - Vec2(0, 80.0f * c.scale),
                   Vec2(c.safe.x, 80.0f * c.scale));
        EXPECT_NEAR(corner.AnchoredPosition().x, -10.0f, 1e-3f)
            << "offsets stay in reference pixels";
    }
}
