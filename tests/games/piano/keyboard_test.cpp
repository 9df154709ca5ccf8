// The shared keyboard and the piano-or-keyboard toggles as the kit builds them.
#include "app/wiring/app_start.h"
#include "engines/midi/midi_toolbox.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/piano/piano_keys.h"
#include "game_kit/piano/piano_toggle.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

// An empty behaviour whose only use is to be the owner that the listeners are bound to.
struct Owner : Behaviour {};

// Builds one page with a keyboard and both kinds of toggle in a fresh world for each test. The raw
// pointers own nothing: they point into the world's scene and are valid only while their nodes
// live.
class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry is global and outlasts a single test, so the types are registered only when
        // an earlier test in the same process has not done it.
        if (!Registry::global().find("KeyboardManager")) app::registerAllTypes(Registry::global());
        page = TemplateLibrary::global().build("tests/piano_page.lua", R"(
            return panel "Page" { size = { 1334, 750 },
              kit.pianoKeyboard "Keyboard" { anchor = "bottom", size = { 1334, 300 }, zoomButtons = true },
              kit.pianoToggle "New" {},
              kit.pianoToggle "Old" { script = "PianoToggle", x = 400 },
            })");
        root = &page->instantiate(&world.scene().addRoot("Canvas"));
        // One frame runs before the keyboard is looked up, so the tests see the page after its
        // first update rather than as it was just instantiated.
        world.frames(1);
        keyboard = root->find<KeyboardManager>("Keyboard");
        owner = &world.scene().addRoot("Owner").add<Owner>();
    }
    // Neither this nor keyOf checks for null, so both may be given only pitches that have a key,
    // 21 to 108.
    Color colorOf(int pitch) { return keyboard->GetKeyForPitch(pitch)->node().get<Image>()->color(); }
    Node& keyOf(int pitch) { return keyboard->GetKeyForPitch(pitch)->node(); }

    testing::TestWorld world;
    std::unique_ptr<Template> page;
    Node* root = nullptr;
    KeyboardManager* keyboard = nullptr;
    Owner* owner = nullptr;
};

TEST_F(KeyboardTest, EightyEightKeysInPitchOrderNamedAsTheTable) {
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->keys().size(), 88u);
    for (int i = 0; i < 88; ++i) EXPECT_EQ(keyboard->keys()[i]->node().name(), pianokeys::keyNames()[i]) << i;
    // The 88 keys cover pitches 21 to 108, so 20 is the first pitch below them.
    EXPECT_EQ(keyboard->GetKeyForPitch(20), nullptr);
    EXPECT_EQ(keyOf(60).tag(), "white");
    EXPECT_EQ(keyOf(22).parent()->name(), "PianoCom") << "the lowest black key hangs from the key container";
    EXPECT_EQ(colorOf(61), Color::rgb(0x000000));
    EXPECT_FALSE(keyOf(60).child(0).activeSelf()) << "labels start hidden";
    keyboard->EnableSongName(true);
    EXPECT_TRUE(keyOf(60).child(0).activeSelf());
}

// Covers both ways a press can go. Without a listener its pitch is held until the key is released;
// with one it is told at once, as a list of one pitch, and is not held.
TEST_F(KeyboardTest, EachPressIsToldAloneAndUnheardPressesAreHeldUntilLetGo) {
    keyboard->onKeyPress(keyOf(60));
    keyboard->onKeyPress(keyOf(64));
    EXPECT_EQ(keyboard->heldPitches(), (std::vector<int>{60, 64})) << "no listener: presses are held";
    keyboard->onKeyRelease(keyOf(60));
    EXPECT_EQ(keyboard->heldPitches(), (std::vector<int>{64}));
    keyboard->onKeyRelease(keyOf(64));

    std::vector<std::vector<int>> told;
    int releases = 0;
    keyboard->onKeyDownToPitch = bind(owner, [&](std::vector<int> p) { told.push_back(p); });
    keyboard->onKeyUpStopMidi = bind(owner, [&] { ++releases; });
    keyboard->onKeyPress(keyOf(60));
    keyboard->onKeyPress(keyOf(61));
    keyboard->onKeyEnter(keyOf(62)); // sliding onto a key sounds it only
    keyboard->onKeyExit(keyOf(62));
    keyboard->onKeyRelease(keyOf(61));
    // Two keys down together arrive as two lists of one pitch, not as a chord, and sliding onto 62
    // adds no third.
    EXPECT_EQ(told, (std::vector<std::vector<int>>{{60}, {61}}));
    EXPECT_TRUE(keyboard->heldPitches().empty());
    // Only the release of 61 counts: leaving 62 is no release, and the two earlier releases came
    // before the listener was bound.
    EXPECT_EQ(releases, 1);

    Node& stranger = world.scene().addRoot("not a key");
    keyboard->onKeyPress(stranger);
    // 20 lies just below the lowest key, so the pitch told for a stranger can never be mistaken
    // for a real key.
    EXPECT_EQ(told.back(), (std::vector<int>{20})) << "a node of no key reads as pitch 20";
}

