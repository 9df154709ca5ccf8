// The djembe practice on the sample "Two Tigers" struck on the djembe: the scenes' display table, a teacher's run, the
// first-stroke flag, grading a score that counted nothing, the count-down's starts and stops, a display switch both
// ways, the lesson's scroll events and what the layer may free.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "lesson/model/lesson_records.h"
#include "lesson/overlay/item_operate.h"
#include "notation/drum/dd_nodes.h"
#include "notation/drum/drum_djembe_layer.h"
#include "pellomar_dirs.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/systems.h"
#include "practice/drum/drum_djembe_practice.h"
#include "practice/drum/drum_djembe_scenes.h"
#include "support/layer_world.h"
#include "practice/score_practice_fixture.h"
#include "ui/input/click_listener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace pellomar {
namespace {

constexpr const char* kScore = PELLOMAR_SOURCE_DIR "/samples/scores/djembe-tigers/two_tigers_djembe.qvt";
// The lesson's folder name; the display switch test builds the score's path from it.
constexpr const char* kLesson = "djembe-test";
/// The song's strokes: eight bars after the parser's lead-in.
constexpr int kStrokes = 32;

// Numbers and toggle names outside the known ones fall back to the third display, which has
// neither the simple mode nor the advanced flag.
TEST(DjembeScenes, DisplaysBySpeedAndNumber) {
    struct Row {
        int showType;
        ModeType mode;
        bool advanced;
    };
    for (const Row& row : {Row{1, ModeType::Simpleness, false}, Row{2, ModeType::None, true},
                           Row{3, ModeType::None, false}, Row{7, ModeType::None, false}, Row{0, ModeType::None, false}}) {
        EXPECT_EQ(DjembeDisplay::of(row.showType).mode, row.mode) << row.showType;
        EXPECT_EQ(DjembeDisplay::of(row.showType).advanced, row.advanced) << row.showType;
    }
    EXPECT_EQ(DjembeDisplay::numberOf("ModeToggle1"), 1);
    EXPECT_EQ(DjembeDisplay::numberOf("ModeToggle2"), 2);
    EXPECT_EQ(DjembeDisplay::numberOf("ModeToggle3"), 3);
    EXPECT_EQ(DjembeDisplay::numberOf("Anything"), 3);
    // The slider value adds a twentieth each to a base of 0.5, so 10, the middle, is the normal
    // speed.
    EXPECT_FLOAT_EQ(djembeSpeedOf(0), 0.5f);
    EXPECT_FLOAT_EQ(djembeSpeedOf(10), 1.0f);
    EXPECT_FLOAT_EQ(djembeSpeedOf(20), 1.5f);
}

// Creates a fresh practice for each test on top of the shared score fixture. A test first shows
// the score, in the way it needs, and after that may use the layer.
class DjembePracticeTest : public testing::ScorePracticeTest {
protected:
    DjembePracticeTest() : ScorePracticeTest(kLesson, kScore, {1334, 750}) {}
    void SetUp() override {
        // The base comes first, because it sets up the world in which the practice is created.
        ScorePracticeTest::SetUp();
        practice = DrumDjembePractice::Create();
        ASSERT_NE(practice, nullptr);
    }

