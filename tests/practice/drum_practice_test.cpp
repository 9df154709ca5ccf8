// The drum practice on the sample "Two Tigers" beaten on the drum: the panel's rules, its pools, a run to its end
// with the record it hands over, the score post's grading when the scorer counted nothing, what a pause keeps, and
// what the panel may and may not free.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "lesson/model/lesson_records.h"
#include "notation/drum/drum_game_manager.h"
#include "notation/drum/drum_pools.h"
#include "notation/drum/drum_rules.h"
#include "pellomar_dirs.h"
#include "platform/net/http.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/systems.h"
#include "practice/drum/drum_game_practice.h"
#include "support/layer_world.h"
#include "practice/score_practice_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace pellomar {
namespace {

using namespace drum;

constexpr const char* kScore = PELLOMAR_SOURCE_DIR "/samples/scores/drum-tigers/two_tigers_drum.qvt";
constexpr const char* kLesson = "drum-test";
/// The song's drum hits: ten bars of two beats after the bar of lead-in.
constexpr int kHits = 20;

// Six pitches carry a footprint, and each footprint is shared by two of them, told apart by the
// variant: Elephant is variant 1 for pitch 35 and variant 0 for 41.
TEST(DrumRules, EachDrumHasItsFootprintAndMark) {
    struct Row {
        int pitch;
        Foot foot;
        int footVariant, aboutVariant;
    };
    for (const Row& row : {Row{35, Foot::Elephant, 1, 1}, Row{38, Foot::Zebra, 1, 1}, Row{41, Foot::Elephant, 0, 0},
                           Row{43, Foot::Star, 1, 1}, Row{45, Foot::Star, 0, 0}, Row{47, Foot::Zebra, 0, 0}}) {
        // The result may be empty, so the fatal check has to come before the arrow accesses below.
        // It also leaves the whole test, so rows after a missing pitch go unchecked.
        const auto head = drumHead(row.pitch);
        ASSERT_TRUE(head) << row.pitch;
        EXPECT_EQ(head->foot, row.foot) << row.pitch;
        EXPECT_EQ(head->footVariant, row.footVariant) << row.pitch;
        EXPECT_EQ(head->aboutVariant, row.aboutVariant) << row.pitch;
    }
    // A pitch that is not listed gives an empty result instead of a default drum, even when it
    // lies right next to a listed one, as 36 does to 35.
    for (int other : {36, 42, 0, 127}) EXPECT_FALSE(drumHead(other)) << other;
}

TEST(DrumRules, NoteValuesFeedbackAndGeometry) {
    // The index is the exponent of two in the note value, so 8 gives 3. The range stops at 16: 32
    // is a power of two as well, yet it has no index, just like 3.
    const std::vector<std::pair<int, std::optional<int>>> values = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4},
                                                                    {3, std::nullopt}, {32, std::nullopt}};
    for (const auto& [duration, index] : values) EXPECT_EQ(noteValueIndex(duration), index) << duration;
    EXPECT_TRUE(hidesAbout(1));
    EXPECT_FALSE(hidesAbout(4));

    // Neighbouring statuses share a picture, 1 with 2 and 3 with 4, while 0 and 5 have one each. A
    // status outside 0 to 5 gives no picture.
    const std::vector<std::pair<int, std::optional<int>>> pictures = {{0, 3}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 0},
                                                                      {6, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [status, picture] : pictures) EXPECT_EQ(feedbackPicture(status), picture) << status;

    // A panel 704 units high.
    EXPECT_NEAR(drumBackSize(704).x, 234, 0.5);
    EXPECT_NEAR(drumBackSize(704).y, 336, 0.5);
    EXPECT_NEAR(glowSize(704).x, 446, 0.5);
    EXPECT_EQ(staffLineY(0), 70);
    EXPECT_EQ(staffLineY(1), 0);
    EXPECT_EQ(staffLineY(2), -70);
    // With false the rise is a flat 100. With true and a count of 3 it becomes (140 + 40) * 0.5 +
    // 100 = 190.
    EXPECT_EQ(feedbackRise(false, 3), 100);
    EXPECT_EQ(feedbackRise(true, 3), (70 * 2 + 40) * 0.5f + 100);
    // The run is over once the last beat's end has passed the judge line by the cursor's offset.
    EXPECT_FALSE(runIsOver(1000 + 120 + kCursorOffset, 1000, 120));
    // The comparison is strict: exactly on the limit the run still goes on, and one unit later it
    // is over.
    EXPECT_TRUE(runIsOver(1000 + 120 + kCursorOffset + 1, 1000, 120));
}