TEST_F(KeyboardTest, KeysAndGroupsLightInTheirColoursAndClearAgain) {
    keyboard->OnLightKeyForPitch(60);
    keyboard->OnLightKeyForPitch(61);
    EXPECT_EQ(colorOf(60), KeyboardManager::greenColor);
    EXPECT_EQ(colorOf(61), KeyboardManager::greenColor);
    // Clearing gives a key back its own colour, so a black key must return to black and not to
    // white.
    keyboard->OnClearLightKey(61);
    EXPECT_EQ(colorOf(61), Color::rgb(0x000000));
    keyboard->OnLightKeyForPitch(20); // no key: nothing
    keyboard->ResetKeyboeardStatus();
    EXPECT_EQ(colorOf(60), Color::rgb(0xFFFFFF));

    // The pitch picks the whole group around it and the second argument the colour: 1 yellow, 2
    // pink, 0 each key's own colour. Pitch 61 stands for C4 to E4, 60 to 64, and 66 for the group
    // from F4 to B4, which is why 71 turns pink below.
    keyboard->OnLightBlackKeyGroup(61, 1);
    for (int pitch : {60, 62, 64}) EXPECT_EQ(colorOf(pitch), KeyboardManager::whiteKeyYellowColor) << pitch;
    for (int pitch : {61, 63}) EXPECT_EQ(colorOf(pitch), KeyboardManager::blackKeyYellowColor) << pitch;
    EXPECT_EQ(colorOf(65), Color::rgb(0xFFFFFF)) << "F4 is in the next group";
    keyboard->OnLightBlackKeyGroup(66, 2);
    EXPECT_EQ(colorOf(71), KeyboardManager::whiteKeyPinkColor);
    keyboard->OnLightBlackKeyGroup(61, 0);
    EXPECT_EQ(colorOf(60), Color::rgb(0xFFFFFF));
    // 108 is the top C and has no black key beside it, yet it must still light.
    keyboard->OnLightBlackKeyGroup(108, 1);
    EXPECT_EQ(colorOf(108), KeyboardManager::whiteKeyYellowColor);
    keyboard->OnLightBlackKeyGroup(22, 1);
    EXPECT_EQ(colorOf(22), Color::rgb(0x000000)) << "below the first C nothing changes";
    keyboard->SetKeyboardGray();
    EXPECT_EQ(colorOf(60), KeyboardManager::whiteKeyGrayColor);
    EXPECT_EQ(colorOf(61), KeyboardManager::blackKeyGrayColor);
}

// The first argument is the number of white keys left of the view and the second the number shown.
// With 14 across 1334 units each key takes about 95.3, so 16 keys shift the content left by about
// 1525. Those 16 are A0 and B0 plus two octaves of seven, which puts C3 at the edge.
TEST_F(KeyboardTest, AStretchOfWhiteKeysFillsTheWidthAndTheButtonsKeepTenToThirty) {
    keyboard->InitKeyboard(16, 14);
    const RectTransform* content = keyboard->contentRect.get();
    const float scaleX = content->node().transform().localScale().x;
    EXPECT_NEAR(scaleX * KeyboardManager::kWhiteKeyStep * 14, 1334, 0.5f) << "14 white keys across";
    EXPECT_NEAR(content->x(), -scaleX * KeyboardManager::kWhiteKeyStep * 16, 0.01f) << "C3 at the left edge";
    EXPECT_NEAR(content->node().transform().localScale().y * 196, 1334 * KeyboardManager::kAspectRatio, 0.5f);
    // A black key is 120 units long against the 196 of a white one, measured before the content is
    // scaled.
    EXPECT_NEAR(RectTransform::of(keyOf(61))->size().y, 196 * 0.6122449f, 0.01f);

    Button* add = keyboard->addButton.get();
    Button* sub = keyboard->subButton.get();
    // Both loops press at least as often as there are whole numbers between 10 and 30, so each one
    // runs into its limit even if a press changes the width by a single key.
    for (int i = 0; i < 20; ++i) add->press();
    EXPECT_EQ(keyboard->currShowNum, 30);
    for (int i = 0; i < 30; ++i) sub->press();
    EXPECT_EQ(keyboard->currShowNum, 10);
}

