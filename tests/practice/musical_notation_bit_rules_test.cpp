/*
 * Runs the decisions behind the notation practice resource as plain functions, without a scene:
 * where and how a play event starts, what the play and recognise buttons do, how high the layers
 * stand, how a take ends and where its score goes. Most tests walk a table of cases and print the
 * case's text on failure. In the play event test the result of playEventStart is handed on to
 * playEventAction, so the two are checked as one chain.
 */
#include "lesson/model/lesson_records.h"
#include "practice/notation/musical_notation_bit_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(MusicalNotationBITPlay, APlayEventStartsWhereTheLessonClockSays) {
    struct Case {
        const char* what;
        int curTime;
        bool isPlay;
        int inLiveMode;
        float position;
        // Empty means the count-in is already over, which differs from 0: at 23000 the value is 0
        // and the action is still CountIn, while at 30000 it is empty and the score plays.
        std::optional<int> countIn;
        PlayEventAction action;
    };
    // The event stands at 20 s on the lesson's clock, starts at 0.2 with 3 s of count-in, over a 100 s score.
    const std::vector<Case> cases = {
        {"10 s late, only placed: moved on by the 7 s past the count-in", 30000, false, 0, 0.27f, {}, PlayEventAction::Place},
        {"10 s late and playing: plays from where the score stands", 30000, true, 0, 0.27f, {}, PlayEventAction::Play},
        {"1.5 s late: the whole second left of the count-in", 21500, true, 0, 0.2f, 1, PlayEventAction::CountIn},
        {"inside the count-in, only placed: at its start", 21500, false, 0, 0.2f, 1, PlayEventAction::Place},
        {"no time given: the whole count-in", -1, true, 0, 0.2f, 3, PlayEventAction::CountIn},
        {"a live class plays at once, without count-in", 21500, true, 2, 0.2f, 1, PlayEventAction::Play},
        {"live mode 1 still counts in", 21500, true, 1, 0.2f, 1, PlayEventAction::CountIn},
        {"exactly at the end of the count-in: a count-in of 0", 23000, true, 0, 0.2f, 0, PlayEventAction::CountIn},
    };
    for (const Case& c : cases) {
        // At 30000 the event is 10 s old; less the 3 s count-in that leaves 7 s, or 0.07 of a 100
        // s score, so 0.2 becomes 0.27. At 21500 there are 1.5 s of count-in left, cut to 1, and
        // the position stays at 0.2.
        const PlayStart start = playEventStart(20000, c.curTime, 0.2f, 3, 100);
        EXPECT_NEAR(start.position, c.position, 1e-5f) << c.what;
        EXPECT_EQ(start.countIn, c.countIn) << c.what;
        EXPECT_EQ(playEventAction(start, c.isPlay, c.inLiveMode), c.action) << c.what;
    }
    // The 7 s past the count-in cannot be turned into a share of a score of length 0, so the start
    // position is kept.
    EXPECT_FLOAT_EQ(playEventStart(0, 10000, 0.2f, 3, 0).position, 0.2f) << "a score without length stays put";
}

TEST(MusicalNotationBITScroll, AScrollNearItsEndHasPlayedTheScoreOut) {
    // The end counts as reached a little before 1; the limit lies between these two values.
    EXPECT_TRUE(scrolledToEnd(0.997f));
    EXPECT_FALSE(scrolledToEnd(0.996f));
}

TEST(MusicalNotationBITButtons, ThePlayButtonInAndOutOfALiveClass) {
    struct Case {
        const char* what;
        int live, recognise;
        bool synced, running;
        PlayButtonAction want;
    };
    // Fields a case leaves out keep their defaults and are compared too, so an extra action fails
    // the test. In the two following cases synced and running disagree on purpose: the outcome
    // goes by synced, and the layer is neither paused nor played directly, only the request is
    // raised.
    const std::vector<Case> cases = {
        {"lesson, running: pauses", 0, 2, false, true, {.pause = true, .raisePause = true, .playStatus = 0}},
        {"lesson, stopped: plays", 0, 2, false, false,
         {.restart = true, .play = true, .raisePlay = true, .playStatus = 1}},
        {"live, following, synced: asks to pause", 2, 1, true, false, {.raisePause = true}},
        {"live, following, not synced: asks to play", 2, 1, false, true,
         {.restart = true, .raisePlay = true, .raiseClearData = true}},
        {"live, own, running: pauses quietly", 3, 0, false, true, {.pause = true, .playStatus = 0}},
        {"live, own, stopped: clears and plays", 3, 0, false, false,
         {.restart = true, .play = true, .raiseClearData = true, .playStatus = 1}},
    };
    for (const Case& c : cases) {
        const PlayButtonAction a = playButtonAction(c.live, c.recognise, c.synced, c.running);
        EXPECT_EQ(a.pause, c.want.pause) << c.what;
        EXPECT_EQ(a.restart, c.want.restart) << c.what;
        EXPECT_EQ(a.play, c.want.play) << c.what;
        EXPECT_EQ(a.raisePlay, c.want.raisePlay) << c.what;
        EXPECT_EQ(a.raisePause, c.want.raisePause) << c.what;
        EXPECT_EQ(a.raiseClearData, c.want.raiseClearData) << c.what;
        EXPECT_EQ(a.playStatus, c.want.playStatus) << c.what;
    }
}

