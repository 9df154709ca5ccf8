/*
 * Checks the rules behind the lesson screen as plain functions and values, with no scene or
 * frames. A small builder makes timelines, from which the practice book derives numbers, dots,
 * passed flags and the place a seek is sent back to. The report tests feed facts in and compare
 * the request, seconds, panel name or file path that comes out. The gesture tests send touch
 * events in order, since a drag is recognised from the earlier ones.
 */
#include "lesson/screen/lesson_reports.h"
#include "lesson/screen/practice_book.h"
#include "lesson/screen/touch_gesture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

using namespace ZIR;

/// A timeline in the making: events at lesson times, with their resources.
struct Timeline {
    // Kept in the order of the calls; nothing here sorts by time, so tests add events from early
    // to late.
    std::vector<BITEvent> events;
    // Keyed by resource id. Adding an id again replaces its entry, which does no harm to show
    // events sharing the default id.
    ResourceMap resources;

    Timeline& show(int ms, int id = 1) {
        add(ms, id, ResourceType_Image, BITEventType_Show, {});
        return *this;
    }
    // By default a practice to play with a limit time of 1, which makes a tuner or quiz block the
    // lesson.
    Timeline& branch(int ms, ResourceType type, int subType = BITEventType_Play, std::vector<int> rule = {1},
                     int limitTime = 1) {
        BITEvent_BranchTimeline b;
        b.subType = static_cast<BITEventType>(subType);
        b.ruleArr = std::move(rule);
        b.limitTime = limitTime;
        // The id grows with the number of events so far, so branches of different types do not
        // overwrite each other's resource: a branch added second gets 101.
        add(ms, 100 + static_cast<int>(events.size()), type, BITEventType_BranchTimeline, b);
        return *this;
    }
    // A recognition point is a stave branch told apart by its subtype alone.
    Timeline& recognition(int ms) { return branch(ms, ResourceType_Stave, 11); }

private:
    void add(int ms, int id, ResourceType type, BITEventType kind, EventPayload payload) {
        BITEvent e;
        e.type = kind;
        e.absoluteTime = ms;
        e.resourceId = id;
        e.obj = std::move(payload);
        events.push_back(e);
        auto r = std::make_shared<BITResource>();
        r->id = id;
        r->type = type;
        resources[id] = r;
    }
};

// The text reads "count-furthest": "4-3" means four practices in the lesson, passed up to the
// third.
PracticeProgress stored(std::string text) { return {.statusText = std::move(text)}; }

