/*
 * Drives the compiled controls as a user would: each test builds a control from its Lua template
 * on a screen, taps it or calls its setters, and reads the texts, sprites and colours of its child
 * nodes. Taps go through the pointer input and need frames to pass before their effect is read.
 * Callbacks are bound to a local owner and gather what they hear in a list, which shows both the
 * values and how often they came.
 */
#include "../platform/render/fixture.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/register_types.h"
#include "platform/io/files.h"
#include "platform/register_types.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "ui/controls/progress.h"
#include "ui/controls/toggles.h"
#include "ui/register_types.h"

#include <string>
#include <vector>

using namespace pellomar;

namespace {

class ControlsTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        pellomar::testing::useSourceAssets();
        Registry& registry = Registry::global();
        // The global registry outlives a single test, so the types are registered by the first
        // test that finds them missing, before the screen is set up.
        if (!registry.find("Stepper")) {
            pellomar::testing::registerLayers<pellomar::testing::Layer::Ui>(registry);
        }
        ScreenTest::SetUp();
    }
    template <class T>
    T& make(const char* path) {
        // The node hangs under the canvas, which gives it a place on the screen to tap. The
        // template's root must carry a T, since the pointer is used unchecked.
        Node& n = TemplateLibrary::global().instantiate(path, canvasNode);
        frames(1);
        return *n.get<T>();
    }
    void tap(const Node& n) {
        PointerInjector::tap(screenPointOf(n));
        // The tap is only queued as input; the frames let the control handle it before the test
        // looks.
        frames(3);
    }
    std::string field(Stepper& s) { return s.node().at("InputField").get<InputField>()->text(); }
};

TEST_F(ControlsTest, CheckBoxFlipsOnTapShowsBothCaptionsAndIgnoresTapsWhenDisabled) {
    auto& box = make<CheckBox>("ui/controls/check_box.lua");
    // Declared before the owner, so the list is destroyed after it.
    std::vector<bool> heard;
    Trackable owner;
    box.setValueChangedCallback(bind(&owner, [&](bool on) { heard.push_back(on); }));
    tap(box.node());
    EXPECT_TRUE(box.isSelected);
    EXPECT_EQ(box.node().at("Text").get<Text>()->text(), "开");
    EXPECT_EQ(box.node().at("Image").get<Image>()->sprite(), box.selectedSprite.get());
    box.setEnable(false);
    tap(box.node());
    // One entry: the tap on the disabled box did not call back.
    EXPECT_EQ(heard, std::vector<bool>{true});
    box.selectedStr.clear();
    box.setSelected(false);
    EXPECT_EQ(box.node().at("Text").get<Text>()->text(), "开") << "one caption alone is never written";
}

TEST_F(ControlsTest, RadioButtonDisabledLookGivesWayToTheDefaultOnDeselect) {
    auto& radio = make<RadioButton>("ui/controls/radio_button.lua");
    const auto shown = [&] { return radio.node().at("Image").get<Image>()->sprite(); };
    radio.setDisable(true);
    EXPECT_EQ(shown(), radio.disableSprite.get());
    EXPECT_FALSE(radio.node().get<Button>()->interactable());
    // The button was not enabled again, yet deselecting replaces the disabled picture.
    radio.setSelected(false);
    EXPECT_EQ(shown(), radio.defaultSprite.get());
    radio.setSelected(true);
    EXPECT_EQ(radio.node().at("Text").get<Text>()->color(), radio.highLightColor);
}

TEST_F(ControlsTest, StepperSetupClampsAndButtonsCallBackEvenAtTheLimit) {
    auto& stepper = make<Stepper>("ui/controls/stepper.lua");
    struct Case {
        int min, max, current, wantMin, wantMax, wantValue;
    };
    // A minimum above the maximum is lowered to it, so 5 to 3 becomes 3 to 3 and the value 4
    // becomes 3. A value of 12 is cut to the maximum of 10. A negative minimum sets all three to
    // 0.
    for (const Case c : {Case{5, 3, 4, 3, 3, 3}, Case{0, 10, 12, 0, 10, 10}, Case{-1, 10, 5, 0, 0, 0}}) {
        stepper.setup(c.min, c.max, c.current);
        EXPECT_EQ(std::vector<int>({stepper.minLimit, stepper.maxLimit, stepper.currentValue}),
                  std::vector<int>({c.wantMin, c.wantMax, c.wantValue}));
    }
    std::vector<int> heard;
    Trackable owner;
    stepper.setAdjustTimeCallback(bind(&owner, [&](int v) { heard.push_back(v); }));
    stepper.init(0, 10, 9, 5);
    tap(stepper.node().at("IncreaseBtn"));
    tap(stepper.node().at("IncreaseBtn"));
    // The first tap goes from 9 to the limit of 10; the second cannot move it but is still
    // reported.
    EXPECT_EQ(heard, (std::vector<int>{10, 10}));
    EXPECT_EQ(field(stepper), "10");
}

