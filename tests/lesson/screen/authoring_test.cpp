/*
 * Drives the lesson authoring widgets on a live canvas: the time stepper, the timeline slider and
 * bar, the tips editor and the LED editor. Each is built from its Lua template, fed through its
 * own methods, and judged by its fields, texts and callbacks. The LED tests also put a simulated
 * ukulele behind the Bluetooth helper, so a tap can be followed from the editor to the bytes the
 * instrument receives. That helper outlives each test, so what is plugged into it must be taken
 * out again.
 */
#include "bridge/ble/ble_helper.h"
#include "core/nodes/game_object_panel_extend.h"
#include "lesson/authoring/authoring_panels.h"
#include "lesson/authoring/ble_message_setting.h"
#include "lesson/authoring/timeline_widgets.h"
#include "platform/input/event_system.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"
#include "screen_fixture.h"
#include "standins/host/ukulele.h"

#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

using BITModel::BITEventNodeInfo;

class AuthoringTest : public testing::LessonScreenTest {
protected:
    // Two frames run with the node switched on before the component is handed out. Callers assert
    // on the pointer first, since it is null when the template's root carries no T; the node stays
    // with the canvas.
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
    // Crossed limits settle on the maximum: 1000 and 500 become 500 and 500, and the current time
    // follows. A current time over the maximum is cut to it, a negative minimum zeroes all three,
    // and the text reads minutes:seconds:milliseconds, so 65432 shows as 01:05:432.
    for (const auto& [min, max, current, lo, hi, now, text] : cases) {
        SCOPED_TRACE(current);
        adjust->setup(min, max, current);
        EXPECT_EQ(std::tie(adjust->minLimit, adjust->maxLimit, adjust->currentTime), std::tie(lo, hi, now));
        EXPECT_EQ(adjust->timeInput->text(), text);
    }
    std::vector<int> told;
    Trackable owner;
    adjust->setAdjustTimeCallback(bind(&owner, [&](int t) { told.push_back(t); }));
    // From 20, a step of 50 down would reach -30, so it stops at the minimum of 0.
    adjust->init(0, 100000, 20, 50);
    adjust->decreaseTime();
    EXPECT_EQ(adjust->currentTime, 0);
    // Typed text is read in the same three parts: 1 * 60000 + 2 * 1000 + 3 = 62003.
    adjust->checkInput("1:2:3");
    EXPECT_EQ(adjust->currentTime, 62003);
    adjust->checkInput("12ab");
    EXPECT_EQ(adjust->currentTime, 62003);
    EXPECT_EQ(adjust->timeInput->text(), "01:02:003");
    // A number past the maximum is refused and the old time kept, not cut down to the limit as
    // `setup` does.
    adjust->checkInput("200000");
    EXPECT_EQ(adjust->currentTime, 62003);
    // Only the accepted changes are reported: nothing for `init`, nothing for the two refusals.
    EXPECT_EQ(told, (std::vector<int>{0, 62003}));
}

TEST_F(AuthoringTest, ThePopUpHeadStaysOnTheScreen) {
    // A head 200 wide centred on 40 would start at -60, so it moves 60 to the right. Centred on
    // 1294 it would end at 1394, 60 past the screen's 1334, and moves left.
    EXPECT_FLOAT_EQ(detailHeadOffset(40, 200, 1334), 60);
    EXPECT_FLOAT_EQ(detailHeadOffset(1334 - 40, 200, 1334), -60);
    EXPECT_FLOAT_EQ(detailHeadOffset(600, 200, 1334), 0);
}

