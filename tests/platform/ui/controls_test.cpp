/*
 * Exercises the UI controls on a test screen, by calling their setters or by injecting touches and
 * typed text, then running frames and reading back values, layout and events. Event handlers and a
 * per-frame hook write to one shared journal, so a test can check which events came and also where
 * they fell relative to the frame. Setters are expected to take effect within the call, while
 * injected touches need frames to pass before their result can be read. Positions are in screen
 * units with y growing upwards, and boxes are given by centre and size.
 */
#include "../render/fixture.h"
#include "platform/input/text_input.h"
#include "platform/render/text.h"
#include "platform/scene/behaviour.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"
#include "platform/ui/register_ui.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

// Shared by the handlers and the recorder's frame hook, and it outlives each fixture, so SetUp
// empties it.
std::vector<std::string> journal;

// Also serves as the owner passed to bind for the handlers in these tests.
struct Recorder : Behaviour {
    void heard(const std::string& what) { journal.push_back(what); }
    // Adds an entry in every frame that runs, so tests that run many frames count the entry they
    // want instead of comparing the whole journal.
    void onFrame() override { journal.push_back("frame"); }
};

class ControlsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        journal.clear();
        recorder = &createNode("Recorder").add<Recorder>();
    }
    /// A vertical scroll view in the middle of the screen, 400 x 300, over content of the given height.
    ScrollRect& scrollView(float contentHeight) {
        Node& view = box("Scroll", {667, 375}, {400, 300});
        view.add<Image>();
        view.add<RectMask2D>();
        auto& scroll = view.add<ScrollRect>();
        scroll.horizontal = false;
        auto& cr = view.addChild("Content").add<RectTransform>();
        // Anchored across the view's top edge with the pivot at the content's top, so
        // anchoredPosition().y is 0 when scrolled to the top and grows as the content moves up.
        // The range is the content's height less the view's 300.
        cr.setAnchors({0, 1}, {1, 1});
        cr.setPivot({0.5f, 1});
        // Width 0 here is relative to the anchors, so the content is exactly as wide as the view.
        cr.setSizeDelta({0, contentHeight});
        scroll.content = &cr;
        return scroll;
    }
    Recorder* recorder = nullptr;
};

TEST_F(ControlsTest, ATemplatesSliderTakesItsRangeBeforeItsValue) {
    // A value outside 0..1 stays whole, whatever order the template writes the fields in.
    if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
    TemplateLibrary library;
    struct Case {
        const char* fields;
        float value;
    };
    // The first case writes the value before its range and the second after it. Applied in written
    // order, the first value of 10 would meet the default range and be cut to 1. The third leaves
    // the range alone.
    for (const Case& c : {Case{"value = 10, minValue = 0, maxValue = 20, wholeNumbers = true", 10},
                          Case{"minValue = 40, maxValue = 120, value = 60", 60}, Case{"value = 0.25", 0.25f}}) {
        const auto t =
            library.build("speed.lua", std::string("return screen 'Speed' { script 'Slider' { ") + c.fields + " } }");
        EXPECT_FLOAT_EQ(t->instantiate().get<Slider>()->value(), c.value) << c.fields;
    }
}