    static ZIR::BITResourcePtr resource(int id, int type = ZIR::ResourceType_DrumStave) {
        return testing::scoreResource<ZIR::StaveData>(id, type, "files/lessons/drum-branch/two_tigers_djembe.qvt");
    }
    // The sub type decides who plays: 2 gives the teacher's run and 3, the default, leaves the
    // strokes to the learner.
    static ZIR::BITEvent branch(std::vector<int> rule, int subType = 3) {
        return testing::branchEvent(std::move(rule), subType);
    }
    DrumDjembeLayer& layer() { return *practice->drumDjembeLayer; }
    void show(int subType = 3) {
        practice->ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}, subType), {}, 0, 1);
        // The layer is not asked whether it has loaded until two frames have passed.
        world->frames(2);
        ASSERT_TRUE(layer().loaded());
    }
    /// Plays the layer until the strip has run out, answering each stroke sent with `status`; gives the strokes'
    /// first-stroke flags in the order they were sent.
    std::vector<int> run(int status, int frames = 60 * 60) {
        std::vector<int> firsts;
        // Each call adds one more listener. That does no harm when a test runs twice, since they
        // all set the same flag.
        layer().onGameOver.add(detached([this](const GameScore&) { ended = true; }));
        layer().Play();
        for (int frame = 0; frame < frames && !ended; ++frame) {
            // A frame that moves the index on has passed the beat noted here. The last event is
            // counted only if it names that same beat, so a beat for which nothing was sent, such
            // as one in the lead-in, is not mistaken for a stroke.
            const int before = layer().nextBeatIndex;
            world->frames(1);
            if (layer().nextBeatIndex == before) continue;
            const AudioEvent& e = layer().lastAudioEvent();
            if (e.beatIndex != before) continue;
            firsts.push_back(e.sfft_isFirst);
            // A teacher's run judges itself. Otherwise the verdict arrives through the static
            // callback, as the listener's would, and names the beat it belongs to.
            if (!layer().isTeacherPlayMode) DrumDjembeLayer::audioCallBack(status, e.beatIndex, 1, 0, 0, 0);
        }
        // Leaves time for whatever the end of the run sets off before the test looks at it.
        world->frames(2);
        return firsts;
    }

    // Not owned here; once its node is destroyed it must not be used again.
    DrumDjembePractice* practice = nullptr;
    // Set by the end of a run and not cleared by the next one, so a second run in the same test
    // plays only if the first was stopped by its frame limit.
    bool ended = false;
};