TEST_F(AuthoringTest, TheSliderPlacesMarksAtTheirTimesAndRenumbersAfterADelete) {
    auto* slider = make<TimeLine::TimeLineSlider>("lesson/authoring/timeline_slider.lua");
    ASSERT_NE(slider, nullptr);
    // Half of 60000 ms on a container 801 wide is 400.5, and the mark lands on the whole position
    // 400, which the map below can be asked for exactly.
    GameObjectPanelExtend::setContentSizeX(*slider->eventMarkContainerObj, 801);
    slider->setTotalTime(60000);
    std::vector<BITEventNodeInfo> events = {
        {1, 10000, 1, 0, "小星星"}, {2, 30000, 12, 3, "调音"}, {3, 30500, 12, 11, ""}, {4, 50000, 12, 3, "测验"}};
    slider->showEventLineFlag(events);
    EXPECT_EQ(slider->markX(30000), 400);
    EXPECT_EQ(slider->markObjPositionXMap.size(), 3u); // the recognition point gets no mark
    EXPECT_TRUE(slider->markObjPositionXMap.contains(400.0f));

    std::vector<int> removed;
    Trackable owner;
    slider->setEventRemoveCallback(bind(&owner, [&](int t) { removed.push_back(t); }));
    // Removing the middle mark reports its time and closes the gap in the numbering. The maps are
    // sorted, so `rbegin` is the last mark, now number 2 of two.
    slider->onEventDetailRemove(30000, 400);
    EXPECT_EQ(removed, std::vector<int>{30000});
    ASSERT_EQ(slider->eventMarkInfoMap.size(), 2u);
    EXPECT_EQ(slider->eventMarkInfoMap.rbegin()->second.serialNum, 2);
    frames(1);
    EXPECT_EQ(slider->markObjPositionXMap.rbegin()->second->at("NumText").get<Text>()->text(), "2");

    // A total of zero gives no scale to place marks by, so the two left over are cleared and none
    // is added.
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
    // 0.1 of 60000 ms is 6000 ms, inside the locked first 10000, so in mode 1 the handle is put
    // back at 10000 / 60000, about 0.167.
    slider->slider->setValue(0.1f);
    EXPECT_NEAR(slider->slider->value(), 10000 / 60000.0f, 1e-4);
}

TEST_F(AuthoringTest, TheBarPutsEveryEventSideBySideAndOnlyPracticesOpen) {
    auto* bar = make<TimeLineBar>("lesson/authoring/timeline_bar.lua");
    ASSERT_NE(bar, nullptr);
    // Marks fill slots 48 wide, running left from 1200, so their centres are 1176, 1128 and 1080.
    // The recognition point takes a slot here, though the slider gives it no mark.
    bar->showEventLineFlag({{1, 1000, 1, 0, "图"}, {2, 2000, 12, 11, ""}, {3, 3000, 12, 3, "调音"}}, 0);
    EXPECT_EQ(bar->markObjPositionXMap.size(), 3u);
    EXPECT_TRUE(bar->markObjPositionXMap.contains(1200 - 0.5f * 48));
    const glm::vec2 o = GameObjectPanelExtend::getPosition(bar->node());
    // Above the trunk at the first mark (a picture): no selection; at the third (a practice): selected.
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 24, o.y + 40}).has_value());
    // The answer is the mark's own position, 1080. A tap 25 to the left of that centre misses,
    // being one past the slot's half width of 24.
    EXPECT_EQ(bar->findClickItem({o.x + 1200 - 2.5f * 48, o.y + 40}).value_or(-1), 1200 - 2.5f * 48);
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 2.5f * 48, o.y + 20}).has_value());
    EXPECT_FALSE(bar->findClickItem({o.x + 1200 - 2.5f * 48 - 25, o.y + 40}).has_value());
}

TEST_F(AuthoringTest, ATapOnTheBarOpensAPracticeMarkAndATapOffItClosesIt) {
    auto* bar = make<TimeLineBar>("lesson/authoring/timeline_bar.lua");
    ASSERT_NE(bar, nullptr);
    bar->showEventLineFlag({{1, 1000, 1, 0, "图"}, {2, 2000, 12, 11, ""}, {3, 3000, 12, 3, "调音"}}, 0);
    const glm::vec2 o = GameObjectPanelExtend::getPosition(bar->node());
    const float practice = 1200 - 2.5f * 48;
    Node* mark = bar->markObjPositionXMap.at(practice).get();
    ASSERT_NE(mark, nullptr);
    // Calls the bar's handler directly, so no touch is routed through the canvas. Within this test
    // it hides the fixture's own `tap`.
    auto tap = [&](glm::vec2 at) {
        PointerEvent e;
        e.position = at;
        bar->onTimeLineClick(bar->node(), e);
    };
    // The selected mark makes way for its detail; a tap where no event opens gives the mark back.
    tap({o.x + practice, o.y + 40});
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(bar->currentSelectEventMarkPosX, practice);
    tap({o.x + 1200 - 24, o.y + 40});
    EXPECT_TRUE(mark->activeSelf());
    // In the locked mode a tap goes no further, and is remembered.
    bar->setMode(2);
    tap({o.x + practice, o.y + 40});
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(bar->bLockModeClick);
}