TEST(PracticeBook, PracticesAreNumberedInTimelineOrderAndPassedUpToTheStoredFurthest) {
    Timeline t;
    t.show(500)
        .branch(1000, ResourceType_Tuner)                    // 1, blocks (limit time)
        .branch(2000, ResourceType_Stave, BITEventType_Show) // a demonstration: no number
        .branch(3000, ResourceType_StaveGame)                // 2, never coloured, never blocks
        .branch(4000, ResourceType_Quiz)                     // 3, blocks
        .branch(5000, ResourceType_DrumGamePractice);        // 4, blocks
    const PracticeBook book = buildPracticeBook(t.events, t.resources, stored("4-3"));
    EXPECT_EQ(book._allPracticeCount, 4);
    EXPECT_EQ(book.passedCount, 3);
    // Maps event index to practice number. Event 0 is the picture and event 2 the demonstration,
    // so both are absent, and the quiz at event 4 is practice 3.
    EXPECT_EQ(book._practiceIndexEventDict, (std::map<int, int>{{1, 1}, {3, 2}, {4, 3}, {5, 4}}));
    // The blocking practices by event index, with their times in the same order on the next line.
    // The stave game at event 3 has a number but does not block.
    EXPECT_EQ(book._practiceEventIndexArr, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(book._practiceTimesArr, (std::vector<int>{1000, 4000, 5000}));
    // The quiz is practice 3 of 4 (not the second blocking one), so it is passed; the drum practice is not.
    EXPECT_EQ(book._practiceEventPassedDict, (std::map<int, bool>{{1, true}, {4, true}, {5, false}}));
    // One dot for each of the six events, the picture's being the plain one.
    ASSERT_EQ(book.dots.size(), 6u);
    EXPECT_EQ(book.dots[0].kind, SliderDot::Plain);
    std::vector<std::tuple<int, DotColour, int>> numbered;
    for (const SliderDot& d : book.dots)
        if (d.kind == SliderDot::Numbered) numbered.emplace_back(d.label, d.colour, d.listStatus);
    // Dot labels run on over the demonstration while practice numbers skip it, so the quiz is
    // practice 3 but carries label 4. The demonstration and the stave game keep the template
    // colour; passed practices are green with list status 3, the unpassed drum practice is red
    // with 1.
    EXPECT_EQ(numbered, (std::vector<std::tuple<int, DotColour, int>>{{1, DotColour::Green, 3},
                                                                      {2, DotColour::Template, 1},
                                                                      {3, DotColour::Template, 1},
                                                                      {4, DotColour::Green, 3},
                                                                      {5, DotColour::Red, 1}}));
}

TEST(PracticeBook, AStoredStatusOfAnotherCountIsIgnoredAndACompletedLessonIsAllPassed) {
    Timeline t;
    t.branch(1000, ResourceType_Quiz).branch(2000, ResourceType_MusicalBasisGame);
    // The stored count must match the two practices found, so "3-3" counts for nothing, and
    // neither does unreadable text. In "2-9" the count fits and the furthest is cut down to 2.
    EXPECT_EQ(buildPracticeBook(t.events, t.resources, stored("3-3")).passedCount, 0);
    EXPECT_EQ(buildPracticeBook(t.events, t.resources, stored("rubbish")).passedCount, 0);
    EXPECT_EQ(buildPracticeBook(t.events, t.resources, stored("2-9")).passedCount, 2);

    // The status function answers 1 for practice 2 alone. That turns its dot red without making
    // allPassed false.
    PracticeProgress done{.completed = true, .gameStatus = [](int count, int n) { return n == 2 ? 1 : 0; }};
    const PracticeBook book = buildPracticeBook(t.events, t.resources, done);
    EXPECT_TRUE(book.allPassed());
    // A mini-game passed with a fault stays red even in a completed lesson.
    EXPECT_EQ(book.dots[0].colour, DotColour::Green);
    EXPECT_EQ(book.dots[1].colour, DotColour::Red);
}

TEST(PracticeBook, ARecognitionPointIsAWhiteDotThatIsNoPractice) {
    Timeline t;
    t.branch(1000, ResourceType_Stave).recognition(1500);
    const PracticeBook book = buildPracticeBook(t.events, t.resources, {});
    EXPECT_EQ(book._allPracticeCount, 1);
    ASSERT_EQ(book.dots.size(), 2u);
    EXPECT_EQ(book.dots[1].kind, SliderDot::Recognition);
    EXPECT_EQ(book.dots[1].colour, DotColour::White);
    EXPECT_FALSE(book.dots[1].listed);
    // Takes the index of the practice event and looks at what comes after it, here the recognition
    // point at index 1.
    EXPECT_TRUE(followedByRecognition(t.events, 0));
}

TEST(PracticeBook, ASeekPastAnUnpassedPracticeGoesBackToJustBeforeIt) {
    Timeline t;
    t.branch(1000, ResourceType_Quiz)
        .branch(3000, ResourceType_Stave)
        .recognition(3500)
        .branch(6000, ResourceType_Quiz);
    // Three practices, the first one passed. The recognition point must stay out of the count, or
    // "3-1" would not match and would be dropped.
    const PracticeBook book = buildPracticeBook(t.events, t.resources, stored("3-1"));
    // ms, the target (or -1 when the learner may stand there)
    const std::vector<std::pair<int, int>> cases = {
        {500, -1},    {1500, -1}, // the first quiz is passed
        {3000, -1},               // at a practice is not past it
        {3200, -1},               // between a practice and its recognition point
        {3600, 3490},             // past the recognition point
        {9000, 3490},             // the first unpassed practice holds
    };
    // The second practice, at 3000, is followed by a recognition point at 3500, and the learner
    // may stand anywhere up to that point. From 3600 the seek goes back to 3500 - 10 = 3490, not
    // to the practice itself.
    for (const auto& [ms, target] : cases) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(book.blockingTarget(t.events, ms).value_or(-1), target);
    }
    // While playing, a practice whose event has not fired yet is being arrived at.
    EXPECT_FALSE(book.blockingTarget(t.events, 3600, true, 1).has_value());
    // The same position is sent back once the last argument has moved on from 1 to 2.
    EXPECT_EQ(book.blockingTarget(t.events, 3600, true, 2).value_or(-1), 3490);
    // With no events there is nothing to hold the learner, at whatever time.
    EXPECT_FALSE(buildPracticeBook({}, {}, {}).blockingTarget({}, 5000).has_value());
}

