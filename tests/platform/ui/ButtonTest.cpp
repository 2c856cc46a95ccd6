/*
 * Feeds pointer presses and releases at screen positions and checks which button hears a click and
 * whether the press is flagged as begun over the UI. The input goes through Press and Release,
 * which advance the engine by a frame each, or through Pointer::Feed with explicit steps. Clicks
 * are counted by a listener component, and a probe records what a scene component reads from
 * Pointer in its Update. The last tests leave buttons aside and check the routing underneath:
 * which graphic is drawn on top, and so takes the hit.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"

namespace {

using engine::Button;
using engine::Image;
using engine::Pointer;
using engine::Vec2;

struct ClickCounter : engine::Behaviour {
    // Bound to buttons as a member function together with the object it belongs to.
    void OnClick() { ++clicks; }
    int clicks = 0;
};

// What the 3D selection would see in its Update.
struct SceneProbe : engine::Behaviour {
    struct Seen {
        bool pressed;
        bool overUI;
    };
    // Samples the pointer once per frame, so the press must have been routed before this runs for
    // the flag to be right in the same frame.
    void Update() override { seen.push_back({Pointer::Pressed(), Pointer::PressBeganOverUI()}); }
    std::vector<Seen> seen;
};

// A 200 x 100 button in the middle of the 540 x 960 screen: x 170..370, y 430..530.
const Vec2 kInside(270, 480);
// Five pixels in from the left and bottom edges, to show that a release anywhere on the button
// counts and not only at the pressed point.
const Vec2 kInsideCorner(175, 435);
const Vec2 kOutside(100, 100);

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest()
        : button(MakeRect("Button", {.sizeDelta = Vec2(200, 100)}).Object().AddComponent<Button>()),
          counter(engine::CreateObject("Listener").AddComponent<ClickCounter>()) {
        // Hit testing finds graphics, so the image is what a press on the button lands on.
        button.Object().AddComponent<Image>();
        button.AddListener(&counter, &ClickCounter::OnClick);
    }

    // Must stay the first member: the constructor creates the button and the listener through free
    // functions that need a live engine.
    engine::Engine engine;
    Button& button;
    ClickCounter& counter;
};

TEST_F(ButtonTest, ClicksOnlyOnAReleaseInsideAfterAPressOnIt) {
    struct Case {
        const char* name;
        Vec2 press;
        Vec2 release;
        std::function<void(Button&)> beforePress;
        std::function<void(Button&)> duringPress;
        // Expected flag from the press through the release frame; it depends on the point pressed
        // and not on whether a click follows.
        bool overUI;
        int clicks;
    };
    const auto nothing = [](Button&) {};
    // A click needs the button to be interactable both at the press and at the release, so
    // changing it either way in between gives none. A disabled button still has its image, which
    // takes the press, so the flag is true; a hidden object takes its image along, so the flag is
    // false.
    const Case cases[] = {
        {"released inside", kInside, kInsideCorner, nothing, nothing, true, 1},
        {"slid out and back in", kInside, kInside, nothing,
         [](Button&) {
             Pointer::Feed(true, kOutside);
             engine::Engine::Current().Step(kFrame);
         },
         true, 1},
        {"released outside", kInside, kOutside, nothing, nothing, true, 0},
        {"pressed outside", kOutside, kInside, nothing, nothing, false, 0},
        {"not interactable", kInside, kInside, [](Button& b) { b.interactable = false; }, nothing,
         true, 0},
        {"made not interactable while pressed", kInside, kInside, nothing,
         [](Button& b) { b.interactable = false; }, true, 0},
        {"made interactable while pressed", kInside, kInside,
         [](Button& b) { b.interactable = false; }, [](Button& b) { b.interactable = true; }, true,
         0},
        {"disabled", kInside, kInside, [](Button& b) { b.SetEnabled(false); }, nothing, true, 0},
        {"hidden while pressed", kInside, kInside, nothing,
         [](Button& b) { b.Object().SetActive(false); }, true, 0},
        {"hidden", kInside, kInside, [](Button& b) { b.Object().SetActive(false); }, nothing, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, and earlier ones leave it disabled, hidden or not
        // interactable.
        button.interactable = true;
        button.SetEnabled(true);
        button.Object().SetActive(true);
        counter.clicks = 0;

        c.beforePress(button);
        Press(c.press);
        EXPECT_EQ(Pointer::PressBeganOverUI(), c.overUI);
        c.duringPress(button);
        Release(c.release);
        EXPECT_EQ(counter.clicks, c.clicks);
        EXPECT_EQ(Pointer::PressBeganOverUI(), c.overUI) << "the release frame still belongs";
        // One more frame without new input, to see the flag cleared and the click not repeated.
        engine.Step(kFrame);
        EXPECT_FALSE(Pointer::PressBeganOverUI()) << "and the frame after it no longer";
        EXPECT_EQ(counter.clicks, c.clicks) << "a click fires once";
    }
}

TEST_F(ButtonTest, AQuickTapFedWithinOneFrameStillClicks) {
    // Both changes arrive before any step, so looking only at the latest pointer state would miss
    // the press. Two steps are run, which leaves room for the release to be handled a frame after
    // the press.
    Pointer::Feed(true, kInside);
    Pointer::Feed(false, kInside);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonTest, ListenersRunInOrderAndDestroyedOnesAreDropped) {
    auto& second = engine::CreateObject("Second").AddComponent<ClickCounter>();
    button.AddListener(&second, &ClickCounter::OnClick);
    button.AddListener(&second, &ClickCounter::OnClick);
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(second.clicks, 2) << "a listener added twice runs twice";

    button.RemoveListener(&second, &ClickCounter::OnClick);
    EXPECT_EQ(button.ListenerCount(), 1) << "removing takes away every copy";
    // Registered again so that the button still holds an entry for the object about to be
    // destroyed.
    button.AddListener(&second, &ClickCounter::OnClick);
    engine::Destroy(second.Object());
    engine.Step(kFrame);
    Press(kInside);
    Release(kInside);
    // The total over both clicks, since the counter is not reset in between.
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(button.ListenerCount(), 1) << "the destroyed listener was skipped and dropped";
}

TEST_F(ButtonTest, AllListsTheLiveButtonsInTheOrderTheyWereAdded) {
    engine::SceneObject& parent = engine::CreateObject("Parent");
    engine::SceneObject& child = engine::CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // Added child first, then on the parent, then a second one on the child.
    Button& first = child.AddComponent<Button>();
    Button& second = parent.AddComponent<Button>();
    Button& third = child.AddComponent<Button>();
    // Copies the list on each call, so every check sees its state at that moment.
    const auto all = [] {
        return std::vector<Button*>(Button::All().begin(), Button::All().end());
    };
    // The fixture's button was added first. The child's first button comes before the parent's, so
    // the order is that of adding and not that of the tree.
    EXPECT_EQ(all(), (std::vector<Button*>{&button, &first, &second, &third}));

    // Destroys only the component; the parent object stays and is destroyed further down.
    engine::Destroy(second);
    EXPECT_EQ(all().size(), 4u) << "a button stays listed until it is freed";
    engine.Step(kFrame);
    EXPECT_EQ(all(), (std::vector<Button*>{&button, &first, &third}));
    engine::Destroy(parent);
    engine.Step(kFrame);
    EXPECT_EQ(all(), std::vector<Button*>{&button}) << "with its object's children";
}

TEST_F(ButtonTest, APressOnTheButtonsChildGoesToTheButtonUnlessSomethingCoversIt) {
    // The button's label does not block; a blocking icon on it passes the press to the button.
    auto& icon = MakeRect("Icon", {.sizeDelta = Vec2(40, 40)}, &button.Object());
    // The icon covers 250..290 by 460..500, so a press at (270, 480) lands on it and not on the
    // button's own image.
    icon.Object().AddComponent<Image>();
    MakeRect("Caption", {.anchorMin = Vec2(0), .anchorMax = Vec2(1), .sizeDelta = Vec2(0)},
             &button.Object())
        .Object()
        .AddComponent<engine::Label>()
        .text = "Buy";
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(counter.clicks, 1);

    // A panel created later lies on top and takes the press; the button never hears of it.
    auto& panel =
        MakeRect("Panel", {.anchorMin = Vec2(0), .anchorMax = Vec2(1), .sizeDelta = Vec2(0)});
    panel.Object().AddComponent<Image>();
    Press(kInside);
    EXPECT_TRUE(Pointer::PressBeganOverUI());
    Release(kInside);
    // Still the one click from before: the panel took the second press although the button lies
    // under the same point.
    EXPECT_EQ(counter.clicks, 1);
}

TEST(UIRoutingTest, APressOverBlockingUIIsFlaggedBeforeTheSceneUpdatesAndOthersAreNot) {
    engine::Engine engine;
    auto& probe = engine::CreateObject("Selection").AddComponent<SceneProbe>();
    MakeRect("Panel", {.sizeDelta = Vec2(100, 100)}).Object().AddComponent<Image>();  // 220..320
    auto& label = MakeRect("Text", {.sizeDelta = Vec2(100, 100), .anchoredPosition = Vec2(0, 300)})
                      .Object()
                      .AddComponent<engine::Label>();  // y 730..830, does not block
    const Vec2 onPanel(270, 480);
    const Vec2 onLabel(270, 780);
    const Vec2 empty(30, 30);

    struct Case {
        const char* name;
        Vec2 at;
        bool labelBlocks;
        bool overUI;
    };
    const Case cases[] = {
        {"panel image", onPanel, false, true},
        {"empty screen", empty, false, false},
        {"label", onLabel, false, false},
        {"label set to block", onLabel, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every case because the label is shared and the last case turns blocking on.
        label.raycastTarget = c.labelBlocks;
        probe.seen.clear();
        Press(c.at);
        Release(c.at);
        // One entry for the press frame and one for the release frame. An assertion that ends the
        // test here keeps the indexing below within the vector.
        ASSERT_EQ(probe.seen.size(), 2u);
        EXPECT_TRUE(probe.seen[0].pressed);
        EXPECT_EQ(probe.seen[0].overUI, c.overUI);
        EXPECT_EQ(probe.seen[1].overUI, c.overUI);
        // A direct hit test at the same point has to agree with the flag the pointer reported.
        EXPECT_EQ(engine::UISystem::Current().RaycastAt(c.at) != nullptr, c.overUI);
    }
}

TEST(UIRoutingTest, DrawOrderFollowsTheTreeAndTheTopmostGraphicIsHit) {
    engine::Engine engine;
    // Every rectangle covers the whole screen, so any point lies in all of them and only the draw
    // order decides the hit.
    const Placement full{.anchorMin = Vec2(0), .anchorMax = Vec2(1), .sizeDelta = Vec2(0)};
    auto& a = MakeRect("A", full);
    auto& b = MakeRect("B", full);  // a later root: over all of A's tree
    auto& a1 = MakeRect("A1", full, &a.Object());
    auto& a2 = MakeRect("A2", full, &a.Object());
    auto& a1x = MakeRect("A1x", full, &a1.Object());
    std::vector<Image*> images;
    // Enabled in scrambled order: the order of enabling must not matter.
    for (engine::UIRect* rect : {&a1x, &b, &a, &a2, &a1}) {
        images.push_back(&rect->Object().AddComponent<Image>());
    }
    Image& overlay = a.Object().AddComponent<Image>();  // later on the same object: over it

    std::vector<engine::UIGraphic*> order;
    engine::UISystem::Current().CollectInDrawOrder(order);
    // Depth first, a parent before its children and siblings in order of creation: A, its overlay,
    // A1, A1x, A2, then B.
    const std::vector<engine::UIGraphic*> expected = {images[2], &overlay,  images[4],
                                                      images[0], images[3], images[1]};
    EXPECT_EQ(order, expected);

    const Vec2 point(10, 10);
    EXPECT_EQ(engine::UISystem::Current().RaycastAt(point), images[1]);
    // Hiding B uncovers A2, the last drawn of A's tree.
    b.Object().SetActive(false);
    EXPECT_EQ(engine::UISystem::Current().RaycastAt(point), images[3]);
    // A2 is still drawn but no longer takes hits, so the search goes on to A1x beneath it.
    a2.Object().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(engine::UISystem::Current().RaycastAt(point), images[0]);
}

}  // namespace
