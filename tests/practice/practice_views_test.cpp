// The metronome as the child and the lesson use it (checked lesson values, clicks on the frame clock, its drift over
// five minutes, showing it again) and the tuner practice settings dialog.
#include "content/lessons/lesson_data.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/panels/transfer_panel.h"
#include "notation/chords/chord_node.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/program/trace.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/window/systems.h"
#include "practice/chords/lesson/chord_practice_setting.h"
#include "practice/metronome/metronome.h"
#include "practice/metronome/tempo_item.h"
#include "practice/scenes/tuner_practice_setting.h"
#include "practice/tuner/guitar_tuner.h"
#include "practice/tuner/kalimba_tuner.h"
#include "practice/tuner/tuner_land.h"
#include "practice/widgets/string_button.h"
#include "practice/widgets/toggle_switch.h"
#include "support/layer_world.h"
#include "ui/controls/toggles.h"
#include "ui/input/click_listener.h"
#include "ui/controls/toggles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace pellomar {
namespace {

// Each test gets its own practice world, drives real views in it by frames or seconds, and then
// reads their fields and the traced sounds. Time passes when a test advances the world, so waits
// and clicks can be checked against exact lengths.
class PracticeViews : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>();
        Trace::keep();
    }
    // The trace closes while the world still exists, the reverse of the order in SetUp.
    void TearDown() override {
        Trace::close();
        world.reset();
    }

    /// A panel made by its `Create` under a new root, active and two frames on; null when it could not be made.
    template <class T>
    T* shown(const char* root = "Lesson") {
        T* made = T::Create(&world->scene().addRoot(root));
        if (!made) return nullptr;
        made->node().setActive(true);
        world->frames(2);
        return made;
    }

    /// A metronome whose tone sets all click with three short tones named for their accent.
    Metronome& make() {
        // Switched on and off once before the clips are replaced, so that what the first
        // activation sets up cannot overwrite them afterwards. It is handed back inactive: a test
        // shows it or switches it on itself.
        Metronome* m = Metronome::Create(&world->scene().addRoot("Lesson"));
        EXPECT_NE(m, nullptr);
        m->node().setActive(true);
        m->node().setActive(false);
        for (auto& set : m->audioListArr)
            for (int k = 0; k < 3; ++k)
                set[static_cast<std::size_t>(k)] = Ref<AudioClip>(tones[static_cast<std::size_t>(k)].get());
        // The set in use is assigned again from the replaced lists, since it was chosen before
        // they held the test's tones.
        m->acArr = m->audioListArr.at(static_cast<std::size_t>(m->tone));
        return *m;
    }
    // The id is the same on each call, so a second resource with other values looks to the
    // metronome like the same one edited. The data reads tempo, numerator, denominator, tone.
    ZIR::BITResourcePtr lessonResource(ZIR::MetronomeData data) {
        auto resource = std::make_shared<ZIR::BITResource>();
        resource->id = 7;
        resource->type = ZIR::ResourceType_Metronome;
        resource->data = data;
        return resource;
    }
    /// App times of the clicks heard so far.
    static std::vector<double> clicks() {
        // Picks out the clicks by the names given to the tones in `tones`, so other traced sounds
        // do not count. The times keep the order of the trace.
        std::vector<double> times;
        for (const TraceEntry& e : Trace::entries("sound"))
            if (e.name.starts_with("click")) times.push_back(e.t);
        return times;
    }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
    // Owned here rather than by the metronome: TearDown destroys the world first, so the clips
    // outlive the views that play them. The digit at the end of a name is the accent a test reads
    // back.
    std::array<std::unique_ptr<AudioClip>, 3> tones{tone("click1"), tone("click2"), tone("click3")};

private:
    static std::unique_ptr<AudioClip> tone(const char* name) {
        // 2400 samples at 48000 a second last 0.05 s, far less than the gap between clicks at the
        // tempos played here.
        return AudioClip::fromSamples(name, std::vector<float>(2400, 0.2f), 1, 48000);
    }
};

