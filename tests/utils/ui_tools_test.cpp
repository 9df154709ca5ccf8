/*
 * Checks the pointer relay, text breaking and measuring, the counting label, the pulsing button
 * and best-fit sizing. Line breaking is tested first with a fixed advance of 10 per character,
 * which makes the expected breaks computable by hand, and then with the real font, where widths
 * are expressed as multiples of one measured letter. Timed behaviour is driven by advancing the
 * TestWorld's seconds.
 */
#include "utils/engine/ui_tools.h"

#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(UiToolsTest, RelayIsOnePerNodeAndCallsGenericThenButton) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Button");
    CUGUI& first = CUGUI::Get(node, 1);
    CUGUI& second = CUGUI::Get(node, 2);
    // The second Get finds the relay already on the node and only replaces its index, so handlers
    // set through either reference land on the same object.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.index_, 2);
    struct Sink : Trackable {
        std::vector<std::string> calls;
    } sink;
    first.onClick = bind(&sink, [&sink](CUGUI&) { sink.calls.push_back("click"); });
    first.onClickLeft = bind(&sink, [&sink](CUGUI&) { sink.calls.push_back("left"); });
    first.onSelect = bind(&sink, [&sink](CUGUI&) { sink.calls.push_back("select"); });
    PointerEvent e;
    first.onPointerClick(e);
    // Selection arrives through a separate component that the test never adds itself; it passes
    // the event on to the relay's onSelect.
    node.get<CUGUISelection>()->onSelect();
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"click", "left", "select"}));
}

TEST(UiToolsTest, LineBreaksAndLengths) {
    auto ten = [](char32_t) { return 10.0f; };
    int lines = 0;
    // The break comes after the character that crosses the limit, not before it: 10 and 20 fit in
    // 25, 30 does not, so c still ends the first line. The final line feed of the input is
    // dropped.
    EXPECT_EQ(CText::TextStringLinefeed(ten, "abcdefg\n", 25, lines), "abc\r\ndef\r\ng");
    EXPECT_EQ(lines, 3);
    // Tags have no width, so a, b and c add up to 30 and the break follows c, even though the text
    // ends there.
    EXPECT_EQ(CText::TextStringLinefeed(ten, "<b>ab</b>c", 25, lines), "<b>ab</b>c\r\n");
    // Length is counted per character and not per UTF-8 byte: two characters give 20.
    EXPECT_FLOAT_EQ(CText::GetTextStringLength(ten, "音乐"), 20);
}

TEST(UiToolsTest, CountingLabelAndPulse) {
    testing::TestWorld world;
    struct Sink : Trackable {
        std::vector<std::string> shown;
        bool done = false;
    } sink;
    CText::TextChange(bind(&sink, [&sink](std::string t) { sink.shown.push_back(t); }), 0, 30,
                      bind(&sink, [&sink] { sink.done = true; }));
    world.seconds(2);
    // The numbers 1 to 30 are shown one by one, and the final value is shown once more at the end,
    // which makes 31 calls.
    ASSERT_EQ(sink.shown.size(), 31u);
    EXPECT_EQ(sink.shown[0], "1");
    EXPECT_EQ(sink.shown[29], "30");
    EXPECT_EQ(sink.shown[30], "30");
    EXPECT_TRUE(sink.done);

    Node& button = world.scene().addRoot("Beat");
    CButtonBeat beat(button);
    EXPECT_EQ(button.transform().localScale().x, 1.0f);
    world.seconds(0.55f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
    beat.isBeat = false; // the pulse stops at its next check and leaves the scale as it was
    world.seconds(1.1f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
}

TEST(UiToolsTest, RealFontsMeasureBreakAndBestFitTexts) {
    testing::TestWorld world;
    // The font's own advances: wider text is longer, and the same message measures the same through a label.
    const float one = CText::GetTextStringLength("", 20, FontStyle::Normal, "m");
    ASSERT_GT(one, 0);
    EXPECT_NEAR(CText::GetTextStringLength("", 20, FontStyle::Normal, "mmmm"), 4 * one, 1e-3f);
    EXPECT_GT(CText::GetTextStringLength("", 40, FontStyle::Normal, "m"), one * 1.5f);
    Node& labelNode = world.scene().addRoot("Label");
    labelNode.add<RectTransform>().setSizeDelta({100, 40});
    Text& label = labelNode.add<Text>();
    label.setFontSize(20);
    EXPECT_NEAR(CText::GetTextStringLength(label, "mmmm"), 4 * one, 1e-3f);

    // A world text at scale 0.5 measures its length ×20; a layout element learns the lines' height.
    Node& sign = world.scene().addRoot("Sign");
    sign.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    TextMesh& mesh = sign.add<TextMesh>();
    mesh.settings.size = 20;
    LayoutElement& element = sign.add<LayoutElement>();
    // The limit lies just under the width of three letters, so the third m crosses it and each
    // line holds three.
    const std::string broken = CText::TextStringLinefeed(mesh, "mmmmmm", 3 * one / 20 - 1e-4f);
    EXPECT_EQ(broken, "mmm\r\nmmm\r\n");
    // This works out as (5 + 60) / 20 = 3.25.
    EXPECT_NEAR(element.preferredHeight, (20 * 0.25f + 20 * 3) / 20, 1e-4f);

    // Best fit: a label too narrow shrinks until it fits, a wide one grows up to its maximum; others stay.
    label.setText("mmmmmmmmmm");
    label.setBestFit(true);
    label.setBestFitRange(10, 30);
    label.setHorizontalOverflow(HorizontalOverflow::Overflow);
    label.setVerticalOverflow(VerticalOverflow::Overflow);
    // The call takes no argument, so it has to find the label by itself.
    CUGUITools::BatchRefreshTextSize();
    EXPECT_LT(label.fontSize(), 20);
    EXPECT_LE(label.preferredWidth(), 100);
    labelNode.get<RectTransform>()->setSizeDelta({1000, 40});
    CUGUITools::BatchRefreshTextSize();
    EXPECT_EQ(label.fontSize(), 30);
    label.setHorizontalOverflow(HorizontalOverflow::Wrap);
    labelNode.get<RectTransform>()->setSizeDelta({10, 40});
    // Wrapping text is not resized, even though the label is now far too narrow.
    EXPECT_FALSE(CUGUITools::refreshTextSize(label));
}

} // namespace
} // namespace pellomar
