#include "support/test_world.h"
#include "utils/engine/ui_tools.h"

#include "platform/scene/node.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(UiToolsTest, RelayIsOnePerNodeAndCallsGenericThenButton) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Button");
    CUGUI& first = CUGUI::Get(node, 1);
    CUGUI& second = CUGUI::Get(node, 2);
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
    node.get<CUGUISelection>()->onSelect();
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"click", "left", "select"}));
}

TEST(UiToolsTest, LineBreaksAndLengths) {
    auto ten = [](char32_t) { return 10.0f; };
    int lines = 0;
    EXPECT_EQ(CText::TextStringLinefeed(ten, "abcdefg\n", 25, lines), "abc\r\ndef\r\ng");
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(CText::TextStringLinefeed(ten, "<b>ab</b>c", 25, lines), "<b>ab</b>c\r\n");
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

} // namespace
} // namespace pellomar