TEST_F(PracticeViews, ALessonsValuesAreBroughtIntoRangeAndItsTimelineDrivesIt) {
    Metronome& m = make();
    Node& parent = world->scene().addRoot("Player");
    // Tempo 0 would make steps that never end and numerator 0 a bar without beats.
    m.Show(parent, lessonResource({0, 0, 3, 99}), ZIR::BITShowMode_Player);
    world->frames(2);
    EXPECT_TRUE(m.isShowing());
    EXPECT_EQ(m.tempo, MIN_TEMPO);
    EXPECT_EQ(m.numerator, 1);
    EXPECT_EQ(m.denominator, 4) << "3 is no note value";
    EXPECT_EQ(m.tone, 5);
    EXPECT_EQ(m.currentMode, MetronomeMode::ZEZErizuz);
    EXPECT_FLOAT_EQ(m.node().transform().localScale().x, 0.5f);
    EXPECT_FALSE(m.tsContainerObj->activeSelf()) << "a lesson's card shows its beats, not the screen's controls";
    EXPECT_FALSE(m.tpContainerObj->activeSelf());
    EXPECT_FALSE(m.syncBtnObj->activeSelf()) << "the lesson's look outlasts the first frame";
    EXPECT_FALSE(m.playObj->activeSelf());
    EXPECT_TRUE(m.coverObj->activeSelf());

    ZIR::BITEvent play;
    m.BITPlay(play, 0, true);
    // The extra 0.1 s leaves room for the third click, because a wait ends on the first frame at
    // or after its length and may come slightly late.
    world->seconds(6.1f);
    EXPECT_TRUE(m.isPlaying);
    EXPECT_EQ(clicks().size(), 3u) << "20 beats a minute: a click at 0, 3 and 6 s";
    m.BITPlay(play, 0, false);
    EXPECT_TRUE(m.isPlaying) << "a play event that does not play leaves it going";
    // Pausing is what stops it: a play event with its last argument false left it running just
    // above.
    m.BITPause(nullptr, false);
    EXPECT_FALSE(m.isPlaying);
}