// Tests call show() first, then run() to play and answer beats, or call the practice's own
// handlers directly when the playing itself doesn't matter.
class DrumPracticeTest : public testing::ScorePracticeTest {
protected:
    // The landscape size matters to the layout test, whose expected sizes are worked out from a
    // height of 704.
    DrumPracticeTest() : ScorePracticeTest(kLesson, kScore, {1334, 704}) {}
    void SetUp() override {
        ScorePracticeTest::SetUp();
        practice = DrumGamePractice::Create();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(practice, nullptr);
    }

    static ZIR::BITResourcePtr resource(int id) {
        return testing::scoreResource<ZIR::VideoStaveData>(id, ZIR::ResourceType_DrumGamePractice,
                                                           "files/lessons/drum-branch/two_tigers_drum.qvt");
    }
    static ZIR::BITEvent branch(std::vector<int> rule, int subType = 3) {
        return testing::branchEvent(std::move(rule), subType);
    }
    // Dereferences the practice's panel pointer, so tests reach for it only after
    // ShowAsBranchTimeline has run.
    DrumGameManager& panel() { return *practice->_drumGamePanel; }
    /// Shows the practice as a student's branch and lets it lay itself out.
    void show(std::vector<int> rule = {1, 2, 3}) {
        practice->ShowAsBranchTimeline(*content, resource(30), branch(std::move(rule)), 0, 0);
        world->frames(2);
        // A fatal failure here leaves only show(); the calling test carries on with its next
        // statement.
        ASSERT_TRUE(panel().loaded());
    }
    /// Plays until the run ends (or `frames` pass), answering each beat sent with `status(hit)`.
    void run(const std::function<int(int hit)>& status, int frames = 60 * 40) {
        panel().Play();
        int hit = 0;
        // The frame limit, 2400 by default, keeps the loop finite when the run doesn't end. Only a
        // test whose handler sets `ended` can stop it earlier; the others play for exactly the
        // frames they ask for.
        for (int frame = 0; frame < frames && !ended; ++frame) {
            // The index is read before the frame so that every beat passed during it can be
            // answered. If it moves from 4 to 6, beats 4 and 5 both get a status. If it doesn't
            // grow, nothing is sent.
            const int before = panel().collisionIndex;
            world->frames(1);
            for (int beat = before; beat < panel().collisionIndex; ++beat) {
                const BeatRender& b = panel().track()->beatRenderArr[static_cast<std::size_t>(beat)];
                // Beats without notes are skipped before `hit` advances, so the number given to
                // `status` counts drum strokes and not positions in the track.
                if (b.isEmpty == 1 || b.noteRenderArr.empty()) continue;
                // The answer goes through the static callback and names the beat by its own
                // beatRenderIndex, not by the loop's position.
                DrumGameManager::audioCallBack(status(hit++), b.beatRenderIndex, 1, 0, 0, 0);
            }
        }
    }

    DrumGamePractice* practice = nullptr;
    // Set by a test's own game-over handler; it stays false in tests that add none.
    bool ended = false;
};

