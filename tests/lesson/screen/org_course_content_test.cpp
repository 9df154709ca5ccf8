/*
 * Checks the organisation overlay and its drop-down filler on bare parent nodes. The overlay is
 * created under a holder, takes its size and keeps the outline address that decides whether the
 * example button shows and which the button then opens. The filler works on a Dropdown found below
 * its own node.
 */
#include "lesson/panels/org_course_content.h"

#include "platform/script/template.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "screen_fixture.h"
#include "ui/web/pagora.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

using OrgOverlayTest = testing::LessonScreenTest;

TEST_F(OrgOverlayTest, CoversItsParentAndShowsTheExampleButtonOnlyWithAnAddress) {
    Node& holder = canvasNode->addChild("holder");
    // A size unlike the screen's, so that the overlay's size can come from nowhere but its parent.
    holder.add<RectTransform>().setSizeDelta({900, 500});
    ORGCourseContent* org = ORGCourseContent::Create(holder);
    ASSERT_NE(org, nullptr);
    frames(1);
    ASSERT_TRUE(org->evaluateObj && org->exampleObj && org->uniWebPanel);
    EXPECT_EQ(RectTransform::of(org->node())->size(), glm::vec2(900, 500));
    EXPECT_FALSE(org->exampleObj->activeSelf());
    EXPECT_FALSE(org->uniWebPanel->node().activeSelf()) << "the web page panel starts hidden";
    struct Case {
        std::string url;
        bool shown;
    };
    // The address comes first and the empty string second, so the button must also disappear
    // again, not merely start hidden.
    for (const Case& c : {Case{"https://pages.example/outline.html", true}, Case{"", false}}) {
        org->SetOutlineUrl(c.url);
        EXPECT_EQ(org->exampleObj->activeSelf(), c.shown) << c.url;
        EXPECT_EQ(org->currentOutLineUrl, c.url);
    }
    org->SetEvaluateBtnEnable(false);
    EXPECT_FALSE(org->evaluateObj->activeSelf());
    org->SetEvaluateBtnEnable(true);
    EXPECT_TRUE(org->evaluateObj->activeSelf());
}

TEST_F(OrgOverlayTest, TheExampleButtonOpensTheOutlinePage) {
    Node& holder = canvasNode->addChild("holder");
    holder.add<RectTransform>().setSizeDelta({1334, 750});
    ORGCourseContent* org = ORGCourseContent::Create(holder);
    ASSERT_NE(org, nullptr);
    frames(1);
    org->SetOutlineUrl("https://pages.example/outline.html");
    // The address must be set before the click.
    org->OnExampleClick(*org->exampleObj);
    EXPECT_TRUE(org->uniWebPanel->node().activeSelf());
}

TEST_F(OrgOverlayTest, TheDropDownTakesOneOptionAText) {
    Node& root = canvasNode->addChild("choices");
    root.add<RectTransform>();
    Node& list = root.addChild("Dropdown");
    list.add<RectTransform>();
    list.add<Dropdown>();
    auto& filler = root.add<ORGCourseDropDown>();
    frames(1);
    // The filler has picked up its child drop-down after one frame; the checks below read through
    // it.
    ASSERT_TRUE(filler.dropDown);
    filler.OnSetDropDownOptionsData({"一班", "二班", "三班"});
    ASSERT_EQ(filler.dropDown->options.size(), 3u);
    EXPECT_EQ(filler.dropDown->options[1].text, "二班");
    // An empty list clears the old options.
    filler.OnSetDropDownOptionsData({});
    EXPECT_TRUE(filler.dropDown->options.empty());
    filler.optionDataList = {"四班"};
    // The argument is not used: the options come from optionDataList, so that field must be filled
    // before this call.
    filler.OnUpdateDropDownList({"ignored"});
    ASSERT_EQ(filler.dropDown->options.size(), 1u);
    EXPECT_EQ(filler.dropDown->options[0].text, "四班");
}

} // namespace
} // namespace pellomar