TEST_F(ControlsTest, ChangeEventsComeAtOnceWhenCodeSetsAValueAndOnlyOnRealChanges) {
    Node& n = box("Slider", {600, 300}, {400, 40});
    auto& slider = n.add<Slider>();
    // Range and rounding are set before the first value, because setValue clamps and rounds with
    // whatever is in force at the time.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.onValueChanged.add(bind(recorder, [](float v) { journal.push_back("slider " + std::to_string(int(v))); }));
    slider.setValue(3.4f);
    slider.setValue(3.2f); // rounds to 3 again: no change
    slider.setValue(99);   // clamps to 10
    // Changes the value without an event: the journal has no entry for 5, yet the last check finds
    // the slider at 5.
    slider.setValueWithoutNotify(5);
    auto& toggle = box("Toggle", {600, 500}, {80, 80}).add<Toggle>();
    toggle.onValueChanged.add(bind(recorder, [](bool on) { journal.push_back(on ? "on" : "off"); }));
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    auto& drop = box("Drop", {300, 500}, {300, 88}).add<Dropdown>();
    drop.addOptions({"Do", "Re", "Mi"});
    drop.onValueChanged.add(bind(recorder, [](int v) { journal.push_back("drop " + std::to_string(v)); }));
    // Index 2 is the last of the three options, so the later 7 clamps back to it.
    drop.setValue(2);
    drop.setValue(2);
    drop.setValue(7); // clamps to the last: no change
    auto& field = box("Field", {300, 200}, {300, 88}).add<InputField>();
    field.contentType = ContentType::Integer;
    field.onValueChanged.add(bind(recorder, [](const std::string& t) { journal.push_back("field " + t); }));
    // The integer type drops the letter and leaves "123", so the next call with "123" changes
    // nothing and sends no event.
    field.setText("12a3");
    field.setText("123");
    // No frame is run in this test, so these entries were written inside the setters themselves,
    // and there are no "frame" entries among them.
    EXPECT_EQ(journal, (std::vector<std::string>{"slider 3", "slider 10", "on", "drop 2", "field 123"}));
    EXPECT_EQ(slider.value(), 5);
}

TEST_F(ControlsTest, TogglesInAGroupTurnEachOtherOff) {
    auto& group = canvasNode->add<ToggleGroup>();
    auto& a = box("A", {100, 100}, {80, 80}).add<Toggle>();
    auto& b = box("B", {300, 100}, {80, 80}).add<Toggle>();
    a.setGroup(&group);
    b.setGroup(&group);
    a.setIsOn(true);
    // Turning b on makes the group turn a off.
    b.setIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    b.setIsOn(false); // the last one on stays on
    EXPECT_TRUE(b.isOn());
    // With this set, the same call that was refused above now leaves the group with none on.
    group.allowSwitchOff = true;
    b.setIsOn(false);
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(ControlsTest, ATemplateNamesTheGroupOfItsToggles) {
    if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
    TemplateLibrary library;
    // Makes the word panel known to this library; the slider test above uses only screen and
    // script and does without it.
    declareUiElements(library);
    const auto t = library.build("pads.lua", R"(return panel 'Pads' {
        panel 'Row' { script 'ToggleGroup' { allowSwitchOff = true } },
        panel 'A' { script 'Toggle' { group = node 'Row' } },
        panel 'B' { script 'Toggle' { group = node 'Row' } },
    })");
    Node& pads = t->instantiate();
    Toggle* a = pads.find("A")->get<Toggle>();
    Toggle* b = pads.find("B")->get<Toggle>();
    ASSERT_TRUE(a && b);
    // Naming a node is enough for the toggle to get the ToggleGroup on it, and the reference
    // points at the copy's own row, not the prototype's.
    EXPECT_EQ(a->group(), pads.find("Row")->get<ToggleGroup>());
    a->setIsOn(true);
    b->setIsOn(true);
    EXPECT_FALSE(a->isOn()) << "picking one lets the other go";
    b->setIsOn(false);
    EXPECT_FALSE(b->isOn()) << "a group that allows it may have none on";
}

TEST_F(ControlsTest, AScrollViewTellsOfMovesAfterTheFrameHooksAlsoWhenCodeMovesIt) {
    auto& scroll = scrollView(1200);
    auto& cr = *scroll.content;
    scroll.onValueChanged.add(bind(recorder, [](glm::vec2 p) { journal.push_back("moved"); }));
    frames(2);
    // Drops whatever was written while the view settled, so only the move made below is seen.
    journal.clear();
    EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4f);
    scroll.setVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(journal.empty()); // not at once
    frames(1);
    // The event waits for the next frame and comes after onFrame, so a frame hook that moves the
    // content can still be covered by that frame's event.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "moved"}));
    frames(1);
    EXPECT_EQ(journal.back(), "frame"); // still content: no event
    // The content can travel 1200 - 300 = 900, and half of that is 450.
    EXPECT_NEAR(cr.anchoredPosition().y, 450, 0.5f);
}