TEST_F(DrumPracticeTest, ARunHandsOverItsRecordBeforeTheRestartZeroesIt) {
    show();
    GameScore handed;
    // The handler copies the score because the panel's own one is back at zero by the time run()
    // returns. `handed` is captured by reference and must outlive the run.
    panel().onZqGameOverEvent.add(detached([this, &handed](const GameScore& s) {
        handed = s;
        ended = true;
    }));
    run([](int) { return 5; });
    ASSERT_TRUE(ended);
    EXPECT_EQ(handed.involveCount, kHits);
    // Guards the read of slot 2 below, which is where strokes answered with status 5 are counted.
    ASSERT_GE(handed.statusExclusiveCountArr.count(), 3);
    EXPECT_EQ(handed.statusExclusiveCountArr[2], kHits) << "every stroke on time";
    EXPECT_GT(handed.curTotalScore, 0);
    EXPECT_EQ(panel().gameScore().curTotalScore, 0) << "the panel starts over after the run";
    EXPECT_EQ(ResultData::Instance().levelStr, "A+");
    // The result holds a whole number, so the expected total is truncated by the cast, not
    // rounded.
    EXPECT_EQ(ResultData::Instance().scoreInt, static_cast<int>(handed.curTotalScore));
}

TEST_F(DrumPracticeTest, AHitBeatLeavesTheScoreAMissedOneStaysGrey) {
    show();
    // The first hit right, the second missed.
    run([](int hit) { return hit == 0 ? 5 : 0; }, 60 * 8);
    // Extra frames after the run give the hit beat time to leave before the nodes are looked at.
    world->frames(40);
    Node* beats = panel().node().find("DrumBeatParent");
    ASSERT_NE(beats, nullptr);
    int first = -1, second = -1;
    // Finds the first two beats that carry notes. Their track positions are needed because the
    // node names are built from them, and beats without notes also take up positions.
    for (int i = 0; i < panel().track()->beatRenderLength; ++i) {
        if (panel().track()->beatRenderArr[static_cast<std::size_t>(i)].noteRenderArr.empty()) continue;
        if (first < 0) first = i;
        else if (second < 0) second = i;
    }
    Node* hit = beats->find("DrumBeatItem" + std::to_string(first));
    // Either outcome counts as having left: the node is gone, or it is still there but switched
    // off.
    EXPECT_TRUE(!hit || !hit->activeSelf()) << "a hit beat has left";
    Node* missed = beats->find("DrumBeatItem" + std::to_string(second) + "/DrumNoteItem0");
    ASSERT_NE(missed, nullptr);
    // Checks the parents too, since a note that is active itself is still invisible under an
    // inactive beat.
    EXPECT_TRUE(missed->activeInHierarchy());
    // The grey is about 150 / 255 = 0.588; a note left white would read 1.
    EXPECT_NEAR(missed->get<Image>()->color().r, 0.588f, 0.01f);
}

TEST_F(DrumPracticeTest, ThePanelFollowsItsScreenWhenItTurnsFromUprightToLandscape) {
    // A phone held upright lays the practice out tall first, then turns it.
    RectTransform::of(*content)->setSizeDelta({704, 1334});
    // The first layout must happen while the content is still 1334 high; otherwise the later
    // resize would change nothing and the test would prove nothing.
    show();
    RectTransform::of(*content)->setSizeDelta({1334, 704});
    world->frames(2);
    const auto rect = [this](const char* name) { return RectTransform::of(*panel().node().find(name)); };
    const glm::vec2 drum = rect("CursorParent/DrumBG")->sizeDelta();
    // The size follows from the panel's height, so a panel that laid itself out only once would
    // keep the measures for 1334.
    EXPECT_NEAR(drum.x, drumBackSize(704).x, 0.5f);
    EXPECT_NEAR(drum.y, drumBackSize(704).y, 0.5f);
    EXPECT_NEAR(rect("CursorParent/EffectIma")->sizeDelta().x, glowSize(704).x, 0.5f);
    EXPECT_NEAR(rect("CursorParent")->sizeDelta().y, 704, 0.5f);
    // The beats and the words run along the middle of the landscape band, not half way up the tall one.
    for (const char* strip : {"DrumBeatParent", "LyricsParent"}) {
        // Half of 704 is 352; the middle of the upright layout would have been 667.
        EXPECT_NEAR(rect(strip)->anchoredPosition().y, 352, 0.5f) << strip;
        EXPECT_NEAR(rect(strip)->sizeDelta().y, 704, 0.5f) << strip;
    }
}