TEST_F(KeyboardTest, TheKeyboardHoldsTheToolBoxForAsLongAsItLives) {
    EXPECT_EQ(MidiToolboxLease::holders(), 1);
    MidiToolboxLease game = MidiToolboxLease::acquire();
    // Destroying the page gives back the keyboard's lease, and the one holder left is the game's.
    // From here on root and keyboard point at destroyed objects.
    destroyNow(*root);
    world.frames(1);
    EXPECT_EQ(MidiToolboxLease::holders(), 1) << "a game that still plays keeps its sound";
}

// Counts what each toggle class tells its listeners. The listener lists and the frozen flag are
// static and outlive a test, so they are set up afresh each time.
class ToggleTest : public KeyboardTest {
protected:
    void SetUp() override {
        PianoToggleNew::addListener.add(bind(owner, [this] { ++toldNew; }));
        PianoToggle::addListener.add(bind(owner, [this] { ++toldOld; }));
        PianoToggleGate::frozen = false;
    }
    void TearDown() override {
        // The listeners capture this fixture, so they must be gone before it is destroyed, or a
        // later toggle would call into a dead object.
        PianoToggleNew::addListener.clear();
        PianoToggle::addListener.clear();
    }
    Toggle& control(const char* name) { return *root->find<Toggle>(name); }
    int toldNew = 0, toldOld = 0;
};

// Turning the control off runs its change handler, which tells once, and SetState tells again as
// it ends: two in all. Asking for the same state again changes nothing on the control, so only the
// closing call is added and the count reaches three.
TEST_F(ToggleTest, SetStateTellsOnceMoreAtItsEnd) {
    root->find<PianoToggleNew>("New")->SetState(PianoOrKey::isKeyBorad); // the control was on: handler and end
    EXPECT_EQ(toldNew, 2);
    EXPECT_EQ(PianoToggleNew::PianoOrKey, PianoOrKey::isKeyBorad);
    EXPECT_FALSE(control("New").isOn());
    root->find<PianoToggleNew>("New")->SetState(PianoOrKey::isKeyBorad); // already off: the end only
    EXPECT_EQ(toldNew, 3);
    EXPECT_EQ(toldOld, 0) << "each class tells its own listeners";
    EXPECT_EQ(PianoToggle::PianoOrKey, PianoOrKey::isPiano);
}

TEST_F(ToggleTest, AFrozenToggleChangesNoChoiceAndTellsNobody) {
    PianoToggleGate::frozen = true;
    control("Old").setIsOn(false);
    EXPECT_EQ(PianoToggle::PianoOrKey, PianoOrKey::isPiano);
    EXPECT_EQ(toldOld, 0);
    PianoToggleGate::frozen = false;
    // The control did go off while frozen, though the choice did not follow. It is therefore
    // switched on first, as setting it off again would be no change; each of the two switches then
    // tells once.
    control("Old").setIsOn(true);
    control("Old").setIsOn(false);
    EXPECT_EQ(PianoToggle::PianoOrKey, PianoOrKey::isKeyBorad);
    EXPECT_EQ(toldOld, 2);
    EXPECT_EQ(root->find<Image>("Old/KeyBoard")->sprite(),
              root->find<PianoToggle>("Old")->selectKeyBorad.get());
    // Unlike SetState of the newer class, this one does not tell when the value stays the same.
    root->find<PianoToggle>("Old")->setState(false); // the value it has: the look only
    EXPECT_EQ(toldOld, 2);
}

} // namespace
} // namespace pellomar