TEST_F(ControlsTest, StepperStepsThroughTextsByNameOrIndexAndAppendsASecondList) {
    auto& stepper = make<Stepper>("ui/controls/stepper.lua");
    std::vector<int> heard;
    Trackable owner;
    stepper.setAdjustTimeCallback(bind(&owner, [&](int v) { heard.push_back(v); }));
    stepper.intWithShowData(1, {"慢", "中", "快"});
    EXPECT_EQ(field(stepper), "中");
    // Typed text is matched as a name first here and as an index next: "快" gives 2 and "1" gives
    // "中". "7" is neither, so the field returns to the current text.
    stepper.onInputEnd("快");
    EXPECT_EQ(stepper.currentValue, 2);
    stepper.onInputEnd("1");
    EXPECT_EQ(field(stepper), "中");
    stepper.onInputEnd("7");
    EXPECT_EQ(field(stepper), "中");
    // Neither the setup nor the rejected "7" calls back.
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    stepper.intWithShowData(0, {"a", "b"});
    EXPECT_EQ(field(stepper), "慢") << "the second list lies behind the first";
}

TEST_F(ControlsTest, DivProgressBarMasksTheRestAndMarksEachSegment) {
    auto& bar = make<DivProgressBar>("ui/controls/div_progress_bar.lua");
    bar.setProgress(3, 5);
    EXPECT_EQ(bar.segmentCount, 5);
    // Two of five parts are left, and 240 is two fifths of a width of 600. Each segment is then
    // 120 wide, so the fourth divider stands at 480.
    EXPECT_FLOAT_EQ(bar.maskRight, 240);
    ASSERT_EQ(bar.divObjList.size(), 4u);
    EXPECT_FLOAT_EQ(GameObjectPanelExtend::getPosition(*bar.divObjList[3]).x, 480);
    const auto fore = [&] { return bar.node().at("MaskContainer/Foreground").get<Image>()->sprite(); };
    EXPECT_EQ(fore(), bar.leftSprite.get());
    // More than the total counts as full: nothing is masked and the foreground takes the sprite
    // for a full bar.
    bar.setProgress(7, 5);
    EXPECT_FLOAT_EQ(bar.maskRight, 0);
    EXPECT_EQ(fore(), bar.fullSprite.get());
    bar.setProgress(12, 30);
    // Dividers stand between segments, so there is one fewer of them than segments.
    EXPECT_EQ(bar.divObjList.size(), 9u) << "long totals show ten segments";
    bar.setProgress(1, 0);
    EXPECT_TRUE(bar.divObjList.empty());
    EXPECT_FLOAT_EQ(bar.currentValue, 12) << "a zero total keeps the fill";
}

TEST_F(ControlsTest, CircleProgressShowsValueAndTotalOrThePercentage) {
    auto& circle = make<CircleProgressBar>("ui/controls/circle_progress_bar.lua");
    circle.setUpProgressValues(1, 3, true);
    Node& n = circle.node();
    EXPECT_EQ(n.at("CurrentValueText").get<Text>()->text(), "1");
    EXPECT_EQ(n.at("TotalValueText").get<Text>()->text(), "/3");
    // The percentage is written even while value and total are shown; its node is merely inactive,
    // as the third argument asked for the pair.
    EXPECT_EQ(n.at("ProgressText").get<Text>()->text(), "33%");
    EXPECT_FALSE(n.at("ProgressText").activeSelf());
    EXPECT_NEAR(n.at("ForeImg").get<Image>()->fillAmount(), 1.0f / 3, 1e-6);
}

TEST_F(ControlsTest, StarsLightTheFirstOnesOnly) {
    auto& stars = make<StarComponent>("ui/controls/star_component.lua");
    const auto lit = [&] {
        int n = 0;
        for (auto& s : stars.starArr) n += s->color() == stars.hightlitColor;
        return n;
    };
    // Levels are held between 0 and the five stars, so 7 lights five and -1 none.
    for (auto [level, want] : std::vector<std::pair<int, int>>{{3, 3}, {7, 5}, {0, 0}, {-1, 0}}) {
        stars.setStarLevel(level);
        EXPECT_EQ(lit(), want) << level;
    }
    EXPECT_EQ(stars.starArr[0]->color(), stars.nomarlColor);
}

} // namespace