TEST(MusicalNotationBITButtons, TheRecogniseButtonWaitsForThePlayingTakeToEnd) {
    // The first argument picks the guard: mode 0 looks at the third argument and lets a finished
    // take through by the fourth, mode 1 looks at the second, and mode 2 looks at none of them.
    EXPECT_TRUE(recognizeSwitchAllowed(2, 1, true, false)) << "mode 2 guards nothing";
    EXPECT_FALSE(recognizeSwitchAllowed(0, 0, true, false)) << "mode 0, the layer runs";
    EXPECT_TRUE(recognizeSwitchAllowed(0, 0, true, true)) << "mode 0, the take is over";
    EXPECT_TRUE(recognizeSwitchAllowed(0, 1, false, false)) << "mode 0 reads the layer, not the class";
    EXPECT_FALSE(recognizeSwitchAllowed(1, 1, false, false)) << "mode 1, the class plays";
    EXPECT_TRUE(recognizeSwitchAllowed(1, 0, true, false)) << "mode 1 reads the class, not the layer";
}

TEST(MusicalNotationBITLayout, TheStaffStandsOverTheTeachersVideo) {
    // With a video both layers stand at 390 or 290, depending on the second argument. Without one
    // they part: the branch layer drops to 0 while the timeline layer stays at 390.
    EXPECT_EQ(branchLayerBottom(true, 5), 390);
    EXPECT_EQ(branchLayerBottom(true, 0), 290);
    EXPECT_EQ(branchLayerBottom(false, 5), 0) << "no video: the staff sits at the bottom";
    EXPECT_EQ(timelineLayerBottom(true, 5), 390);
    EXPECT_EQ(timelineLayerBottom(true, 2), 290);
    EXPECT_EQ(timelineLayerBottom(false, 0), 390);
}

TEST(MusicalNotationBITEnd, HowATakeEndsAndWhereItsScoreGoes) {
    // Live mode 2 wins over the teacher flag; live mode 1 does not, so the same flag then gives a
    // demonstration.
    EXPECT_EQ(takeEnd(2, true), TakeEnd::Live) << "a live class only reports";
    EXPECT_EQ(takeEnd(1, true), TakeEnd::TeacherDemo);
    EXPECT_EQ(takeEnd(0, false), TakeEnd::Graded);

    struct Case {
        const char* what;
        std::string lessonId;
        int resourceId, practiceMode;
        bool loggedIn;
        std::string scoreId;
        ScoreRoute route;
    };
    // The lesson routes need both a lesson id and a resource, and the practice mode then picks
    // among them; being signed out does not matter there. With either missing, the score goes to
    // PlayResult only when the user is signed in and there is a score id, otherwise nowhere.
    const std::vector<Case> cases = {
        {"a lesson branch", "9105", 31, 0, true, "", ScoreRoute::LessonBranch},
        {"a lesson branch, signed out too", "9105", 31, 0, false, "", ScoreRoute::LessonBranch},
        {"the practice list", "9105", 31, 1, true, "", ScoreRoute::PracticeList},
        {"the practice list, as a lesson score", "9105", 31, 2, true, "", ScoreRoute::PracticeListAsLesson},
        {"no resource", "9105", -1, 0, true, "song", ScoreRoute::PlayResult},
        {"no lesson, a score practice", "", 31, 0, true, "song", ScoreRoute::PlayResult},
        {"no lesson, signed out", "", 31, 0, false, "song", ScoreRoute::None},
        {"no lesson, no score", "", 31, 0, true, "", ScoreRoute::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreRoute(c.lessonId, c.resourceId, c.practiceMode, c.loggedIn, c.scoreId), c.route) << c.what;
}

} // namespace
} // namespace pellomar