TEST_F(AuthoringTest, TheTipsEditorTakesOnlyUsableValuesAndHandsBackTheOldOne) {
    auto* editor = make<TipsTextSetting>("lesson/authoring/tips_text_setting.lua");
    ASSERT_NE(editor, nullptr);
    auto res = std::make_shared<ZIR::BITResource>();
    res->id = 5;
    res->type = ZIR::ResourceType_TipsText;
    res->data = ZIR::TipsTextData{.tips_width = 300, .tips_text = "旧的"};
    editor->doneClick(); // without a callback nothing changes
    editor->show(5, res);
    // Neither a width that is no number nor an empty text reaches `tipsTextData`, so the values
    // loaded by `show` stand.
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
    // Confirming hands over two resources: one with the new values, and a backup with the same id
    // that still holds the old ones.
    editor->doneClick();
    ASSERT_TRUE(result && backup);
    EXPECT_EQ(result->dataAs<ZIR::TipsTextData>()->tips_width, 420);
    EXPECT_EQ(backup->dataAs<ZIR::TipsTextData>()->tips_text, "旧的");
    EXPECT_EQ(backup->id, 5);
    EXPECT_FALSE(editor->node().activeSelf());
}

class LedEditorTest : public AuthoringTest {
protected:
    void SetUp() override {
        AuthoringTest::SetUp();
        setBlePlugin(&ukulele);
    }
    void TearDown() override {
        // The ukulele stays plugged in for two more frames and is then taken out, because it is a
        // member of this fixture and the helper must not reach it once the fixture is gone.
        frames(2);
        setBlePlugin(nullptr);
        AuthoringTest::TearDown();
    }
    // Waits by running frames, since the link makes its progress while they pass. Eight seconds
    // without success gives false, so a dead link fails the test and does not hang it.
    bool until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames(1);
        }
        return true;
    }
    // Each stage needs the one before it: there is no device to pick until the scan has found one.
    // The last wait also asks for a received frame, so that tests may read
    // `ukulele.frames().back()`. The checks are EXPECT because gtest's ASSERT needs a function
    // returning void.
    BLEHelper& connect() {
        BLEHelper& link = BLEHelper::instance();
        link.Initialize();
        EXPECT_TRUE(until([&] { return link.isInitialized; }));
        link.StartScan();
        EXPECT_TRUE(until([&] { return !link.devices().empty(); }));
        link.ConnectToDevice(link.devices()[0]);
        EXPECT_TRUE(until([&] { return link.isConnected && !ukulele.frames().empty(); }));
        return link;
    }
    static Color colourOf(Node& n) { return n.get<Graphic>()->color(); }
    standin::SimulatedUkulele ukulele;
};