TEST(PracticeBook, TheStoredProgressKeepsTheFurthestPracticePassed) {
    EXPECT_EQ(progressAfterPass("", 4, 2), "4-2");
    // Repeating an early practice must not lower the stored furthest.
    EXPECT_EQ(progressAfterPass("4-3", 4, 1), "4-3");
    EXPECT_EQ(progressAfterPass("4-3", 4, 4), "4-4");
    // A status stored for five practices says nothing about a lesson of four, so the old 3 is
    // dropped and counting starts from the practice just passed.
    EXPECT_EQ(progressAfterPass("5-3", 4, 1), "4-1");
    // The arguments are joined in the order given. Changing the form of either key would lose
    // touch with values already stored under it.
    EXPECT_EQ(practiceStatusKey("0", "42"), "LessonPracticeStatus-0-42");
    EXPECT_EQ(lastPlayedTimeKey("7", "42"), "lastPlayedTimeKey-7-42");
}

TEST(PracticeBook, ACombinedLessonCountsThePracticesOfItsFinishedItems) {
    Timeline t;
    t.branch(1000, ResourceType_Quiz).branch(2000, ResourceType_Quiz).branch(9000, ResourceType_Quiz);
    // No status text is given: the passed practices follow from the finished items alone. Indexes
    // 0 and 1 are finished, so two of three count and event 2 stays unpassed.
    PracticeProgress p{.itemFinished = [](int index) { return index <= 1; }};
    const PracticeBook book = buildPracticeBook(t.events, t.resources, p);
    EXPECT_EQ(book.calcPassedCountForCombine, 2);
    EXPECT_EQ(book.passedCount, 2);
    EXPECT_EQ(book._practiceEventPassedDict.at(2), false);
}

TEST(PracticeBook, BadgesOfCloseDotsSitSideBySideNearTheirDots) {
    struct Case {
        std::vector<float> dots, badges;
    } cases[] = {
        {{0, 200, 400}, {0, 200, 400}},                // far apart: over their dots
        {{100, 110, 120}, {50, 110, 170}},             // a cluster: centred on the dots
        {{0, 5}, {0, 60}},                             // at the start: pushed inwards
        {{875, 880}, {820, 880}},                      // at the end too
        {{100, 150, 210}, {93.33f, 153.33f, 213.33f}}, // a pair that, spread, reaches the next dot takes it in
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Badges are 60 wide and placed between 0 and 880. For 100, 150 and 210 the first two
        // spread around 125 to 95 and 155; that is less than 60 from 210, so all three spread
        // around their mean 153.33. For 0 and 5 the spread would begin at -27.5, so the pair is
        // shifted to 0 and 60.
        const std::vector<float> placed = spreadBadges(c.dots, 60, 880);
        // A wrong size must stop the test before the loop indexes the expected list.
        ASSERT_EQ(placed.size(), c.badges.size());
        for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(placed[i], c.badges[i], 0.01f) << i;
    }
    // However many and however close, no badge covers the next.
    std::vector<float> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(400 + static_cast<float>(i * i % 7) * 3 + static_cast<float>(i));
    // The formula does not rise steadily (i = 2 gives 414, i = 3 gives 409), so the dots are
    // sorted before they are spread.
    std::sort(crowd.begin(), crowd.end());
    const std::vector<float> placed = spreadBadges(crowd, 60, 880);
    // Twelve badges need 11 * 60 = 660 between first and last, which fits into 880. The small
    // allowance covers float rounding.
    for (std::size_t i = 1; i < placed.size(); ++i) EXPECT_GE(placed[i] - placed[i - 1], 60 - 0.01f);
}