TEST_F(ControlsTest, DraggingAScrollViewMovesItsContentAndFlingsOn) {
    auto& scroll = scrollView(2000);
    auto& cr = *scroll.content;
    frames(1);
    PointerInjector::drag({667, 300}, {667, 500}, 0.2f);
    while (PointerInjector::busy()) frames(1);
    frames(1);
    // The finger travels 200; the lower bound leaves room for movement that does not reach the
    // content.
    EXPECT_GT(cr.anchoredPosition().y, 150);
    const float released = cr.anchoredPosition().y;
    frames(20);
    EXPECT_GT(cr.anchoredPosition().y, released); // inertia
    // Pulled past the top, it springs back.
    scroll.setVerticalNormalizedPosition(1);
    frames(1);
    // From the top, a downward pull of 200 takes the content below its resting place, which shows
    // as a negative y.
    PointerInjector::drag({667, 400}, {667, 200}, 0.2f);
    // A fixed few frames rather than waiting for the injector, so the position is read while the
    // content is still out of place.
    for (int i = 0; i < 8; ++i) frames(1);
    EXPECT_LT(cr.anchoredPosition().y, 0);
    frames(120);
    EXPECT_NEAR(cr.anchoredPosition().y, 0, 1);
}

// A screen switched off under a finger (another opened over it) and on again (that one closed) gets nothing from the
// finger's press or drag: no click when it lifts, no scrolling when it moves, no glide left over.
TEST_F(ControlsTest, APressOrDragLeftDownAcrossAChangeOfScreenLeavesNothingBehind) {
    auto& scroll = scrollView(2000);
    auto& cr = *scroll.content;
    // The scroll view covers x from 467 to 867 and the card x from 1000 to 1200, so each finger
    // touches only its own control.
    Node& card = box("Card", {1100, 600}, {200, 120});
    card.add<Image>();
    card.add<Button>().onClick.add(bind(recorder, [] { journal.push_back("click"); }));
    frames(1);
    // Gives each touch a frame of its own, so two moves are not taken together.
    const auto step = [&](auto&& touch) {
        touch();
        frames(1);
    };
    step([] { PointerInjector::down({667, 300}, 0); });
    step([] { PointerInjector::down({1100, 600}, 1); });
    step([] { PointerInjector::move({667, 340}, 0); });
    step([] { PointerInjector::move({667, 400}, 0); });
    // These are asserts because the rest of the test means nothing unless a drag is really under
    // way.
    ASSERT_TRUE(scroll.dragging());
    ASSERT_GT(cr.anchoredPosition().y, 50);

    canvasNode->setActive(false);
    frames(2);
    // Read once the screen is off; later positions are compared with this one.
    const float left = cr.anchoredPosition().y;
    step([] { PointerInjector::move({667, 500}, 0); });
    canvasNode->setActive(true);
    frames(2);
    journal.clear();
    step([] { PointerInjector::move({667, 600}, 0); });
    // Finger 1 lifts exactly where it went down, so it would click if the press had survived the
    // switch.
    step([] { PointerInjector::up({667, 600}, 0); });
    step([] { PointerInjector::up({1100, 600}, 1); });
    // Long enough for a leftover glide to show as movement.
    frames(30);
    EXPECT_FALSE(scroll.dragging());
    EXPECT_NEAR(cr.anchoredPosition().y, left, 0.5f) << "the finger moved the view after it came back";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 0) << "the card held before clicked after";
    EXPECT_FALSE(card.get<Button>()->pressed());

    // A glide under way stops with its screen.
    scroll.setVelocity({0, 800});
    canvasNode->setActive(false);
    frames(1);
    canvasNode->setActive(true);
    frames(30);
    EXPECT_EQ(scroll.velocity(), glm::vec2(0));
    EXPECT_NEAR(cr.anchoredPosition().y, left, 0.5f);

    // The fingers are whole again: a tap clicks, a drag scrolls.
    PointerInjector::tap({1100, 600});
    frames(3);
    // Counts from the clear above, so this one click also shows that the earlier release added
    // none.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 1);
    PointerInjector::drag({667, 300}, {667, 400}, 0.2f);
    while (PointerInjector::busy()) frames(1);
    EXPECT_GT(cr.anchoredPosition().y, left + 50);
}

