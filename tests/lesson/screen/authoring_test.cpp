#include "screen_fixture.h"

#include "core/nodes/game_object_panel_extend.h"
#include "lesson/authoring/authoring_panels.h"
#include "lesson/authoring/timeline_widgets.h"
#include "platform/render/text.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"

#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

using BITModel::BITEventNodeInfo;

class AuthoringTest : public testing::LessonScreenTest {
protected:
    template <class T>
    T* make(const char* path) {
        Node& n = TemplateLibrary::global().instantiate(path, canvasNode);
        n.setActive(true);
        frames(2);
        return n.get<T>();
    }
};

TEST_F(AuthoringTest, TheStepperKeepsItsTimeBetweenItsLimits) {
    auto* adjust = make<TimeAdjust>("lesson/authoring/time_adjust.lua");
    ASSERT_NE(adjust, nullptr);
    // min, max, current → min, max, current, text
    const std::vector<std::tuple<int, int, int, int, int, int, std::string>> cases = {
        {1000, 500, 700, 500, 500, 500, "00:00:500"},
        {0, 10000, 20000, 0, 10000, 10000, "00:10:000"},
        {-1, 10, 5, 0, 0, 0, "00:00:000"},
        {0, 100000, 65432, 0, 100000, 65432, "01:05:432"},
    };
    for (const auto& [min, max, current, lo, hi, now, text] : cases) {
        SCOPED_TRACE(current);
        adjust->setup(min, max, current);
        EXPECT_EQ(std::tie(adjust->minLimit, adjust->maxLimit, adjust->currentTime), std::tie(lo, hi, now));
        EXPECT_EQ(adjust->timeInput->text(), text);
    }
    std::vector<int> told;
    Trackable owner;
    adjust->setAdjustTimeCallback(bind(&owner, [&](int t) { told.push_back(t); }));
    adjust->init(0, 100000, 20, 50);
    adjust->decreaseTime();
    EXPECT_EQ(adjust->currentTime, 0);
    adjust->checkInput("1:2:3");
    EXPECT_EQ(adjust->currentTime, 62003);
    adjust->checkInput("12ab");
    EXPECT_EQ(adjust->currentTime, 62003);
    EXPECT_EQ(adjust->timeInput->text(), "01:02:003");
    adjust->checkInput("200000");
    EXPECT_EQ(adjust->currentTime, 62003);
    EXPECT_EQ(told, (std::vector<int>{0, 62003}));
}

TEST_F(AuthoringTest, ThePopUpHeadStaysOnTheScreen) {
    EXPECT_FLOAT_EQ(detailHeadOffset(40, 200, 1334), 60);
    EXPECT_FLOAT_EQ(detailHeadOffset(1334 - 40, 200, 1334), -60);
    EXPECT_FLOAT_EQ(detailHeadOffset(600, 200, 1334), 0);
}

TEST_F(AuthoringTest, TheSliderPlacesMarksAtTheirTimesAndRenumbersAfterADelete) {
    auto* slider = make<TimeLine::TimeLineSlider>("lesson/authoring/timeline_slider.lua");
    ASSERT_NE(slider, nullptr);
    GameObjectPanelExtend::setContentSizeX(*slider->eventMarkContainerObj, 801);
    slider->setTotalTime(60000);
    std::vector<BITEventNodeInfo> events = {{1, 10000, 1, 0, "小星星"}, {2, 30000, 12, 3, "调音"},
                                            {3, 30500, 12, 11, ""}, {4, 50000, 12, 3, "测验"}};
    slider->showEventLineFlag(events);
    EXPECT_EQ(slider->markX(30000), 400);
    EXPECT_EQ(slider->markObjPositionXMap.size(), 3u);  // the recognition point gets no mark
    EXPECT_TRUE(slider->markObjPositionXMap.contains(400.0f));

    std::vector<int> removed;
    Trackable owner;
    slider->setEventRemoveCallback(bind(&owner, [&](int t) { removed.push_back(t); }));
    slider->onEventDetailRemove(30000, 400);
    EXPECT_EQ(removed, std::vector<int>{30000});
    ASSERT_EQ(slider->eventMarkInfoMap.size(), 2u);
    EXPECT_EQ(slider->eventMarkInfoMap.rbegin()->second.serialNum, 2);
    frames(1);
    EXPECT_EQ(slider->markObjPositionXMap.rbegin()->second->at("NumText").get<Text>()->text(), "2");

    slider->setTotalTime(0);
    slider->showEventLineFlag(events);
    EXPECT_TRUE(slider->markObjPositionXMap.empty());
}