TEST_F(LedEditorTest, TapsToggleLedsOnTheUkuleleAndConfirmHandsBackTheLightData) {
    auto* editor = make<BLEMessageSetting>("lesson/authoring/ble_message_setting.lua");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->beatObjList.size(), 48u) << "four strings by twelve frets";
    EXPECT_EQ(editor->StatusText->text(), "设备未连接");

    BLEHelper& link = connect();
    editor->hidden();
    auto res = std::make_shared<ZIR::BITResource>();
    res->id = 9;
    res->name = "light";
    res->type = ZIR::ResourceType_BlueTooth;
    res->data = ZIR::BLEData{.ins_type = 1, .ble_arr = {4, 4}};
    editor->show(9, res);
    frames(2);
    EXPECT_EQ(editor->StatusText->text(), "设备已连接") << "the status follows the link at every showing";

    Node& first = *editor->beatContainerObj->find("1-1");
    Node& second = *editor->beatContainerObj->find("2-1");
    EXPECT_EQ(colourOf(first), BLEMessageSetting::kOff);
    tap(first);
    tap(second);
    EXPECT_EQ(colourOf(first), BLEMessageSetting::kOn);
    // LEDs are named string-fret and numbered (fret - 1) * 4 + string. So 1-1 and 2-1 are LEDs 1
    // and 2, the two lowest bits of this byte: 0x01 | 0x02 = 0x03.
    EXPECT_EQ(ukulele.frames().back()[2], 0x03);
    EXPECT_EQ(ukulele.frames().back()[1], 0x55) << "steady";
    EXPECT_EQ(link.GetCurrentTurnOnLight(), (std::vector<int>{1, 1, 2, 1}));
    tap(first);
    EXPECT_EQ(colourOf(first), BLEMessageSetting::kOff);
    EXPECT_EQ(ukulele.frames().back()[2], 0x02);
    editor->OnBeatClick(*editor->beatContainerObj->find("3-4"));
    // String 3 at fret 4 is (4 - 1) * 4 + 3 = LED 15.
    EXPECT_TRUE(ukulele.lit(15));
    EXPECT_EQ(editor->beatList, (std::vector<std::string>{"2-1", "3-4"}));

    ZIR::BITResourcePtr result, backup;
    int key = 0;
    Trackable owner;
    editor->setSettingCallback(bind(&owner, [&](int k, ZIR::BITResourcePtr r, ZIR::BITResourcePtr b) {
        key = k;
        result = r;
        backup = b;
    }));
    // The caller's own resource is changed in place, so the old lights have to be copied into the
    // backup before the picks 2-1 and 3-4 overwrite them as {2, 1, 3, 4}.
    tap(*editor->confirmObj);
    EXPECT_FALSE(editor->node().activeSelf());
    ASSERT_TRUE(result && backup);
    EXPECT_EQ(key, 9);
    EXPECT_EQ(result.get(), res.get()) << "the resource itself is edited";
    ASSERT_NE(result->dataAs<ZIR::BLEData>(), nullptr);
    EXPECT_EQ(result->dataAs<ZIR::BLEData>()->ins_type, 1);
    EXPECT_EQ(result->dataAs<ZIR::BLEData>()->ble_arr, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(std::tie(backup->id, backup->name, backup->type), std::tie(res->id, res->name, res->type));
    EXPECT_EQ(backup->dataAs<ZIR::BLEData>()->ble_arr, (std::vector<int>{4, 4})) << "the backup keeps the old lights";

    // Showing again starts from nothing; the close button hides without handing anything back.
    result.reset();
    editor->show(9, res);
    frames(2);
    EXPECT_TRUE(editor->beatList.empty());
    EXPECT_EQ(colourOf(*editor->beatContainerObj->find("2-1")), BLEMessageSetting::kOff);
    tap(*editor->closeObj);
    EXPECT_FALSE(editor->node().activeSelf());
    EXPECT_FALSE(result);
}

TEST_F(LedEditorTest, ABadLedNameSendsAndStoresNothing) {
    auto* editor = make<BLEMessageSetting>("lesson/authoring/ble_message_setting.lua");
    ASSERT_NE(editor, nullptr);
    BLEHelper& link = connect();
    editor->OnBeatClick(*editor->beatContainerObj->find("4-2"));
    const std::size_t sent = ukulele.frames().size();
    // This name has no number for its string, so no LED can be worked out from it.
    Node& odd = editor->beatContainerObj->addChild("x-3");
    editor->OnBeatClick(odd);
    EXPECT_EQ(ukulele.frames().size(), sent);
    EXPECT_EQ(link.GetCurrentTurnOnLight(), (std::vector<int>{4, 2}));
    bool called = false;
    Trackable owner;
    editor->setSettingCallback(bind(&owner, [&](int, ZIR::BITResourcePtr, ZIR::BITResourcePtr) { called = true; }));
    editor->doneSetting();
    EXPECT_FALSE(called);

    // The learner's own pattern: what is confirmed becomes the custom light string that the lights button shows.
    editor->editCustomLights();
    frames(2);
    editor->OnBeatClick(*editor->beatContainerObj->find("2-5"));
    editor->OnBeatClick(*editor->beatContainerObj->find("1-12"));
    editor->doneSetting();
    // Picks are joined in the order tapped, and the earlier 4-2 is not carried over.
    EXPECT_EQ(link.customLightStr, "2-5,1-12");
    link.TurnOnZqLight(false);
    // 2-5 is LED (5 - 1) * 4 + 2 = 18, and 1-12 is (12 - 1) * 4 + 1 = 45.
    EXPECT_TRUE(ukulele.lit(18));
    EXPECT_TRUE(ukulele.lit(45));
    // The string lives in the shared helper, so it is emptied here to keep it out of later tests.
    link.customLightStr.clear();
}

} // namespace
} // namespace pellomar