TEST_F(PracticeViews, ShowingAgainReusesItsBeatItems) {
    Metronome& m = make();
    Node& parent = world->scene().addRoot("Player");
    // Six beats first and three afterwards, so the second showing has more items at hand than it
    // needs.
    m.Show(parent, lessonResource({120, 6, 8, 2}), ZIR::BITShowMode_Editor);
    world->frames(2);
    m.Hidden();
    m.Show(parent, lessonResource({100, 3, 4, 1}), ZIR::BITShowMode_Editor);
    world->frames(2);
    ASSERT_NE(m.contentObj.get(), nullptr);
    // One item per child shows that the second showing took up the existing ones; adding afresh
    // would leave two on a child.
    for (auto& child : m.contentObj->children()) EXPECT_EQ(child->getAll<TempoItem>().size(), 1u) << child->name();
    // The pattern follows the new numerator, not the six items made before: three beats with the
    // strong accent on the first.
    EXPECT_EQ(m.beatPattern(), (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(m.currentMode, MetronomeMode::BITEditor);
}

TEST_F(PracticeViews, SixEightPlaysItsAccentsAndDriftsLittleOverFiveMinutes) {
    Metronome& m = make();
    m.node().setActive(true);
    world->frames(2);
    // The time signature goes in as text, the way the input field delivers it, and sets both
    // numbers at once.
    m.onTsInputEnd("6/8");
    m.tempo = 90;
    // The same call starts and stops, so the second one after the five minutes ends the clicking
    // before the trace is read.
    m.switchPlayingStatus();
    world->seconds(300);
    m.switchPlayingStatus();
    const auto times = clicks();
    std::vector<std::string> heard;
    // The first six clicks make one bar of 6/8. Cutting the five letters of "click" leaves the
    // accent: 3 on the first beat, 2 on the fourth where the second group of three begins, 1
    // elsewhere.
    for (const TraceEntry& e : Trace::entries("sound"))
        if (heard.size() < 6 && e.name.starts_with("click")) heard.push_back(e.name.substr(5));
    EXPECT_EQ(heard, (std::vector<std::string>{"3", "1", "1", "2", "1", "1"}));
    // Each wait ends on the first frame at or after its length, and the next begins there: lateness is never made up.
    const double step = 60.0 / 90;
    // A click every 0.667 s would give about 450 in 300 s. With each wait up to a sixtieth of a
    // second late there are still about 439, so 400 leaves a margin and also rules out an almost
    // empty trace, for which the lines below would prove nothing.
    ASSERT_GT(times.size(), 400u);
    // The time from first to last click less the time the gaps between them should take; n clicks
    // have n - 1 gaps.
    const double drift = times.back() - times.front() - step * static_cast<double>(times.size() - 1);
    std::printf("metronome at 90: %zu clicks in five minutes, drift %.3f s (%.2f ms a click)\n", times.size(), drift,
                1000 * drift / static_cast<double>(times.size() - 1));
    // No gap may be shorter than a step, apart from a millisecond for rounding. A clock that
    // caught up after a late click would fail here.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], step - 1e-3);
    EXPECT_GE(drift, 0);
    EXPECT_LT(drift, static_cast<double>(times.size()) / 60.0) << "at most a frame a click";
}

TEST_F(PracticeViews, TunerPracticeSettingsGiveFourOrSixStrings) {
    Node& copy =
        TemplateLibrary::global().instantiate(TunerPracticeSetting::kTemplate, &world->scene().addRoot("Dialog"));
    auto& dialog = *copy.get<TunerPracticeSetting>();
    world->frames(2);
    // Starting at -1 tells a value that was reported as 0 from one that was never reported.
    struct Result {
        int key = -1, lock = -1, voff = -1;
        std::vector<int> strings;
    } got;
    // `bind` ties a callback to a tracked object; this one serves where the test has no view of
    // its own to tie it to.
    Trackable owner;
    dialog.setSettingCallback(bind(&owner, [&](int key, int lock, std::vector<int> strings, int voff) {
        got = {key, lock, voff, std::move(strings)};
    }));
    int closed = 0;
    dialog.setCloseCallback(bind(&owner, [&] { ++closed; }));

    // The last argument picks the instrument: 1 shows four strings, 0 shows six. The key in front
    // comes back unchanged through the settings callback.
    dialog.show(11, nullptr, 1);
    EXPECT_FALSE(dialog.string5Obj->activeSelf());
    EXPECT_TRUE(dialog.cbAutoMode->isSelected);
    EXPECT_FALSE(dialog.cbStrings[0]->isEnable) << "automatic: every string, none to choose";
    // Leaving automatic mode is what frees the string boxes, so it has to come before one of them
    // is cleared.
    dialog.switchParcticeMode(false);
    EXPECT_TRUE(dialog.cbStrings[0]->isEnable);
    dialog.cbStrings[1]->setSelected(false);
    dialog.lockCheckbox->setSelected(true);
    dialog.confirm();
    EXPECT_EQ(got.key, 11);
    EXPECT_EQ(got.lock, 1);
    EXPECT_EQ(got.voff, 0);
    EXPECT_EQ(got.strings, (std::vector<int>{1, 0, 1, 1})) << "four strings even with boxes five and six selected";
    EXPECT_FALSE(copy.activeSelf());
    // Confirming hides the dialog and reports settings, but does not count as closing; the close
    // callback belongs to `close` alone, as the end of the test shows.
    EXPECT_EQ(closed, 0);

    dialog.show(12, nullptr, 0);
    EXPECT_TRUE(dialog.cbStrings[1]->isSelected) << "shown again, all strings again";
    dialog.confirm();
    EXPECT_EQ(got.strings.size(), 6u);
    dialog.show(12, nullptr, 0);
    dialog.close();
    EXPECT_EQ(closed, 1);
}

TEST_F(PracticeViews, ChordPracticeSettingsGiveLapsLockAndVoiceOff) {
    Node& copy = TemplateLibrary::global().instantiate(ChordNode::templateFile(ChordPracticeSetting::kTemplate),
                                                       &world->scene().addRoot("Dialog"));
    auto& dialog = *copy.get<ChordPracticeSetting>();
    world->frames(2);
    // As in the tuner dialog, -1 marks what no callback has set.
    struct Result {
        int key = -1, lock = -1, times = -1, voff = -1;
    } got;
    int settings = 0, closed = 0;
    Trackable owner;
    dialog.setChordPracticeSettingCallback(bind(&owner, [&](int key, int lock, int times, int voff) {
        got = {key, lock, times, voff};
        ++settings;
    }));
    dialog.setCloseCallback(bind(&owner, [&] { ++closed; }));

    // Set before the dialog is shown, because `show` must leave the voice choice alone while it
    // resets the lock and the laps.
    dialog.voffCheckbox->setSelected(true);
    dialog.show(7, nullptr);
    dialog.confirm();
    EXPECT_EQ(got.key, 7);
    EXPECT_EQ(got.times, 1) << "untouched: one lap";
    EXPECT_EQ(got.lock, 0);
    EXPECT_EQ(got.voff, 1) << "the voice stays as it was left";
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(closed, 0);

    dialog.show(8, nullptr);
    // Starting from one lap, sixty steps up would reach 61, so the limit of 50 is really met.
    for (int i = 0; i < 60; ++i) dialog.stepper->increase();
    dialog.lockCheckbox->setSelected(true);
    dialog.confirm();
    EXPECT_EQ(got.times, 50) << "at most fifty laps";
    EXPECT_EQ(got.lock, 1);

    dialog.show(9, nullptr);
    EXPECT_FALSE(dialog.lockCheckbox->isSelected) << "the lock is offered afresh";
    // This also checks the reset: had the fifty laps of the last showing remained, five steps down
    // would leave 45, not 1.
    for (int i = 0; i < 5; ++i) dialog.stepper->decrease();
    EXPECT_EQ(dialog.stepper->getCurrenValue(), 1) << "at least one lap";
    dialog.close();
    EXPECT_EQ(closed, 1);
    // Three showings but two confirmations, so the settings callback ran twice.
    EXPECT_EQ(settings, 2) << "closing reports no settings";
}

TEST_F(PracticeViews, OlderTunerSwingsItsNeedleSidewaysAndFollowsTheLesson) {
    GuitarTuner* made = GuitarTuner::Create(&world->scene().addRoot("Lesson"));
    ASSERT_NE(made, nullptr);
    GuitarTuner& tuner = *made;
    // Set before the tuner becomes active, because the end stop of the needle is worked out from
    // the width.
    tuner.size = {600, 440};
    tuner.node().setActive(true);
    world->frames(2);
    ASSERT_EQ(tuner.stringNameBtns.size(), 6u);

    // The thinnest string has no neighbour above, so its band runs up to 2000 Hz and takes in 440,
    // although its target is 329.6.
    tuner.testChange(440);
    EXPECT_EQ(tuner.currentIndex, 0) << "440 Hz lies in the thin E string's band";
    EXPECT_FLOAT_EQ(tuner.cursorObj->get<RectTransform>()->anchoredPosition().x, 264) << "clamped to 600 / 2 - 36";
    EXPECT_TRUE(tuner.stringNameBtns[0]->isCheck());
    int shown = 0;
    // A slot may hold no image, so each is tested before it is asked whether it shows; the sum
    // counts the digits on display.
    for (auto& digit : tuner.ImageTextObjs) shown += digit && digit->activeSelf();
    EXPECT_EQ(shown, 3) << "110 Hz off: three digits";

    ZIR::BITEvent setIndex;
    // The index after the event's header picks a string and turns automatic mode off. The -1 sent
    // further down picks none, which clears the checks and turns automatic mode on again.
    setIndex.obj = ZIR::BITEvent_SetIndex{{0, ZIR::BITEventType_SetIndex, 3}, 2, 0};
    tuner.DoEvent(setIndex, 0);
    EXPECT_FALSE(tuner.isAutoMode);
    EXPECT_TRUE(tuner.stringNameBtns[2]->isCheck());
    setIndex.obj = ZIR::BITEvent_SetIndex{{0, ZIR::BITEventType_SetIndex, 3}, -1, 0};
    tuner.DoEvent(setIndex, 0);
    EXPECT_TRUE(tuner.isAutoMode);
    for (auto& b : tuner.stringNameBtns) EXPECT_FALSE(b->isCheck());

    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 3;
    resource->type = ZIR::ResourceType_Tuner;
    resource->data = ZIR::TunerData{0, 1, 4, {}, {}, {}, {}, {}};
    Node& parent = world->scene().addRoot("Player");
    // Shown as master, the tuner drops the 600 x 440 set above for a size of its own and does not
    // listen. The resource also changes the instrument, so the six string buttons give way to
    // four.
    tuner.Show(parent, resource, ZIR::BITShowMode_Master);
    EXPECT_EQ(tuner.size, glm::vec2(360, 440));
    EXPECT_FALSE(tuner.isRecording());
    EXPECT_EQ(tuner.stringNameBtns.size(), 4u) << "a ukulele resource";
    tuner.Hidden();
    EXPECT_FALSE(tuner.isShowing());
}

TEST_F(PracticeViews, OlderTunerReportsWhatItHearsAndPassesOnceEveryStringIsTuned) {
    VisibleSystems systems{world->engine()}; // the in-tune display is a tween
    GuitarTuner* made = shown<GuitarTuner>();
    ASSERT_NE(made, nullptr);
    GuitarTuner& tuner = *made;
    std::vector<int> modes;
    // Only the mode is noted, once per report, so the length of `modes` also counts the reports.
    tuner.registerTunerDataCallback(bind(
        &tuner, [&](ZIR::IBITResourceObject&, float, int, int, int, std::string, int mode) { modes.push_back(mode); }));
    int passed = 0;
    tuner.setSuccessCallback(bind(&tuner, [&] { ++passed; }));
    tuner.setRecognizeEnable(true);

    tuner.testChange(150);
    EXPECT_EQ(modes, std::vector<int>{0}) << "a heard reading is reported, in the older tuner's mode";
    // Readings reach the needle by three ways: `testChange` acts as something heard,
    // `setTunerData` as sent by the lesson, `updateUIForDragPos` as replayed. All three values
    // here lie in the band of the D string, key 3, and move the display, but the first alone is
    // reported.
    tuner.setTunerData(-1, 151);
    tuner.updateUIForDragPos(152);
    EXPECT_EQ(modes.size(), 1u) << "readings the lesson sends or replays are not reported back";
    EXPECT_TRUE(tuner.key(3)->isCheck());
    world->seconds(2);
    EXPECT_FALSE(tuner.cursorTextObj->activeSelf()) << "the digits go once the needle has faded";
    EXPECT_FALSE(tuner.key(3)->isCheck()) << "at rest in automatic mode no string is checked";

    // Each string is given its exact target, which is in tune by definition. The 2.2 s in between
    // let the in-tune display run out before the next string sounds.
    for (const TunerRule& rule : tuner.rules()) {
        tuner.testChange(rule.fre);
        world->seconds(2.2f);
    }
    // Success is counted once for the whole set, not once per string.
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(tuner.isRecording()) << "success leaves the listening as it was";

    Node& lesson = world->scene().addRoot("Branch");
    lesson.add<RectTransform>().setSizeDelta({1000, 600});
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 4;
    resource->type = ZIR::ResourceType_Tuner;
    resource->data = ZIR::TunerData{};
    tuner.Show(lesson, resource, ZIR::BITShowMode_Branch);
    // The width is three fifths of 1000 and the height is the branch's full 600.
    EXPECT_EQ(tuner.size, glm::vec2(600, 600)) << "three fifths of the branch";
    // Same resource, other mode: the size and the listening must be set again even though the
    // resource has not changed.
    tuner.Show(lesson, resource, ZIR::BITShowMode_Master);
    EXPECT_EQ(tuner.size, glm::vec2(360, 440)) << "the show mode holds for the same resource shown again";
    EXPECT_FALSE(tuner.isRecording());
}

TEST_F(PracticeViews, ATunerHearsThroughItsSessionAndItsStringsShowWhatIsDone) {
    VisibleSystems systems{world->engine()}; // the in-tune display is a tween
    TunerLand* made = shown<TunerLand>();
    ASSERT_NE(made, nullptr);
    TunerLand& tuner = *made;
    EXPECT_FALSE(tuner.okClip) << "the tuner's words are read when first said, not as it opens";
    EXPECT_TRUE(tuner.ukuleleAcList.empty());
    // Instrument 1 is the ukulele. The strings are numbered A at 440 Hz, E at 329.6, C at 261.63
    // and G at 392, which the plucks below rely on.
    tuner.setInstument(1);
    int passed = 0;
    tuner.setSuccessCallback(bind(&tuner, [&] { ++passed; }));
    tuner.setRecognizeEnable(true);
    // A held string as the engine hears it: four readings that agree make one steady reading.
    auto pluck = [&](float fre) {
        // The readings swing 0.1 Hz to either side, so their mean is the wanted pitch while they
        // stay close enough to agree. They go in through `dealWithFre`, which passes them through
        // the session, where `testChange` in the other tests goes straight to the display.
        for (int i = 0; i < 4; ++i) tuner.dealWithFre(fre + (i % 2 ? 0.1f : -0.1f), -30);
    };

    pluck(440);
    EXPECT_TRUE(tuner.isShowMatch);
    EXPECT_TRUE(tuner.session().isDone(0));
    EXPECT_TRUE(tuner.key(0)->getIsSelected());
    // The E string is plucked while the display for the A string still runs, so it must stay
    // undone until later.
    pluck(329.6f);
    EXPECT_FALSE(tuner.session().isDone(1)) << "readings during the in-tune display are dropped";
    // Longer than the in-tune display, after which readings count again.
    world->seconds(2.2f);
    EXPECT_FALSE(tuner.isShowMatch);

    // A seek passes over the E and C strings in tune; hearing the G string then tunes the last one.
    tuner.updateUIForDragPos(329.6f);
    // Replayed readings mark their strings as done without the display and without reporting
    // success. Were they not marked, the G string below would be the second one tuned, not the
    // last.
    tuner.updateUIForDragPos(261.63f);
    EXPECT_FALSE(tuner.isShowMatch);
    EXPECT_EQ(passed, 0);
    pluck(392);
    // Success is reported with the reading itself, before the world moves on by a frame.
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(tuner.session().doneStrings(), std::vector<bool>(4, true));
    // Clearing the buttons also clears the session's record, so the success check starts again
    // from no string.
    tuner.clearButtonsStatus();
    EXPECT_EQ(tuner.session().doneStrings(), std::vector<bool>(4, false));
    EXPECT_FALSE(tuner.checkTunerSuccess());
}

TEST_F(PracticeViews, UkuleleRuleSelectsItsLastStringAndTheNeedleStopsAtItsEnd) {
    TunerLand* made = shown<TunerLand>();
    ASSERT_NE(made, nullptr);
    TunerLand& tuner = *made;
    tuner.setInstument(1);
    // Asserted rather than expected, because key 3 is used below.
    ASSERT_EQ(tuner.keyCount(), 4);
    // One flag per string. With strings 1 and 3 allowed, the one with the highest number is
    // selected first, and string 0 cannot be practised.
    tuner.setPracticeRuleArr({0, 1, 0, 1});
    EXPECT_FALSE(tuner.toggleObj->activeSelf()) << "strings are chosen for the child: no switch";
    EXPECT_EQ(tuner.currentIndex, 3);
    EXPECT_TRUE(tuner.key(3)->isCheck());
    EXPECT_FALSE(tuner.key(0)->enabledForPractice());

    // G string 40 Hz sharp: 240 needle units, clamped to 425 / 2 - 36.
    tuner.setAutoMode(false, 3);
    // 432 less 392 is 40 Hz, at 6 needle units per hertz 240, which passes the end stop at 176.5.
    tuner.testChange(432);
    EXPECT_FLOAT_EQ(tuner.cursorObj->get<RectTransform>()->anchoredPosition().y, 176.5f);
    EXPECT_EQ(tuner.cursorText->text(), "+40");
    // About 39.5 Hz off, and the label cuts the fraction away instead of rounding, hence +39.
    tuner.testChange(431.5f);
    EXPECT_EQ(tuner.cursorText->text(), "+39") << "the label follows every reading, the needle only larger moves";

    // Without the rule the child may choose again, so the switch returns.
    tuner.removePracticeRule();
    EXPECT_TRUE(tuner.toggleObj->activeSelf());
    tuner.Hidden();
    EXPECT_FALSE(tuner.isShowing());
}

TEST_F(PracticeViews, ATunedTunerInThePanelBetweenPracticesEndsThePractice) {
    // A host that answers every call with nothing, and no network: the result's post fails at once.
    struct QuietHost : HostApp {
        Value call(std::string_view, std::string_view, const ValueList&) override { return Value(); }
    } host;
    // The host is a local object, so it has to be unset again before the test returns.
    setHostApp(&host);
    // Reachability is shared by the whole process; the old value is kept to be put back at the
    // end.
    const Reachability was = HttpClient::reachability();
    HttpClient::setReachability(Reachability::NotReachable);
    Node& lesson = world->scene().addRoot("Lesson");
    lesson.add<RectTransform>();
    TunerLand* tuner = TunerLand::Create(&lesson);
    BITBranchTimelineLayer* layer = BITBranchTimelineLayer::Create();
    ASSERT_TRUE(tuner && layer);
    Node& page = TemplateLibrary::global().instantiate("lesson/panels/transfer_panel.lua", &lesson);
    TransferPanel* panel = page.at("TransferPanel").get<TransferPanel>();
    ASSERT_NE(panel, nullptr);
    panel->node().setActive(true);
    world->frames(2);
    // The panel gets at the tuner through the layer, so the layer must hold it before the practice
    // is set up.
    layer->subBITObject = tuner;
    panel->setBranchObj(layer);
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 6;
    resource->type = ZIR::ResourceType_Tuner;
    panel->setupPractice(resource);
    ASSERT_TRUE(tuner->successCallback) << "the panel hears of the tuner's success";
    // Called directly in place of tuning every string, since the subject here is what the panel
    // does with the success.
    tuner->successCallback();
    EXPECT_EQ(panel->descText->text(), TransferPanel::kFailedText) << "the practice ended and its result was sent";
    // Two more frames run while the host is still in place, so that work left over from the post
    // finds it.
    world->frames(2);
    setHostApp(nullptr);
    HttpClient::setReachability(was);
}

TEST_F(PracticeViews, ATunerBranchStartsTheGuideItsLessonAsksFor) {
    // Whole structs are compared and flags not named are false, so a flag set by mistake fails as
    // surely as a missing one. Numbers without a meaning of their own, such as 0 and 9, fall back
    // to the plain in-class guide, while 3 asks for nothing.
    EXPECT_EQ(tunerBranchGuide(1), (TunerBranchGuide{.video = true}));
    EXPECT_EQ(tunerBranchGuide(2), (TunerBranchGuide{.tipsVoice = true, .inClass = true}));
    EXPECT_EQ(tunerBranchGuide(3), TunerBranchGuide{});
    EXPECT_EQ(tunerBranchGuide(4), (TunerBranchGuide{.tipsVoice = true}));
    EXPECT_EQ(tunerBranchGuide(0), (TunerBranchGuide{.inClass = true}));
    EXPECT_EQ(tunerBranchGuide(9), (TunerBranchGuide{.inClass = true}));
    EXPECT_EQ(tunerBranchGuide(10), (TunerBranchGuide{.inClass = true, .inClassVoices = true}));

    // The lesson's spoken tip, a short tone in the learner's folder.
    PcmData pcm{std::vector<float>(4410, 0.2f), 1, 44100};
    const std::string tip = folders().writable + "/tuner_tip.wav";
    // Asserted, because without the file the cases that expect a spoken tip could not pass.
    ASSERT_TRUE(writeFileAtomic(tip, encodeWav(pcm)));
    Node& lesson = world->scene().addRoot("Lesson");
    lesson.add<RectTransform>().setSizeDelta({1334, 750});
    TunerLand* tuner = TunerLand::Create(&lesson);
    BITBranchTimelineLayer* layer = BITBranchTimelineLayer::Create();
    ASSERT_TRUE(tuner && layer);
    world->frames(1);
    struct Case {
        int guideType;
        int mode;
        bool tipSaid;
    };
    // Mode and spoken tip are checked apart, as neither follows from the other: type 4 speaks the
    // tip and keeps the default mode, type 0 leads without sound and says nothing.
    for (const Case& c : {Case{2, TunerLand::GUIDE_NO_AUDIO, true}, Case{3, TunerLand::GUIDE_DEFLAUT, false},
                          Case{4, TunerLand::GUIDE_DEFLAUT, true}, Case{0, TunerLand::GUIDE_NO_AUDIO, false},
                          Case{11, TunerLand::GUIDE_IN_Class_AUDIO, false}}) {
        SCOPED_TRACE(c.guideType);
        auto resource = std::make_shared<ZIR::BITResource>();
        resource->id = 30 + c.guideType;
        resource->type = ZIR::ResourceType_Tuner;
        ZIR::TunerData data;
        data.guideType = c.guideType;
        data.voiceArr = {"", "", "", tip};
        resource->data = data;
        ZIR::BITEvent event;
        event.type = ZIR::BITEventType_BranchTimeline;
        event.resourceId = resource->id;
        ZIR::BITEvent_BranchTimeline branch;
        branch.ruleArr = {0}; // switched off: the guide leads from the last string
        event.obj = branch;
        // The trace keeps growing over the cases, so each looks only at entries added after this
        // count. Otherwise the tip spoken for type 2 would be found again for type 3.
        const std::size_t heard = Trace::entries("sound").size();
        layer->ShowSubObject(lesson, tuner, resource, event, {}, 0);
        world->frames(3);
        EXPECT_EQ(tuner->getGuideType(), c.mode);
        bool said = false;
        const auto sounds = Trace::entries("sound");
        // A sound may carry the file's name in either field, so both are searched, and one match
        // among the new entries is enough.
        for (std::size_t i = heard; i < sounds.size(); ++i) said |= sounds[i].text.find("tuner_tip") != std::string::npos ||
                                                                   sounds[i].name.find("tuner_tip") != std::string::npos;
        EXPECT_EQ(said, c.tipSaid);
        if (c.mode != TunerLand::GUIDE_DEFLAUT) {
            EXPECT_FALSE(tuner->toggleObj->activeSelf()) << "the guide leads from string to string: no switch";
            EXPECT_EQ(tuner->currentIndex, tuner->keyCount() - 1);
        }
        // Hidden after each case, so that the next showing starts from a layer that is not in use.
        layer->Hidden();
        world->frames(1);
    }

    // The course's teacher looks out of the help card once the lesson names a picture.
    const std::string photo = folders().writable + "/teacher.png";
    ASSERT_TRUE(Texture(4, 4, Color::rgb(0x9B7EDE)).savePng(photo));
    LessonData::Instance().courseData.teacherUserData.avatar_url = photo;
    Image* avatar = layer->avatarImage.get();
    ASSERT_NE(avatar, nullptr);
    // Taken before the layer is shown, so that the photo can be recognised later as a sprite other
    // than this one.
    const Sprite* drawn = avatar->sprite();

    // The video guide plays in the player beside the tuner.
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 41;
    resource->type = ZIR::ResourceType_Tuner;
    ZIR::TunerData data;
    data.guideType = 1;
    resource->data = data;
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    event.obj = ZIR::BITEvent_BranchTimeline{};
    layer->ShowSubObject(lesson, tuner, resource, event, {}, 0);
    ASSERT_TRUE(tuner->mediaPlayer);
    // Addresses are compared: the tuner must drive the very player that sits in the layer's video
    // display, not one of its own.
    EXPECT_EQ(tuner->mediaPlayer.get(), &layer->tunerVideoDisplayUI->get<MediaPlayer>()->player());
    EXPECT_EQ(tuner->getGuideType(), TunerLand::GUIDE_VEDIO);
    EXPECT_TRUE(layer->tunerVideoDisplayUI->activeSelf());
    // The picture is loaded over some frames, so the test waits for the sprite to change instead
    // of counting them.
    EXPECT_TRUE(world->until([&] { return avatar->sprite() && avatar->sprite() != drawn; })) << "the teacher's photo";
    int taps = 0;
    // The callback is set on the layer, while the tap is taken from the click listener of the
    // tuner's node; this checks the path between the two.
    layer->setGameObjectClick(bind(layer, [&taps] { ++taps; }));
    const Callback<void()>& tapped = ClickListener::Get(tuner->node()).onClickAction;
    ASSERT_TRUE(tapped) << "a tap on the tuner reaches the lesson";
    tapped();
    EXPECT_EQ(taps, 1);
    layer->Hidden();
    // Lesson data is a singleton that outlives the test, so the picture's path is taken out again
    // before the file is removed.
    LessonData::Instance().courseData.teacherUserData.avatar_url.clear();

    // The kalimba's tines take the width: its branch has the help button alone, no teacher's card.
    KalimbaTuner* kalimba = KalimbaTuner::Create(&lesson);
    ASSERT_NE(kalimba, nullptr);
    auto tines = std::make_shared<ZIR::BITResource>();
    tines->id = 42;
    tines->type = ZIR::ResourceType_KalimbaTuner;
    tines->data = ZIR::TunerData{};
    layer->ShowSubObject(lesson, kalimba, tines, event, {}, 0);
    EXPECT_FALSE(layer->leftNode->activeSelf());
    EXPECT_TRUE(layer->rightHelpBtnObj->activeSelf());
    EXPECT_FALSE(layer->rightNextBtnObj->activeSelf());
    layer->Hidden();
    // Skipped, the kalimba leaves nothing of its own over the next practice.
    auto next = std::make_shared<ZIR::BITResource>();
    next->id = 43;
    next->type = ZIR::ResourceType_Quiz;
    // With no object for the practice, nothing new sets the buttons, so the help button must have
    // been switched off by the layer itself.
    layer->ShowSubObject(lesson, nullptr, next, event, {}, 0);
    EXPECT_FALSE(layer->rightHelpBtnObj->activeSelf());
    layer->Hidden();
    std::filesystem::remove(tip);
    std::filesystem::remove(photo);
}

TEST_F(PracticeViews, ALessonsGuitarTuningRelabelsTheStringsAndTitlesTheTuner) {
    TunerLand* made = TunerLand::Create(&world->scene().addRoot("Lesson"));
    ASSERT_NE(made, nullptr);
    TunerLand& tuner = *made;
    world->frames(1);
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 9;
    resource->type = ZIR::ResourceType_Tuner;
    ZIR::TunerData data;
    data.type = 0;
    // The strings run from thin to thick, so the lowered one is the last: note 38, about 73.4 Hz.
    // The frequencies are left empty and follow from the note numbers.
    data.tunerInfo = {"Dropped D(D A D G B E)", {"E", "B", "G", "D", "A", "D"}, {64, 59, 55, 50, 45, 38}, {}};
    resource->data = data;
    Node& parent = world->scene().addRoot("Player");
    tuner.Show(parent, resource, ZIR::BITShowMode_Branch);
    world->frames(2);
    ASSERT_EQ(tuner.keyCount(), 6);
    // Labels are the key names in lower case, so the "D" of the lesson becomes "d".
    EXPECT_EQ(tuner.key(5)->getStringName(), "d");
    EXPECT_EQ(tuner.titleText->text(), "Dropped D(D A D G B E)");
    EXPECT_TRUE(tuner.isDoTunering) << "a branch listens";
    EXPECT_EQ(tuner.GetBITResource(), resource);
    // The low D at 73.4 Hz is in tune on the sixth string.
    tuner.testChange(73.5f);
    EXPECT_TRUE(tuner.key(5)->getIsSelected());
}

TEST_F(PracticeViews, KalimbaMarksTheTineItHearsWithEitherTable) {
    for (int keys : {17, 10}) {
        SCOPED_TRACE(keys);
        KalimbaTuner* made = shown<KalimbaTuner>("Scene");
        ASSERT_NE(made, nullptr);
        KalimbaTuner& tuner = *made;
        tuner.setInTunerScene(true);
        // Instrument 2 is the kalimba. The number of tines is passed beside its table, and the
        // tuner must build that many keys.
        tuner.setTunerRule(2, keys == 17 ? kalimbaRules17() : kalimbaRules10(), keys);
        ASSERT_EQ(tuner.keyCount(), keys);
        // 270 less 261.6, the target of the first tine, is a little over 8, and the label drops
        // the fraction.
        tuner.testChange(270);
        EXPECT_EQ(tuner.currentIndex, 0) << "between bands: measured against the first tine";
        EXPECT_EQ(tuner.cursorText->text(), "+8");
        // A5 (17 tines) is in tune within its 2 Hz; E5 is the last of ten.
        const int tine = keys == 17 ? 12 : 9;
        // 881.5 Hz is 1.5 above A5 at 880, just within its tolerance, and 659.5 is about 0.2 above
        // E5.
        tuner.testChange(keys == 17 ? 881.5f : 659.5f);
        EXPECT_EQ(tuner.currentIndex, tine);
        EXPECT_TRUE(tuner.key(tine)->getIsSelected());
        // A tuner that left an earlier tine marked, such as the first from the reading of 270,
        // would fail here.
        for (int k = 0; k < keys; ++k)
            if (k != tine) EXPECT_FALSE(tuner.key(k)->getIsSelected()) << k;
        // Destroyed at once, so the tuner for the ten tines does not share the scene with this
        // one.
        destroyNow(tuner.node());
        world->frames(1);
    }
}

TEST_F(PracticeViews, KalimbaTestHooksPlayEveryTineAndAWanderingReading) {
    KalimbaTuner* made = shown<KalimbaTuner>("Scene");
    ASSERT_NE(made, nullptr);
    KalimbaTuner& tuner = *made;
    tuner.setTunerRule(2, kalimbaRules17(), 17);
    // With the switch on, `testChange` starts a reading that climbs by itself instead of showing
    // one value. The labels fit 295, 296 and 297 Hz at 0.5, 1.0 and 1.5 s: 1.4, 2.4 and 3.4 above
    // the target.
    tuner.bTestShake = true;
    tuner.testChange(295);
    world->seconds(0.6f);
    EXPECT_EQ(tuner.cursorText->text(), "+1") << "295 Hz against D4 (293.6)";
    world->seconds(1.1f);
    EXPECT_EQ(tuner.cursorText->text(), "+3") << "a hertz more every half second";
    // Switched off and given two seconds to die down, so that the wandering reading does not
    // disturb the next hook.
    tuner.bTestShake = false;
    world->seconds(2);
    // A reading of -1 is no pitch but asks the hook to play the targets of the tines one after
    // another. The wait of 2.2 s ends just after the first.
    tuner.testChange(-1);
    world->seconds(2.2f);
    EXPECT_TRUE(tuner.key(0)->getIsSelected()) << "the first tine's own target, after 2.1 s";
}

} // namespace
} // namespace pellomar
