/*
 * Checks how messages sent by a web page are parsed and how they size and close the panel showing
 * it. Panels share one static web view: the first Init creates it, later ones reuse it, and
 * OpenUrl shows it for the panel it is called on. Because that view outlives a panel, the fixture
 * drops it after each test.
 */
#include "ui/web/pagora.h"

#include "../platform/render/fixture.h"
#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/web_view.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

TEST(WebViewMessage, ReadsSchemePathAndArguments) {
    auto m = WebViewMessage::parse("uniwebview://screen?full_screen=1&name=%E4%BD%A0+ok");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->scheme, "uniwebview");
    EXPECT_EQ(m->path, "screen");
    EXPECT_EQ(m->args.at("full_screen"), "1");
    // Percent escapes are decoded as UTF-8 bytes and a plus becomes a space.
    EXPECT_EQ(m->args.at("name"), "你 ok");
    EXPECT_FALSE(WebViewMessage::parse("no scheme here"));
}

class PagoraTestCase : public pellomar::testing::ScreenTest {
protected:
    PagoraPanel& panel(const char* name) {
        Node& root = box(name, {667, 375}, {1334, 750});
        root.add<Image>();
        Node& mask = box("mask", {0, 0}, {700, 600}, &root);
        box("rect", {0, 0}, {700, 600}, &mask);
        return root.add<PagoraPanel>();
    }
    void TearDown() override {
        // Drops the shared view before the scene goes, so the next test starts without one.
        PagoraTest::m_webView.reset();
        ScreenTest::TearDown();
    }
};

TEST_F(PagoraTestCase, PageMessagesSizeAndCloseThePanelAndOneViewServesAll) {
    PagoraPanel& first = panel("First");
    first.Init();
    ASSERT_TRUE(PagoraTest::m_webView);
    WebView* view = PagoraTest::m_webView.get();
    PagoraPanel& second = panel("Second");
    second.Init();
    EXPECT_EQ(PagoraTest::m_webView.get(), view) << "a second panel makes no second view";

    first.OpenUrl("");
    EXPECT_TRUE(first.node().activeSelf());
    EXPECT_TRUE(view->shown());
    EXPECT_NE(view->url().find(PagoraTest::m_fileName), std::string::npos);
    // The normal margins leave 725 by 675 of the 1334 by 750 panel; full screen goes 15 beyond it
    // each way, to 1349 by 765.
    EXPECT_EQ(first.maskRect->sizeDelta(), glm::vec2(1334 - 609, 750 - 75));
    EXPECT_TRUE(view->deliver("uniwebview://screen?full_screen=1"));
    EXPECT_EQ(first.maskRect->sizeDelta(), glm::vec2(1334 + 15, 750 + 15));
    // The message is accepted as one of the view's own, but without full_screen the panel keeps
    // its last size.
    view->deliver("uniwebview://screen");
    EXPECT_EQ(first.maskRect->sizeDelta(), glm::vec2(1334 + 15, 750 + 15)) << "no argument changes nothing";
    EXPECT_FALSE(view->deliver("https://example.org/close")) << "only the view's schemes are messages";
    EXPECT_TRUE(view->deliver("baiduboxapp://close"));
    EXPECT_FALSE(first.node().activeSelf());
    EXPECT_FALSE(view->shown());
}

} // namespace