TEST_F(ControlsTest, TappingADropdownOpensItsListAndAnItemChooses) {
    Node& n = box("Drop", {400, 500}, {300, 88});
    n.add<Image>();
    auto& drop = n.add<Dropdown>();
    drop.addOptions({"Do", "Re", "Mi"});
    PointerInjector::tap({400, 500});
    frames(3);
    ASSERT_TRUE(drop.isShown());
    const Rect list = screenRectOf(*drop.list());
    // The control's centre is at 500 and half its height is 44, so its foot is at 456.
    EXPECT_NEAR(list.y + list.height, 456, 0.5f) << "the list hangs from the control's foot";
    EXPECT_NEAR(list.x + list.width / 2, 400, 0.5f) << "centred under it";
    EXPECT_NEAR(list.height, 3 * 88, 0.5f);
    // Items hang below: the second row's middle.
    PointerInjector::tap({400, 456 - 88 - 44});
    frames(3);
    EXPECT_FALSE(drop.isShown());
    EXPECT_EQ(drop.value(), 1);
}

TEST_F(ControlsTest, ALongDropdownListStopsAtTheScreensEdgeAndScrolls) {
    Node& n = box("Drop", {400, 600}, {300, 88});
    n.add<Image>();
    auto& drop = n.add<Dropdown>();
    std::vector<std::string> tunings;
    for (int i = 0; i < 33; ++i) tunings.push_back("Tuning " + std::to_string(i));
    drop.addOptions(tunings);
    PointerInjector::tap({400, 600});
    frames(3);
    ASSERT_TRUE(drop.isShown());
    auto* list = RectTransform::of(*drop.list());
    ASSERT_NE(list, nullptr);
    // The control's foot is at 600 - 44 = 556, 16 is kept free at the screen's edge and 1 is
    // tolerance. The 33 rows at 88 each would need 2904, so the list has to scroll.
    EXPECT_LE(list->size().y, 556 - 16 + 1) << "from below the control down to the screen's edge";
    ASSERT_NE(drop.list()->get<ScrollRect>(), nullptr);
    // Dragged up, the last entries come into reach and one is chosen.
    PointerInjector::drag({400, 100}, {400, 540}, 0.2f);
    frames(30);
    PointerInjector::drag({400, 100}, {400, 540}, 0.2f);
    frames(30);
    PointerInjector::drag({400, 100}, {400, 540}, 0.2f);
    frames(60);
    PointerInjector::tap({400, 60});
    frames(3);
    EXPECT_FALSE(drop.isShown());
    // A bound rather than an exact index, since how far the glides carry decides which row lies
    // under the tap.
    EXPECT_GT(drop.value(), 20);
}

/// The open list's row texts, in order.
std::vector<Text*> rowTexts(const Dropdown& drop) {
    std::vector<Text*> texts;
    drop.list()->visit([&](const Node& n) {
        if (Text* t = n.get<Text>()) texts.push_back(t);
        return true;
    });
    return texts;
}

/// Names a drop-down shows: the guitar tuner's tunings, long and short, and a short Chinese one.
const std::vector<std::string> tunings{"Standard(E A D G B E)", "Tune down 1/2 step(Eb Ab Db Gb Bb Eb)",
                                       "Tune down 1 step(D G C F A D)", "Open D(D A D Gb A D)", "真钢琴"};

