/*
 * Checks the time, pooling and scoring rules a practice strip runs on, mostly with hand-made
 * numbers instead of a loaded score. The clock tests turn a strip displacement into a beat, a time
 * or a slider value, with cases for beats and strips of no length. The pool tests share one small
 * Lua-built prefab and follow nodes from creation through storing, reuse and restart. The scorer
 * tests feed judge statuses through the process-wide GameScoreClass, so their fixture clears that
 * state after each test and a test can tell what its own set-up put there.
 */
#include "engines/score/game_score.h"
#include "notation/judge/status_scorer.h"
#include "notation/strip/kind_pools.h"
#include "notation/strip/strip_clock.h"
#include "notation/tablature/tab_accompaniment.h"
#include "platform/script/template.h"
#include "platform/ui/register_ui.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

// Three beats of 100 units: a second, half a second, and one that takes no time.
StripClock threeBeats() {
    // Each beat is its offset, width, start time and duration; the strip is 300 wide and lasts 1.5
    // s. The overall speed is therefore 300 / 1.5 = 200, while the beats' own speeds are 100 / 1,
    // 100 / 0.5 and, for the beat of no duration, 0.
    return StripClock({{0, 100, 0, 1}, {100, 100, 1, 0.5f}, {200, 100, 1.5f, 0}}, 300, 1.5f);
}