TEST_F(DrumPracticeTest, APauseResumesWhereTheScoreStoppedAndTheWordsScrollWithIt) {
    show();
    run([](int) { return 5; }, 60 * 6);
    // PauseOrStart is a toggle, so the run must still be going for the next call to pause it.
    ASSERT_TRUE(panel().isRun);
    panel().PauseOrStart();
    const float at = panel().displacement;
    // A few frames must pass, because a displacement that creeps on or jumps back would only show
    // after an update.
    world->frames(3);
    EXPECT_NEAR(panel().displacement, at, 0.01f) << "the slider gives back the place it was given";
    const auto x = [this](const char* name) { return RectTransform::of(*panel().node().find(name))->anchoredPosition().x; };
    // Beats, words and the third strip must share one x exactly, or the words would drift away
    // from the notes they belong to.
    EXPECT_EQ(x("LyricsParent"), x("DrumBeatParent"));
    EXPECT_EQ(x("ChoreParent"), x("DrumBeatParent"));
}

TEST_F(DrumPracticeTest, AScoreWithoutCountsGradesAsNothingJudged) {
    show();
    expectNothingJudgedAtTheEnd(*practice);
}

TEST_F(DrumPracticeTest, APracticeListRunWithoutItsFieldsHookStillEndsOnTheCard) {
    // Differs from show() in its empty rule and in the 1 passed as the fourth argument.
    practice->ShowAsBranchTimeline(*content, resource(30), branch({}), 1, 0);
    world->frames(2);
    GameScore score;
    practice->OnGameOverEvent(score);
    // The card doesn't have to be there at once; the wait leaves room for a delayed opening.
    world->seconds(2.5f);
    // Comparing the whole list also fails if a second panel opens or the same one opens twice.
    EXPECT_EQ(panelLog->shown(), std::vector<std::string>{"NewResultRankPanel"})
        << "nothing posted, the card opens anyway";
}

TEST_F(DrumPracticeTest, TheCloseHandlerIsRegisteredOnceHoweverManyRunsEnd) {
    show();
    int closes = 0;
    practice->onBranchPlayStatesChange = detached([&closes](bool) { ++closes; });
    GameScore score;
    // Three ends in a row would leave three handlers if each one added its own, and the single
    // close below would then count 3 instead of 1.
    for (int i = 0; i < 3; ++i) practice->OnGameOverEvent(score);
    ASSERT_TRUE(ResultData::Instance().onClosePanelCallback);
    ResultData::Instance().onClosePanelCallback();
    EXPECT_EQ(closes, 1);
}

TEST_F(DrumPracticeTest, ALessonPanelLeavesTheLessonsEngineAlone) {
    // The engine exists before the practice is shown, so it stands for one that the lesson had
    // already started.
    AudioProcess::create(32000, 19, 0);
    ASSERT_TRUE(AudioProcess::AudioPtr());
    show();
    ::pellomar::destroy(practice->node());
    // Lets the frames after the destruction run, so that any clean-up done then has happened
    // before the check.
    world->frames(2);
    EXPECT_TRUE(AudioProcess::AudioPtr()) << "inside a lesson the engine is the lesson's";
}

TEST_F(DrumPracticeTest, TheOperationsALessonMayNotAskForSayItAndChangeNothing) {
    show();
    const ZIR::BITEvent event;
    EXPECT_THROW(practice->Move(event, 0, true), ScriptError);
    EXPECT_THROW(practice->PlaybackData(event, 0, true), ScriptError);
    EXPECT_THROW(practice->DoEvent(event, 0), ScriptError);
    EXPECT_THROW(practice->registerRemoveCallback(nullptr, {}), ScriptError);
    // Unlike the calls above, this one doesn't throw: it answers null even though show() handed
    // over a resource.
    EXPECT_EQ(practice->GetBITResource(), nullptr);
}

} // namespace
} // namespace pellomar