TEST_F(ControlsTest, ADropdownsRowsReadInOneSizeOnTwoLinesAtMostBreakingBeforeABracket) {
    struct Case {
        float width, x;
    };
    // As wide as the guitar tuner's; and too narrow for the longest name at the smallest size, at the screen's edge.
    for (const Case c : {Case{280, 400}, Case{160, 90}}) {
        SCOPED_TRACE("a control " + std::to_string(int(c.width)) + " wide");
        // In the narrow case the control's left edge is at 90 - 80 = 10, so a list centred on it
        // would leave the screen as soon as it was wider than 180.
        Node& n = box("Drop", {c.x, 700}, {c.width, 88});
        n.add<Image>();
        auto& drop = n.add<Dropdown>();
        drop.addOptions(tunings);
        drop.show();
        frames(1);
        ASSERT_TRUE(drop.isShown());
        const std::vector<Text*> rows = rowTexts(drop);
        ASSERT_EQ(rows.size(), tunings.size());
        for (Text* t : rows) {
            SCOPED_TRACE(t->text());
            EXPECT_GE(t->layout().usedSize, 24.0f) << "as large as words are anywhere";
            // The size is settled for the list as a whole, so one long name makes the short ones
            // smaller too.
            EXPECT_EQ(t->layout().usedSize, rows[0]->layout().usedSize) << "the rows one size";
            EXPECT_LE(t->layout().lines, 2);
            EXPECT_FALSE(t->cut());
            EXPECT_LE(t->layout().size.x, RectTransform::of(t->node())->size().x + 0.5f);
        }
        // The option itself contains no line break; it is put in for display.
        EXPECT_EQ(rows[2]->text(), "Tune down 1 step\n(D G C F A D)") << "a name on two lines breaks before its bracket";
        const Rect list = screenRectOf(*drop.list());
        EXPECT_GE(list.width, c.width);
        EXPECT_GE(list.x, 0.0f) << "a list wider than its control stays on the screen";
        // The old list and control are cleared and a frame passes before the next width is tried.
        drop.hide();
        pellomar::destroy(n);
        frames(1);
    }
}

TEST_F(ControlsTest, ADropdownsCaptionReadsAsItsRowsDoInItsOwnBox) {
    // The guitar tuner's: a caption 226 by 80 left of the arrow, whose template asked for a best fit of its own.
    Node& n = box("Drop", {400, 500}, {280, 120});
    n.add<Image>();
    Node& label = n.addChild("label");
    // Insets of 12 and 42 leave 280 - 54 = 226 of the width, and two of 20 leave 120 - 40 = 80 of
    // the height.
    label.add<RectTransform>().stretch(12, 20, 42, 20);
    auto& caption = label.add<Text>();
    // Settings the drop-down must overrule: the caption may take two lines although wrapping is
    // off here.
    caption.setBestFit(true);
    caption.setWraps(false);
    // Nothing here hands the caption over; the drop-down picks up the Text already present below
    // its node.
    auto& drop = n.add<Dropdown>();
    drop.addOptions(tunings);
    for (int i = 0; i < static_cast<int>(tunings.size()); ++i) {
        drop.setValue(i);
        frames(1);
        SCOPED_TRACE(tunings[i]);
        EXPECT_GE(caption.layout().usedSize, 24.0f) << "as large as words are anywhere";
        EXPECT_LE(caption.layout().usedSize, 40.0f);
        EXPECT_LE(caption.layout().lines, 2);
        EXPECT_FALSE(caption.cut());
        EXPECT_LE(caption.layout().size.x, 226.5f) << "within its box";
    }
    drop.setValue(1);
    // The text is already right within setValue, before another frame runs.
    EXPECT_EQ(caption.text(), "Tune down 1/2 step\n(Eb Ab Db Gb Bb Eb)") << "broken before its bracket, as its row";
    drop.setValue(4);
    EXPECT_EQ(caption.text(), "真钢琴");
    EXPECT_EQ(caption.layout().usedSize, 40.0f) << "a short name as large as the face allows";
    // Widened, the control fits its caption again: a name that took two lines takes one.
    drop.setValue(3);
    EXPECT_EQ(caption.text(), "Open D\n(D A D Gb A D)");
    RectTransform::of(n)->setSizeDelta({600, 120});
    frames(1);
    // The wider box is 600 - 54 = 546. The line break is gone again, so fitting starts from the
    // option's own name and not from the text last shown.
    EXPECT_EQ(caption.text(), "Open D(D A D Gb A D)");
    EXPECT_EQ(caption.layout().usedSize, 40.0f);
}