TEST(LessonReports, EachKindOfLessonReportsItsEndItsOwnWay) {
    LessonEndFacts lesson{.lessonKind = 1, .lessonId = "42", .materialId = "9", .classId = "c1"};
    CompletionRequest r = lessonEndRequest(lesson);
    EXPECT_EQ(r.path, "students/complete_lesson/42");
    EXPECT_FALSE(r.post);
    EXPECT_EQ(r.params, (ReportParams{{"intercection_id", "42"}, {"is_last", "1"}, {"is_integral", "1"}}));
    lesson.organisation = true;
    r = lessonEndRequest(lesson);
    // For an organisation the report becomes a post carrying the class alone; without a class id
    // the parameter is left out rather than sent empty.
    EXPECT_TRUE(r.post);
    EXPECT_EQ(r.params, (ReportParams{{"class_id", "c1"}}));
    lesson.classId.clear();
    EXPECT_TRUE(lessonEndRequest(lesson).params.empty());
    // Kind 12 puts the material id in the path and moves the lesson id to the parameters, the
    // other way from kind 1, whose path holds the lesson id.
    LessonEndFacts score{
        .lessonKind = 12, .lessonId = "42", .materialId = "9", .needIntegral = 5, .showIntegralTimes = 2};
    r = lessonEndRequest(score);
    EXPECT_EQ(r.path, "students/play_score/9");
    EXPECT_EQ(r.params,
              (ReportParams{{"lesson_id", "42"}, {"pass_cut", "0"}, {"integral", "5"}, {"show_integral_time", "2"}}));
}