TEST(RecordingClockTest, ALessonsCutPlaysItsHeadThenJumpsToItsPlaceInTheWholeScore) {
    // A lead-in of 2 s; the cut's own head lasts 3 s and the cut starts 40 s into the whole score.
    const RecordingClock cut{2, 3, 40};
    // Inside the head the MIDI time is the score time. From 3 s on it is the score time - 3 + 40,
    // so 5 gives 42. The recording has no such jump: it is the score time + 40 - 3 - 2 throughout,
    // so 0 gives 35 and 5 gives 40. The head ends exactly at 3, which already counts as outside
    // it.
    const struct {
        float scoreTime;
        bool inHead;
        float midi, recording;
    } cases[] = {{0, true, 0, 35}, {2.9f, true, 2.9f, 37.9f}, {3, false, 40, 38}, {5, false, 42, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(cut.inSlicedHead(c.scoreTime), c.inHead) << c.scoreTime;
        EXPECT_FLOAT_EQ(cut.midiTime(c.scoreTime), c.midi) << c.scoreTime;
        EXPECT_FLOAT_EQ(cut.recordingTime(c.scoreTime), c.recording) << c.scoreTime;
    }
    EXPECT_NEAR(cut.midiJumpTime(), 39.99f, 1e-4f) << "just before the cut's place, so its first notes sound";
    // A whole score has no head of its own: its MIDI runs on the score's time throughout.
    const RecordingClock whole{2, 0, 0};
    EXPECT_FALSE(whole.inSlicedHead(0));
    EXPECT_FLOAT_EQ(whole.midiTime(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(whole.recordingTime(3), 1);
}

TEST(StripClockTest, TimeUnderTheCursorFollowsEachBeatsOwnSpeed) {
    const StripClock clock = threeBeats();
    EXPECT_FLOAT_EQ(clock.speed(), 200);
    EXPECT_EQ(clock.beatSpeeds(), (std::vector<float>{100, 200, 0}));
    struct Case {
        float displacement;
        int next;
        float time;
    };
    // Time is counted back from the next beat at that beat's speed: at 50 with beat 1 next, 100 -
    // 50 = 50 units at 200 a second give 1 - 0.25 = 0.75.
    for (const Case& c : {Case{50, 1, 0.75f}, Case{100, 1, 1.0f}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(clock.timeAt(c.displacement, c.next, -1), c.time) << c.displacement;
    // The third argument is the time to keep when none can be worked out: beat 2 has speed 0, and
    // index 3 names no beat.
    EXPECT_FLOAT_EQ(clock.timeAt(250, 2, 1.4f), 1.4f) << "a beat of no time never divides";
    EXPECT_FLOAT_EQ(clock.timeAt(400, 3, 1.5f), 1.5f) << "past the last beat the time stays";
    EXPECT_FLOAT_EQ(StripClock({}, 0, 0).speed(), 0) << "a score without time does not move";
}

TEST(StripClockTest, BeatsAreReachedAtTheCursorAndTheEndIsPassedOrMet) {
    const StripClock clock = threeBeats();
    EXPECT_TRUE(clock.reached(0, 0));
    EXPECT_FALSE(clock.reached(99.9f, 1));
    // The third argument is added to the displacement, so 90 + 10 just meets beat 1 at 100.
    EXPECT_TRUE(clock.reached(90, 1, 10)) << "a judge point right of the cursor meets beats earlier";
    EXPECT_FALSE(clock.reached(1000, 3)) << "nothing past the last beat";
    EXPECT_EQ(clock.beatAt(-5), 0);
    EXPECT_EQ(clock.beatAt(150), 1);
    // A boundary belongs to the beat that starts there, and a point left of the strip counts as
    // beat 0.
    EXPECT_EQ(clock.beatAt(200), 2);
    EXPECT_FALSE(clock.atEnd(300, false)) << "exactly at the end is not past it";
    EXPECT_TRUE(clock.atEnd(300, true));
    EXPECT_TRUE(clock.atEnd(300.5f, false));
}

TEST(StripClockTest, TheSliderMapsBothWays) {
    const SliderMapping fish = SliderMapping::over(300);
    EXPECT_FLOAT_EQ(fish.value(150), 0.5f);
    EXPECT_FLOAT_EQ(fish.displacement(0.5f), 150);
    // The two lengths differ on purpose: a displacement is divided by the first (746) and a slider
    // value is multiplied by the second (800). With such a pair the two mappings are not inverses,
    // as they are for a mapping made with over().
    const SliderMapping drum{300 + 446, 300 + 500};
    EXPECT_FLOAT_EQ(drum.value(746), 1);
    EXPECT_FLOAT_EQ(drum.displacement(1), 800);
    EXPECT_FLOAT_EQ(SliderMapping::over(0).value(10), 0) << "an empty strip never divides";
}

class KindPoolsTest : public ::testing::Test {
protected:
    KindPoolsTest() {
        testing::registerLayers<testing::Layer::Platform>();
        declareUiElements(library);
        prefab = library.build("measure.lua", R"(return panel "MeasureItem" { panel "Image" {} })");
    }
    testing::TestWorld world;
    TemplateLibrary library;
    // Declared before the pools, which are given a bare pointer to it, so that it is destroyed
    // after them.
    std::unique_ptr<Template> prefab;
    KindPools pools;
};

TEST_F(KindPoolsTest, AKindMakesNodesUntilSomeAreStoredThenHandsTheOldestOut) {
    pools.setTemplate("measure", prefab.get());
    EXPECT_FALSE(pools.hasList("measure"));
    Node* a = pools.GetGameObject("measure", &KindPools::CreateGameObject);
    Node* b = pools.GetGameObject("measure", &KindPools::CreateGameObject);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(pools.hasList("measure")) << "the first request gives the kind its list";
    pools.StoreObj("measure", *a);
    pools.StoreObj("measure", *b);
    EXPECT_FALSE(a->activeSelf()) << "a stored node waits hidden";
    int handed = 0;
    // Both nodes are waiting by now, so nothing new is made; the callback runs once, for the node
    // handed out, and gameObj then refers to that node.
    Node* again = pools.GetGameObject("measure", &KindPools::CreateGameObject, [&](Node&) { ++handed; });
    EXPECT_EQ(again, a) << "first in, first out";
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(pools.gameObj.get(), a);
    pools.clear();
    EXPECT_FALSE(pools.hasList("measure")) << "a restart forgets every list";
}

TEST_F(KindPoolsTest, UnknownKindsGiveNothingAndStoringWithoutAListLeavesTheNode) {
    // No template was set for this kind, so there is nothing to copy.
    EXPECT_EQ(pools.GetGameObject("chore", &KindPools::CreateGameObject), nullptr);
    Node& loose = world.scene().addRoot("loose");
    pools.StoreObj("fretOne", loose);
    EXPECT_TRUE(loose.activeSelf()) << "a kind never asked for keeps its node shown";
    EXPECT_EQ(pools.waiting("fretOne"), 0u);
}

TEST_F(KindPoolsTest, AQueueReusesItsNodesAndDestroysThemOnRestart) {
    NodeQueue queue;
    Node* first = queue.take(prefab.get());
    Node* second = queue.take(prefab.get());
    ASSERT_TRUE(first && second);
    queue.recycle(*first);
    queue.recycle(*second);
    EXPECT_EQ(queue.take(prefab.get()), first);
    // The second node is still waiting in the queue. The weak reference shows its destruction,
    // which is looked for only after a frame has run.
    Ref<Node> waiting(second);
    queue.destroyAll();
    world.frames(1);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.take(nullptr), nullptr) << "no template, nothing made";
}

class StatusScorerTest : public ::testing::Test {
protected:
    // Both are static and would outlive the test: the next one must not begin with this one's
    // score or with a callback set during it.
    void TearDown() override {
        GameScoreClass::free();
        GameScoreClass::OnGameScoreUpdate = nullptr;
    }
};

TEST_F(StatusScorerTest, StatusesFeedTheirValues) {
    struct Case {
        int status;
        float value;
    };
    for (const Case& c : {Case{1, 40}, Case{4, 50}, Case{5, 60}, Case{2, 60}, Case{3, 60}, Case{0, 0}, Case{7, 0}})
        EXPECT_FLOAT_EQ(StatusScorer::valueFor(c.status), c.value) << c.status;
    StatusScorer scorer{StatusScorer::fishLevels()};
    GameScore last;
    scorer.setUp([&](const GameScore& s) { last = s; });
    // Four statuses are judged but only three land in a count: 0 is worth 0, which matches none of
    // the values 40, 50 and 60.
    for (int status : {1, 4, 5, 0}) scorer.feed(status);
    EXPECT_EQ(last.involveCount, 4);
    EXPECT_EQ(last.statusExclusiveCountArr.vector(), (std::vector<int>{1, 1, 1}));
}

TEST_F(StatusScorerTest, EveryHandOverResetsButAddsTheRowsOnce) {
    // Another practice's scorer counts other values: the first set-up makes one of its own.
    GameScoreClass::init(Array<float>(std::vector<float>{20, 40, 60}));
    StatusScorer scorer{StatusScorer::fishLevels()};
    GameScore last;
    for (int handOver = 0; handOver < 3; ++handOver) {
        scorer.setUp([&](const GameScore& s) { last = s; });
        scorer.feed(5);
    }
    EXPECT_EQ(last.involveCount, 1) << "each hand-over starts from zero";
    EXPECT_EQ(last.statusRuleArr.vector(), (std::vector<float>{40, 50, 60}));
    EXPECT_EQ(last.continueRuleArr.vector(), (std::vector<float>{5, 10})) << "the two rows, not six";
    // Copied before grading, so that the comparison shows whether grade() touched the shared rows.
    const LevelRules before = GameScoreClass::LevelRuleArr;
    scorer.grade(last);
    EXPECT_EQ(GameScoreClass::LevelRuleArr, before) << "the process-wide rows stay the others'";
}

TEST_F(StatusScorerTest, GradesByItsOwnRows) {
    StatusScorer scorer{StatusScorer::fishLevels()};
    struct Case {
        std::vector<int> counts; // early, late, perfect
        int judged;
        const char* level;
    };
    // The share of notes hit and their quality both matter: {4, 4, 2} hits all ten but earns only
    // A, since just two are perfect. Seven hits of ten give B+ and six give B. Ten judged with no
    // hit is C, while nothing judged at all is F.
    const std::vector<Case> cases = {
        {{0, 0, 10}, 10, "A+"}, {{4, 4, 2}, 10, "A"},  {{0, 1, 6}, 10, "B+"},
        {{3, 2, 1}, 10, "B"},   {{0, 0, 0}, 10, "C"},  {{}, 0, "F"},
    };
    for (const Case& c : cases) {
        GameScore score;
        if (!c.counts.empty()) score.statusExclusiveCountArr = Array<int>(c.counts);
        score.involveCount = c.judged;
        // A value no grade would give, so that a total passed through unchecked would show.
        score.curTotalScore = 999;
        const GradedTake take = scorer.grade(score);
        EXPECT_EQ(take.levelText, c.level) << c.judged;
        // With nothing judged the rate would be 0 / 0, so the last case is the one that matters
        // here.
        EXPECT_FALSE(std::isnan(take.right));
    }
    GameScore none; // a run without status counts judged nothing
    none.curTotalScore = 999;
    const GradedTake nothing = scorer.grade(none);
    EXPECT_EQ(nothing.levelText, "F");
    EXPECT_EQ(nothing.score, 0) << "no made-up score";
    EXPECT_EQ(nothing.errorRate, 0);
}

} // namespace
} // namespace pellomar