TEST_F(ControlsTest, AFocusedFieldTakesComposedChineseAndCommittedText) {
    Node& n = box("Field", {400, 300}, {400, 88});
    n.add<Image>();
    auto& field = n.add<InputField>();
    Node& label = n.addChild("Text");
    label.add<RectTransform>().stretch();
    // The field displays its text through this component, so it has to be assigned before anything
    // can be seen.
    field.textComponent = &label.add<Text>();
    PointerInjector::tap({400, 300});
    frames(3);
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(TextInput::active());
    TextInput::compose("ni hao", 6);
    // Text still being composed is displayed but is not part of the field's value until it is
    // committed.
    EXPECT_EQ(field.text(), "");
    EXPECT_NE(field.textComponent->text().find("ni hao"), std::string::npos);
    TextInput::type("你好");
    EXPECT_EQ(field.text(), "你好");
    // Committing ends the composition, so "ni hao" is replaced and not kept beside the new text.
    EXPECT_EQ(field.composition(), "");
    TextInput::press("backspace");
    // One backspace removes one whole character, which takes three bytes in UTF-8.
    EXPECT_EQ(field.text(), "你");
    TextInput::press("return");
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(TextInput::active());
}

TEST_F(ControlsTest, ButtonsClickOnTapButNotWhenNotInteractable) {
    Node& n = box("Button", {400, 300}, {200, 100});
    n.add<Image>();
    auto& b = n.add<Button>();
    int clicks = 0;
    b.onClick.add(bind(recorder, [&] { ++clicks; }));
    PointerInjector::tap({400, 300});
    frames(3);
    EXPECT_EQ(clicks, 1);
    b.setInteractable(false);
    PointerInjector::tap({400, 300});
    frames(3);
    EXPECT_EQ(clicks, 1);
    b.setInteractable(true);
    // The button's own flag is on again, so only the group on its node holds it back now.
    n.add<CanvasGroup>().interactable = false;
    // Called from code and still refused, so the check covers more than pointer input.
    b.press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, RowsPlaceChildrenAndAStillScreenDoesNoLayoutWork) {
    Node& row = box("Row", {667, 375}, {600, 100});
    auto& h = row.add<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childControlWidth = true;
    h.childForceExpandWidth = true;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) {
        Node& k = row.addChild("K" + std::to_string(i));
        kids.push_back(&k.add<RectTransform>());
        k.add<Image>();
    }
    frames(2);
    // Three children have two gaps of 10 between them, so each gets (600 - 20) / 3, about 193.3.
    EXPECT_NEAR(kids[0]->size().x, (600 - 20) / 3.0f, 0.01f);
    EXPECT_NEAR(screenRectOf(kids[2]->node()).x + screenRectOf(kids[2]->node()).width, 667 + 300, 0.5f);
    // Read after the layout has settled, so any increase over the next five frames would be work
    // done for an unchanged screen.
    const long work = LayoutSystem::workCount();
    frames(5);
    EXPECT_EQ(LayoutSystem::workCount(), work);
    kids[1]->node().setActive(false);
    frames(1);
    // An inactive child gives up its share and its gap: (600 - 10) / 2 = 295 for each of the two
    // left.
    EXPECT_NEAR(kids[0]->size().x, (600 - 10) / 2.0f, 0.01f);
}

} // namespace