// The whole score is played, so the run has to end by itself within the default 3600 frames, a
// minute at 60 a second.
TEST_F(DjembePracticeTest, ATeachersRunCountsEveryStrokeOnTimeAndHandsTheBranchOn) {
    show(2);
    int next = 0;
    practice->_playNextCallback = detached([&next] { ++next; });
    // The status has no effect here, because a teacher's run is sent no answers.
    run(0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(layer().gameScore().involveCount, kStrokes);
    // That makes 60 * 32 = 1920.
    EXPECT_FLOAT_EQ(layer().gameScore().curTotalScore, 60.f * kStrokes) << "every stroke the on-time value";
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(panelLog->shown().empty()) << "a teacher's run posts nothing and shows no card";
    EXPECT_FALSE(practice->scoreNode->activeSelf());
}

// Both runs are cut short by a frame limit, 7 and 5 seconds, so that the second one still finds
// the strip unfinished. The flag has to be 1 once, then 0, and 1 again after the reset.
TEST_F(DjembePracticeTest, OnlyTheFirstStrokeSinceALoadOrAResetIsMarkedFirst) {
    show();
    std::vector<int> firsts = run(1, 60 * 7);
    ASSERT_GE(firsts.size(), 3u);
    EXPECT_EQ(firsts[0], 1);
    EXPECT_EQ(firsts[1], 0);
    EXPECT_EQ(firsts[2], 0);
    layer().Reset();
    EXPECT_EQ(layer().nextBeatIndex, 1) << "beat 0 lies in the lead-in";
    firsts = run(1, 60 * 5);
    ASSERT_FALSE(firsts.empty());
    EXPECT_EQ(firsts[0], 1);
}

// The check is the fixture's own.
TEST_F(DjembePracticeTest, AScoreWithoutCountsGradesAsNothingJudged) {
    show();
    expectNothingJudgedAtTheEnd(*practice);
}

TEST_F(DjembePracticeTest, ASecondStartStopsTheCountDownAndARestartCountsOnlyOnce) {
    show();
    practice->BranchPlay();
    // A few frames in, the count-down is running but far from its end, so the next start hits it
    // midway.
    world->frames(3);
    ASSERT_TRUE(practice->IsCountingDown());
    practice->BranchPlay();
    EXPECT_FALSE(practice->IsCountingDown());
    // Longer than a whole count-down, so a start that was merely hidden and not cancelled would
    // show up as a running layer.
    world->seconds(5);
    EXPECT_EQ(layer().isRun, 0) << "the second start cancelled the first, and nothing plays";

    practice->BranchPlay();
    world->seconds(2);
    // A restart mid-count, as the scene's restart button makes it: flag cleared, then the restart.
    practice->isCountingDown = false;
    practice->Restart();
    // Five seconds after the first start and three after the restart: the old count-down would
    // have run out by now, while the new one has not.
    world->seconds(3);
    EXPECT_EQ(layer().isRun, 0) << "the first count-down no longer ends by playing";
    // Now 4.5 seconds after the restart, past the end of its count-down.
    world->seconds(1.5f);
    EXPECT_EQ(layer().isRun, 1) << "the restart's count-down plays";
}

// The same practice is loaded three times in a row, since the risk lies in what one display leaves
// behind for the next: hidden measures or a raised content node.
TEST_F(DjembePracticeTest, ADisplaySwitchSetsMeasuresAndHeightBothWays) {
    show();
    const std::string path = LessonUtil::lessonPath(kLesson) + "two_tigers_djembe.qvt";
    // Looks the node up afresh on each call, so the value is right even if loading has rebuilt the
    // layer's children.
    const auto contentY = [this] {
        return RectTransform::of(*layer().node().find("scrollViewNode/contentNode"))->anchoredPosition().y;
    };
    practice->initData(path, "", "", false, ModeType::Simpleness);
    EXPECT_FALSE(layer().measureContent()->activeSelf());
    // Advanced shows the measures and raises the content by 30; the plain display after it has to
    // take that raise back.
    practice->initData(path, "", "", true, ModeType::None);
    EXPECT_TRUE(layer().measureContent()->activeSelf()) << "the measures come back";
    EXPECT_EQ(contentY(), 30);
    practice->initData(path, "", "", false, ModeType::None);
    EXPECT_EQ(contentY(), 0) << "and the raise goes";
}

// At the start the judge line waits on the lead-in bar: the piece's signature stands clear left of it, and the bar
// numbers, from the piece's first bar on, are as tall as words a child reads.
TEST_F(DjembePracticeTest, TheSignatureStandsClearOfTheJudgeLineAndBarNumbersAreReadable) {
    show();
    Node* measures = layer().measureContent();
    ASSERT_NE(measures, nullptr);
    const Node* leadIn = measures->find("ccNode-0");
    const Node* signature = leadIn ? leadIn->find("ccNode") : nullptr;
    ASSERT_NE(signature, nullptr);
    // The line is taken as centred on its position, so half its width reaches to the left.
    const float judgeHalf = RectTransform::of(*layer().node().find("cursorNode"))->rect().width / 2;
    // Far below any real position; if it is still there after the loop, no digit was found and the
    // comparison below would pass without meaning.
    float right = -1e9f;
    for (const auto& digit : signature->children())
        if (const Image* image = digit->get<Image>(); image && image->sprite())
            right = std::max(right, digit->transform().localPosition().x +
                                        image->sprite()->rect().width * digit->transform().localScale().x);
    ASSERT_GT(right, -1e9f) << "the signature's digits";
    // The digits' edge is relative to the signature, so the signature's own position is added to
    // bring both into the lead-in bar's space, where the judge line stands at 0.
    EXPECT_LT(signature->transform().localPosition().x + right, -judgeHalf) << "clear left of the judge line";

    const DDSpriteSet& glyphs = DDSpriteSet::Instance();
    // Recognises number digits by comparing sprites by identity with the number glyphs, so other
    // images in the bar are left out. The height includes the node's scale, as it is the size on
    // screen that counts.
    const auto numberHeights = [&](const Node& bar) {
        std::vector<float> heights;
        for (const auto& child : bar.children())
            if (const Image* image = child->get<Image>())
                for (const auto& [digit, sprite] : glyphs.indexSpriteMap)
                    if (sprite && image->sprite() == sprite.get())
                        heights.push_back(sprite->rect().height * child->transform().localScale().y);
        return heights;
    };
    EXPECT_TRUE(numberHeights(*leadIn).empty()) << "the lead-in bar has no number";
    const Node* first = measures->find("ccNode-1");
    ASSERT_NE(first, nullptr);
    const std::vector<float> heights = numberHeights(*first);
    // Bar 1 has a one-digit number, hence one height.
    ASSERT_EQ(heights.size(), 1u) << "the first bar shows its number";
    EXPECT_GE(heights[0], 24.0f) << "the digit stands as tall as the smallest words";
}

// The two points' times add up: from 5000 they fall at 6000 and 7000. With the last argument false
// the strip jumps to the last point reached, so 6500 gives 0.25 and not a value on the way to 0.5.
// With true it goes on by itself as time passes.
TEST_F(DjembePracticeTest, ALessonsScrollEventMovesTheStrip) {
    practice->Show(*content, resource(32, ZIR::ResourceType_DrumStave), ZIR::BITShowMode_Master);
    world->frames(2);
    ASSERT_TRUE(layer().loaded());
    EXPECT_EQ(practice->showStyle(), DrumDjembePractice::NSShowStyle::MasterTimeLine);
    ZIR::BITEvent_Scroll scroll;
    scroll.children = {{1000, 0.25f, 0}, {1000, 0.5f, 0}};
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_Scroll;
    event.absoluteTime = 5000;
    event.obj = scroll;
    practice->Move(event, 6500, false);
    EXPECT_NEAR(layer().progress(), 0.25f, 0.01f);
    practice->Move(event, 5500, false);
    EXPECT_NEAR(layer().progress(), 0, 0.01f) << "before the first point the strip is at its start";
    practice->Move(event, 5500, true);
    // From 5500 this leads to 7500, beyond the last point.
    world->seconds(2);
    EXPECT_NEAR(layer().progress(), 0.5f, 0.01f) << "followed to its last point";
}

TEST_F(DjembePracticeTest, TheLessonsDelegatesHearTheOverlayAndTheRunsEnd) {
    practice->Show(*content, resource(33), ZIR::BITShowMode_Editor);
    world->frames(2);
    ASSERT_TRUE(layer().loaded());
    // Collects what the lesson's callbacks are told. They share its ownership, so it lives as long
    // as any of them is still registered, even past the end of the test body.
    struct Heard {
        std::vector<std::tuple<float, int, int>> plays; // speed, mode, count-down
        int pauses = 0, ends = 0, removes = 0;
        std::vector<std::pair<int, int>> recognised; // resource type, index
    };
    auto heard = std::make_shared<Heard>();
    practice->registerPlayCallback(detached([heard](ZIR::IBITResourceObject&, float speed, int mode, float, int count) {
        heard->plays.emplace_back(speed, mode, count);
    }));
    practice->registerPauseCallback(detached([heard](ZIR::IBITResourceObject&, float) { ++heard->pauses; }));
    practice->registerEndCallback(detached([heard](ZIR::IBITResourceObject&) { ++heard->ends; }));
    ItemOperate* overlay = ItemOperate::Create();
    ASSERT_NE(overlay, nullptr);
    practice->registerOpreateCallback(nullptr, overlay,
                                      detached([heard](ZIR::IBITResourceObject&) { ++heard->removes; }),
                                      detached([heard](ZIR::IBITResourceObject&, ZIR::ResourceType type, int index) {
                                          heard->recognised.emplace_back(type, index);
                                      }));
    // Registering the overlay also hangs it under the practice.
    EXPECT_EQ(overlay->node().parent(), &practice->node());
    world->frames(1);
    // Calls the button's action directly, without a pointer, so the overlay's place on screen does
    // not matter. A missing button fails the test but leaves only this lambda.
    const auto click = [](const Ref<Node>& button) {
        ASSERT_TRUE(button);
        ClickListener::Get(*button).onClickAction();
    };

    click(overlay->playObj);
    EXPECT_EQ(heard->plays, (std::vector<std::tuple<float, int, int>>{{1.f, 1, 0}})) << "at once, no count-down";
    EXPECT_EQ(layer().isRun, 1);
    // The same button toggles: while the layer runs, a click pauses it.
    click(overlay->playObj);
    EXPECT_EQ(heard->pauses, 1);
    EXPECT_NE(layer().isRun, 1);
    click(overlay->recognizeObj);
    // The overlay reports its own type and index here, and the type differs from the drum stave
    // that is being shown.
    EXPECT_EQ(heard->recognised, (std::vector<std::pair<int, int>>{{ZIR::ResourceType_Stave, 2}}));

    // The end is announced by hand, which spares playing the score through.
    practice->OnGameOverEvent(layer().gameScore());
    EXPECT_EQ(heard->ends, 1) << "the lesson hears the end of the run";
    // Removing comes last, because it also hides the practice.
    click(overlay->removeObj);
    EXPECT_EQ(heard->removes, 1);
    EXPECT_FALSE(practice->isShowing());
}

// The practice sits under a canvas of its own here, as the taps go through real pointer input and
// have to land on the beat's place on screen.
TEST_F(DjembePracticeTest, InTheEditorATapOnABeatSelectsItAndASecondTapClearsIt) {
    Node& editor = world->scene().addRoot("Editor");
    editor.add<Canvas>();
    practice->Show(editor, resource(34), ZIR::BITShowMode_Editor);
    world->frames(3);
    ASSERT_TRUE(layer().loaded());
    std::vector<std::pair<int, int>> told; // index, beat
    practice->registerSetIndexCallback(detached(
        [&told](ZIR::IBITResourceObject&, int index, int beat) { told.emplace_back(index, beat); }));
    const std::string layerPath = "DrumDjembeLayer/scrollViewNode";
    Node* strip = practice->node().find(layerPath);
    Node* beat = practice->node().find(layerPath + "/contentNode/beatContentNode/ccNode-3");
    ASSERT_TRUE(strip && beat);
    // On the beat, level with the middle of the strip.
    const glm::vec2 at{screenPointOf(*beat).x, screenPointOf(*strip).y};
    // The frames after the tap let the input be handled before the result is read.
    const auto tap = [&] {
        PointerInjector::tap(at);
        world->frames(3);
    };

    tap();
    ASSERT_EQ(told.size(), 1u);
    // The pair holds the index told to the lesson and the beat; clearing sends -1 for both.
    EXPECT_EQ(told[0], std::make_pair(0, 3)) << "the beat tapped";
    EXPECT_EQ(layer().selectedBeatIndex, 3);
    tap();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], std::make_pair(-1, -1)) << "the same beat again clears the selection";

    // The same resource on the same canvas, so that the show mode is what makes the difference.
    practice->Show(editor, resource(34), ZIR::BITShowMode_Master);
    world->frames(2);
    tap();
    EXPECT_EQ(told.size(), 2u) << "on the master line a tap selects nothing";
}

// The engine has to exist before the practice is shown, as it would in a lesson that is already
// listening. Destroying the practice must then leave it in place.
TEST_F(DjembePracticeTest, ALessonsLayerLeavesTheLessonsEngineAlone) {
    AudioProcess::create(32000, 19, 0);
    ASSERT_TRUE(AudioProcess::AudioPtr());
    show();
    ::pellomar::destroy(practice->node());
    // Gives the destruction time to take effect, so that an engine released along with the layer
    // would be noticed.
    world->frames(2);
    EXPECT_TRUE(AudioProcess::AudioPtr()) << "inside a lesson the engine is the lesson's";
}

} // namespace
} // namespace pellomar