TEST(LessonReports, StudyTimeIsTheVisitLessTheTimeAwayAndLongVisitsCountAnHour) {
    // now, start, away, seconds
    const std::vector<std::tuple<long long, long long, long long, long long>> cases = {
        {100'000, 0, 0, 100},      {100'000, 0, 40'000, 60}, {100'000, 0, 200'000, 100},
        {10'800'000, 0, 0, 10800}, {10'801'000, 0, 0, 3600}, {5'000, 1'000, 999, 4},
    };
    // Times are in milliseconds: 100 s less 40 s away gives 60. An away time longer than the visit
    // is ignored, so 200 s away still gives 100. Exactly three hours count in full, one second
    // more counts as 3600. A four-second visit with 999 ms away still counts 4.
    for (const auto& [now, start, away, seconds] : cases) EXPECT_EQ(studySeconds(now, start, away), seconds);
}

TEST(LessonReports, TheCompletionPanelFollowsEditionAndKind) {
    EXPECT_EQ(completionPanel(0, 1), std::make_pair(std::string("LessonCompleteNewPanel2"), true));
    EXPECT_EQ(completionPanel(0, 13), std::make_pair(std::string("LessonCompleteNewPanel2"), true));
    EXPECT_EQ(completionPanel(0, 3), std::make_pair(std::string("LessonCompleteNewPanel"), false));
    // The edition goes before the kind: kind 1 gets another panel and another flag here than under
    // edition 0.
    EXPECT_EQ(completionPanel(2, 1), std::make_pair(std::string("LiveLessonCompletePanel"), false));
}

TEST(LessonReports, OnlyAReplyWithErrorZeroIsASuccess) {
    EXPECT_TRUE(replySucceeded(true, R"({"error":0,"data":{}})"));
    EXPECT_FALSE(replySucceeded(true, R"({"error":3,"msg":"no"})"));
    EXPECT_FALSE(replySucceeded(true, "<html>"));
    // A missing error field is not read as zero, and the last case shows that a failed transfer
    // outweighs a good body.
    EXPECT_FALSE(replySucceeded(true, R"({"data":{}})"));
    EXPECT_FALSE(replySucceeded(false, R"({"error":0})"));
}

TEST(LessonReports, AFailedVideoIsForgottenOnlyInsideTheLessonsFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("pellomar_forget_" + std::to_string(::getpid()));
    fs::create_directories(root / "lessons/42");
    // The files must really exist, as a path to a missing file gives an empty answer below.
    std::ofstream(root / "lessons/42/v.mp4") << "x";
    std::ofstream(root / "elsewhere.mp4") << "x";
    const std::string lessons = (root / "lessons").string();
    EXPECT_EQ(videoFileToForget((root / "lessons/42/v.mp4").string(), lessons), (root / "lessons/42/v.mp4").string());
    // This path begins with the lessons folder but climbs out of it to elsewhere.mp4, so comparing
    // the beginnings of the strings would not be enough.
    EXPECT_EQ(videoFileToForget((root / "lessons/42/../../elsewhere.mp4").string(), lessons), "");
    EXPECT_EQ(videoFileToForget((root / "elsewhere.mp4").string(), lessons), "");
    EXPECT_EQ(videoFileToForget((root / "lessons/42/missing.mp4").string(), lessons), "");
    EXPECT_EQ(videoFileToForget("https://example.org/lessons/v.mp4", lessons), "");
    // The folder itself is refused as well; an empty string means there is nothing to forget.
    EXPECT_EQ(videoFileToForget(lessons, lessons), "");
    fs::remove_all(root);
}

TEST(TouchGesture, AHorizontalDragInTheMiddleMovesTheLessonByHalfAScreenPerWidth) {
    TouchGesture g;
    GestureFacts f{.sliderValue = 0.5f};
    g.handleTouch(TouchMode::Down, {600, 375}, f);
    EXPECT_FALSE(g.handleTouch(TouchMode::Move, {650, 375}, f).showAdjust); // under 66 units: nothing yet
    // The drag is now 100 units long and counts, but the fraction is still the slider's 0.5:
    // movement is measured from the point where adjusting began, not from the first touch.
    GestureOutcome o = g.handleTouch(TouchMode::Move, {700, 380}, f);
    EXPECT_TRUE(o.showAdjust);
    EXPECT_FLOAT_EQ(*o.shownFraction, 0.5f);
    // A fifth of the 1334 width moves the lesson by half of that, 0.1, so 0.5 becomes 0.6.
    o = g.handleTouch(TouchMode::Move, {700 + 1334 * 0.2f, 380}, f);
    EXPECT_NEAR(*o.shownFraction, 0.6f, 1e-5);
    // The release position is not used; the seek repeats the last fraction shown. Passing the
    // origin would otherwise throw the lesson far back.
    o = g.handleTouch(TouchMode::UP, {0, 0}, f);
    EXPECT_TRUE(o.hideAdjust);
    EXPECT_NEAR(*o.seek, 0.6f, 1e-5);
    EXPECT_EQ(g.adjustMode, AdjustMode::Null);
    // Past the end stops at 1.
    f.sliderValue = 0.9f;
    g.handleTouch(TouchMode::Down, {200, 375}, f);
    g.handleTouch(TouchMode::Move, {300, 375}, f);
    // 930 units from the starting point at 300 would add about 0.35 to 0.9, so the result is cut
    // to 1.
    g.handleTouch(TouchMode::Move, {1230, 375}, f);
    EXPECT_FLOAT_EQ(*g.handleTouch(TouchMode::UP, {0, 0}, f).seek, 1.0f);
}

TEST(TouchGesture, DragsFromTheEdgesInABranchOrMostlyVerticalMoveNothing) {
    GestureFacts f{.sliderValue = 0.2f};
    // start, end, in a branch
    const std::vector<std::tuple<glm::vec2, glm::vec2, bool>> cases = {
        {{80, 375}, {400, 375}, false},  {{1250, 375}, {900, 375}, false}, {{600, 200}, {900, 200}, false},
        {{600, 560}, {900, 560}, false}, {{600, 375}, {900, 375}, true},   {{600, 375}, {610, 500}, false},
        {{900, 375}, {905, 500}, false},
    };
    // In order: starts near the left and right edges, starts above and below the middle band, a
    // drag inside a branch, and two drags that are mainly vertical.
    for (const auto& [from, to, branch] : cases) {
        SCOPED_TRACE(from.x);
        // A new gesture for each case, so that no half-finished drag carries over.
        TouchGesture g;
        f.inBranch = branch;
        g.handleTouch(TouchMode::Down, from, f);
        EXPECT_FALSE(g.handleTouch(TouchMode::Move, to, f).showAdjust);
        EXPECT_FALSE(g.handleTouch(TouchMode::UP, to, f).seek.has_value());
    }
}

TEST(TouchGesture, TheFirstProgressDragDismissesTheGuide) {
    TouchGesture g;
    GestureFacts f{.guideVisible = true};
    g.handleTouch(TouchMode::Down, {600, 375}, f);
    // Twenty units are enough for the guide, well before the 66 at which adjusting begins.
    EXPECT_TRUE(g.handleTouch(TouchMode::Move, {620, 375}, f).dismissGuide);
}

} // namespace
} // namespace pellomar