TEST_F(AuthoringTest, ALockedSliderKeepsItsHandleFromTheLockedPart) {
    auto* slider = make<TimeLine::TimeLineSlider>("lesson/authoring/timeline_slider.lua");
    ASSERT_NE(slider, nullptr);
    slider->setTotalTime(60000);
    slider->setLockTime(10000);
    slider->setMode(1);
    slider->slider->setValue(0.1f);
    EXPECT_NEAR(slider->slider->value(), 10000 / 60000.0f, 1e-4);
}

TEST_F(AuthoringTest, TheBarPutsEveryEventSideBySideAndOnlyPracticesOpen) {
    auto* bar = make<TimeLineBar>("lesson/authoring/timeline_bar.lua");
    ASSERT_NE(bar, nullptr);
    bar->showEventLineFlag({{1, 1000, 1, 0, "图"}, {2, 2000, 12, 11, ""}, {3, 3000, 12, 3, "调音"}}, 0);
    EXPECT_EQ(bar->markObjPositionXMap.size(), 3u);
    EXPECT_TRUE(bar->markObjPositionXMap.contains(1200 - 0.5f * 48));
    const glm::vec2 o = GameObjectPanelExtend::getPosition(bar->node());
    // Above the trunk at the first mark (a picture): no selection; at the third (a practice): selected.
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 24, o.y + 40}).has_value());
    EXPECT_EQ(bar->findClickItem({o.x + 1200 - 2.5f * 48, o.y + 40}).value_or(-1), 1200 - 2.5f * 48);
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 2.5f * 48, o.y + 20}).has_value());
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 2.5f * 48 - 25, o.y + 40}).has_value());
}

TEST_F(AuthoringTest, TheTipsEditorTakesOnlyUsableValuesAndHandsBackTheOldOne) {
    auto* editor = make<TipsTextSetting>("lesson/authoring/tips_text_setting.lua");
    ASSERT_NE(editor, nullptr);
    auto res = std::make_shared<ZIR::BITResource>();
    res->id = 5;
    res->type = ZIR::ResourceType_TipsText;
    res->data = ZIR::TipsTextData{.tips_width = 300, .tips_text = "旧的"};
    editor->doneClick();  // without a callback nothing changes
    editor->show(5, res);
    editor->onWidthInput("abc");
    editor->onContentInput("");
    EXPECT_EQ(editor->tipsTextData.tips_width, 300);
    EXPECT_EQ(editor->tipsTextData.tips_text, "旧的");
    editor->onWidthInput("420");
    editor->onContentInput("拨一拨");
    ZIR::BITResourcePtr result, backup;
    Trackable owner;
    editor->setSettingCallback(bind(&owner, [&](int key, ZIR::BITResourcePtr r, ZIR::BITResourcePtr b) {
        result = r;
        backup = b;
    }));
    editor->doneClick();
    ASSERT_TRUE(result && backup);
    EXPECT_EQ(result->dataAs<ZIR::TipsTextData>()->tips_width, 420);
    EXPECT_EQ(backup->dataAs<ZIR::TipsTextData>()->tips_text, "旧的");
    EXPECT_EQ(backup->id, 5);
    EXPECT_FALSE(editor->node().activeSelf());
}

} // namespace
} // namespace pellomar
