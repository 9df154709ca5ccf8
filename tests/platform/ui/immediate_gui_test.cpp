/*
 * Checks the immediate-mode interface by giving a page a function that writes its controls and
 * looking at the scene nodes that result. A test sets page->write, runs frames so that onGui calls
 * it, and then reads rectangles, text and active state from the nodes under Page. Taps and typing
 * come back as return values inside that function, so the lambdas that need them capture the
 * test's locals by reference. Screen y grows upward, so a control further down the flow has a
 * smaller y.
 */
#include "../render/fixture.h"
#include "platform/input/text_input.h"
#include "platform/render/text.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"

#include <functional>
#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

/// A page whose controls the test writes, frame by frame.
struct Page : GuiPage {
    // May be empty: until a test assigns it, the page writes no controls.
    std::function<void(ImmediateGui&)> write;
    void onGui(ImmediateGui& gui) override {
        if (write) write(gui);
    }
};

class ImmediateGuiTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Centre and size, so the page spans 0 to 1334 across and 0 to 750 up; the expected edges
        // below are counted from these.
        Node& root = box("Page", {667, 375}, {1334, 750});
        page = &root.add<Page>();
    }
    Node& node(const std::string& path) {
        Node* n = canvasNode->find("Page/" + path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    /// Top left and size on the screen (y up).
    Rect at(const std::string& path) { return screenRectOf(node(path)); }
    // Taps the node's centre and runs frames until the injector is idle. The one frame more gives
    // the page a chance to be written after the tap has ended.
    void tapOn(const std::string& path) {
        PointerInjector::tap(screenRectOf(node(path)).center());
        while (PointerInjector::busy()) frames(1);
        frames(1);
    }
    Page* page = nullptr;
};

TEST_F(ImmediateGuiTest, ControlsAreNodesNamedByTheirWordsFlowingDownAColumnAndAcrossAWrappingRow) {
    page->write = [](ImmediateGui& gui) {
        gui.label("标题 Title");
        gui.button("一", {.width = 500});
        gui.beginRow();
        // Two buttons of 600 take 1200 of the page's 1334 units, and a third would need 1800, so C
        // has to wrap.
        for (const char* word : {"A", "B", "C"}) gui.button(word, {.width = 600});
        gui.endRow();
        // A slash separates the steps of a node path, so the node's name carries a bar in its
        // place and can still be found.
        gui.button("after/slash");
        gui.button("twice");
        gui.button("twice");
        // An explicit name keeps the node findable under one path whatever its words say.
        gui.label("changing words", {.name = "status"});
    };
    frames(2);
    const Rect title = at("标题 Title"), one = at("一"), a = at("A"), b = at("B"), c = at("C");
    EXPECT_NEAR(title.x, 0, 0.5f);
    EXPECT_NEAR(title.y + title.height, 750, 0.5f); // the top left of the page
    EXPECT_LT(one.y + one.height, title.y);        // below the title
    EXPECT_NEAR(one.width, 500, 0.5f);
    EXPECT_NEAR(one.height, 88, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f); // side by side
    EXPECT_GT(b.x, a.x + 599);
    EXPECT_LT(c.y + c.height, a.y); // the third wraps under the first
    EXPECT_NEAR(c.x, a.x, 0.5f);
    EXPECT_LT(at("after|slash").y + 88, c.y + 0.5f);
    EXPECT_NE(canvasNode->find("Page/twice (2)"), nullptr);
    EXPECT_EQ(node("status").get<Text>()->text(), "changing words");
}

TEST_F(ImmediateGuiTest, AButtonTellsOfItsTapOnceAndAControlNotWrittenHidesUntilWrittenAgain) {
    int taps = 0;
    bool extra = true;
    page->write = [&](ImmediateGui& gui) {
        if (gui.button("Press")) ++taps;
        if (extra) gui.button("Extra");
    };
    frames(2);
    tapOn("Press");
    // Further frames without a tap: a button that kept reporting the old one would push the count
    // past 1.
    frames(3);
    EXPECT_EQ(taps, 1);
    extra = false;
    frames(1);
    // The node is still found under its path, so leaving a control out only deactivates it.
    EXPECT_FALSE(node("Extra").activeSelf());
    extra = true;
    frames(1);
    EXPECT_TRUE(node("Extra").activeSelf());
    EXPECT_EQ(canvasNode->find("Page")->childCount(), 2u) << "no new node for a control written again";
}

TEST_F(ImmediateGuiTest, FieldsAndTogglesHandBackWhatWasTypedAndTappedAndShowWhatThePageHolds) {
    std::string address = "http://a.test/";
    bool on = false;
    std::vector<bool> seen;
    page->write = [&](ImmediateGui& gui) {
        address = gui.textField("address", address);
        const bool now = gui.toggle("开关", on);
        // The returned value differs from the one passed in only when a tap has changed it. Since
        // on is updated right after, each change is recorded once.
        if (now != on) seen.push_back(now);
        on = now;
    };
    frames(2);
    EXPECT_EQ(node("address").get<InputField>()->text(), "http://a.test/");
    tapOn("address");
    TextInput::type("x");
    frames(1);
    EXPECT_EQ(address, "http://a.test/x");
    // The page's own value must win over what was typed, even though nothing else has been tapped
    // since the field was.
    address = "set by the page";
    frames(1);
    EXPECT_EQ(node("address").get<InputField>()->text(), "set by the page");
    tapOn("开关");
    EXPECT_TRUE(on);
    tapOn("开关");
    EXPECT_FALSE(on);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ImmediateGuiTest, AScrollViewHoldsItsColumnAndAFixedRectangleStandsWhereItIsPut) {
    page->write = [](ImmediateGui& gui) {
        // The rectangle is measured from the page's top left with y downward, so its top edge
        // lands at 750 - 50 = 700 on the screen.
        gui.button({100, 50, 200, 90}, "Fixed");
        gui.beginScroll("List", {.width = 600, .height = 300});
        gui.toggle("开关", false);
        // Ten buttons of 88 make at least 880 units of content in a view 300 high, so the last
        // ones exist as nodes although they lie outside the visible part.
        for (int i = 0; i < 10; ++i) gui.button("Item " + std::to_string(i), {.width = 400});
        gui.endScroll();
        gui.label("under");
    };
    frames(2);
    const Rect fixed = at("Fixed");
    EXPECT_NEAR(fixed.x, 100, 0.5f);
    EXPECT_NEAR(fixed.y + fixed.height, 700, 0.5f);
    const Rect list = at("List");
    EXPECT_NEAR(list.height, 300, 0.5f);
    EXPECT_NEAR(list.y + list.height, 750, 0.5f) << "a fixed rectangle does not move the flow";
    EXPECT_GT(node("List/content").get<RectTransform>()->sizeDelta().y, 10 * 88);
    EXPECT_NE(canvasNode->find("Page/List/content/Item 9"), nullptr);
    const Rect toggle = at("List/content/开关"), box = at("List/content/开关/box");
    EXPECT_NEAR(toggle.x, list.x + 12, 0.5f) << "the column starts at the view's left, inside its margin";
    EXPECT_NEAR(toggle.y + toggle.height, list.y + list.height - 12, 0.5f);
    EXPECT_NEAR(box.x, toggle.x, 0.5f) << "the tick box stands in its toggle";
    EXPECT_NEAR(box.y, toggle.y, 0.5f);
    EXPECT_FALSE(node("List/content/开关/box/check").activeSelf()) << "off shows no tick";
    // The flow goes on below the view's own 300 units, not below its much taller content.
    EXPECT_LT(at("under").y + at("under").height, list.y + 0.5f);
}

} // namespace
