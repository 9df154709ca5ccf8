/*
 * Follows a graded take from the pass rule, through the score post and the reading of its reply,
 * to the shared result data. The rule, post and reply tests call free functions with plain values;
 * the last two drive LessonRunEnd on a practice in a test scene. Levels are indexes where a lower
 * number is better, so "at the level" means at or below the rule's index. ResultData is one
 * instance shared by the whole process, so what a test leaves in it is there for the next.
 */
#include "content/records/result_data.h"
#include "game_kit/results/lesson_run_end.h"
#include "game_kit/results/result_posts.h"
#include "platform/scene/behaviour.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Index 0 is "A+", 1 is "A" and 5 is "C". `right` is the share played right, from 0 to 1, and
// counts only for the in-class post.
GradedTake takeAt(int levelIndex, float right = 1) {
    GradedTake take;
    take.levelIndex = levelIndex;
    take.levelText = std::string(resultLevelName(levelIndex));
    take.score = 512;
    take.right = right;
    return take;
}

std::string field(const ApiParams& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "<none>";
}

// A run passes either by reaching the level or by using up the tries. With rule {1, 3, 2}, levels
// 4 and then 2 pass on the second try because 2 is B+; levels 4, 5 and 6 never reach it and pass
// on the third try, with the tip still at 0/1.
TEST(LessonRunEndTest, EveryAttemptCountsAndOneAtTheLevelPassesAtOnce) {
    struct Case {
        const char* what;
        PassRule rule;
        std::vector<int> levels; // one attempt each
        std::vector<bool> passed;
        std::string lastTip;
    };
    const std::vector<Case> cases = {
        {"below the level, then at it", {1, 3, 2}, {4, 2}, {false, true}, "通关条件需1次达到B+级，已完成1/1次"},
        {"three below pass on the third", {1, 3, 2}, {4, 5, 6}, {false, false, true}, "通关条件需1次达到B+级，已完成0/1次"},
        {"one attempt needed", {1, 1, 0}, {8}, {true}, "通关条件需1次达到A+级，已完成0/1次"},
        {"none needed", {0, 0, 0}, {7}, {true}, "通关条件需1次达到A+级，已完成0/1次"},
    };
    for (const Case& c : cases) {
        int passedTimes = 0;
        PassVerdict verdict;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            verdict = countAttempt(c.rule, passedTimes, c.levels[i]);
            // The count is handed back in on the next attempt; countAttempt() gets it as an
            // argument, and without this step each try would look like the first.
            passedTimes = verdict.passedTimes;
            EXPECT_EQ(verdict.passed, c.passed[i]) << c.what << " attempt " << i;
        }
        EXPECT_EQ(passedTimes, static_cast<int>(c.levels.size())) << c.what;
        EXPECT_EQ(verdict.tip, c.lastTip) << c.what;
        EXPECT_EQ(verdict.resultType, 0) << c.what;
    }
}

// The last argument says whether anything was played. The rule lets a run through on its second
// try, so a count of 1 going in is the edge: a quiet run leaves it at 1, a played one passes.
TEST(LessonRunEndTest, ARunWithNothingPlayedIsNoAttempt) {
    const PassRule rule{1, 2, 1};
    PassVerdict verdict = countAttempt(rule, 0, 5, false);
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.passedTimes, 0);
    verdict = countAttempt(rule, 1, 5, false);
    EXPECT_FALSE(verdict.passed) << "a quiet second run is not let on by the count of tries";
    EXPECT_EQ(verdict.passedTimes, 1);
    verdict = countAttempt(rule, 1, 5, true);
    EXPECT_TRUE(verdict.passed) << "a second run played, however badly, is";
    EXPECT_FALSE(countAttempt(PassRule{1, 2, 5}, 0, 5, false).passed) << "nor does a quiet run reach the level";
}

TEST(LessonRunEndTest, ATakePostsWhereThePracticeRuns) {
    // The third number picks the place: 0 and 2 post to the lesson path ending in the resource
    // number, 1 posts to the practice list.
    const RunPlace branch{"L7", 42, 0};
    const RunPlace list{"L7", 42, 1};
    const RunPlace listLesson{"L7", 42, 2};
    const GradedTake take = takeAt(0);

    auto post = lessonScorePost(branch, take, true, {});
    ASSERT_TRUE(post);
    EXPECT_EQ(post->path, "students/play_score/42");
    EXPECT_EQ(post->timeoutSeconds, 5);
    EXPECT_EQ(post->fields, (ApiParams{{"score", "512"}, {"score_level", "A+"}, {"lesson_id", "L7"}, {"is_pass", "1"}}));
    EXPECT_EQ(post->reply, ScoreReplyKind::Lesson);

    post = lessonScorePost(list, takeAt(5), false, {});
    ASSERT_TRUE(post);
    EXPECT_EQ(post->path, "students/practice_score_new");
    EXPECT_EQ(field(post->fields, "score_level"), "C");
    EXPECT_EQ(field(post->fields, "is_pass"), "0");
    EXPECT_EQ(post->reply, ScoreReplyKind::PracticeList);

    // The hook's fields replace the usual four altogether; nothing is merged in.
    const ScoreFieldsHook hook = [](const std::string& score, const std::string& level, const std::string& lesson,
                                    const std::string& res) {
        return ApiParams{{"s", score}, {"l", level}, {"lesson", lesson}, {"res", res}};
    };
    post = lessonScorePost(listLesson, take, true, hook);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->path, "students/play_score/42");
    EXPECT_EQ(post->fields, (ApiParams{{"s", "512"}, {"l", "A+"}, {"lesson", "L7"}, {"res", "42"}}));

    EXPECT_FALSE(lessonScorePost(list, take, true, {}, {.listPostsWithoutHook = false}))
        << "a practice that needs the host's fields posts nothing without them";
    EXPECT_FALSE(lessonScorePost({"", 42, 0}, take, true, {})) << "no lesson, no lesson post";
    EXPECT_FALSE(lessonScorePost({"L7", -1, 0}, take, true, {})) << "no resource, no lesson post";

    // A share of 0.8 is not enough, as the bound itself is left out. The path ends in "P3" here,
    // not in the resource number, yet a resource of -1 still stops the post.
    const auto inClass = inClassScorePost("L9", "P3", 42, takeAt(0, 0.8f));
    ASSERT_TRUE(inClass);
    EXPECT_EQ(inClass->path, "students/play_score/P3");
    EXPECT_EQ(inClass->timeoutSeconds, 10);
    EXPECT_EQ(field(inClass->fields, "lesson_id"), "L9");
    EXPECT_EQ(field(inClass->fields, "is_pass"), "0") << "only above 80 percent";
    EXPECT_FALSE(inClassScorePost("", "P3", 42, take));
    EXPECT_FALSE(inClassScorePost("L9", "P3", -1, take));
}

// A rank is taken only from a reply that arrived, parses as JSON and has no error code under
// `error` or `errorcode`. The second row has error 0 and ranking 3, but errorcode 7 makes the rank
// 0. A timeout and broken text also rank 0, so 0 means "no rank".
TEST(LessonRunEndTest, ARefusalUnderEitherFieldRanksZero) {
    struct Case {
        bool ok;
        const char* text;
        int rank;
        bool coupon;
    };
    const std::vector<Case> cases = {
        {true, R"({"error":0,"data":{"ranking":3}})", 3, false},
        {true, R"({"error":0,"errorcode":7,"data":{"ranking":3}})", 0, false},
        {true, R"({"error":40001,"data":{"ranking":3}})", 0, false},
        {true, R"({"error":0,"data":{"ranking":1,"has_coupon":true,"coupon":{"id":5}}})", 1, true},
        {false, "timeout", 0, false},
        {true, "not json", 0, false},
    };
    for (const Case& c : cases) {
        const ScoreReply reply = readScoreReply(c.ok, c.text);
        EXPECT_EQ(reply.rank, c.rank) << c.text;
        EXPECT_EQ(reply.coupon.has_value(), c.coupon) << c.text;
    }
}

class Practice : public Behaviour {
public:
    void close() { ++closes; }
    int closes = 0;
};

// The close callback holds several bindings. record() must add the practice's own beside the one
// already there, and must not add it again on later runs, or one press would close the practice
// three times.
TEST(LessonRunEndTest, TheCloseButtonIsRegisteredOnceAfterWhatWasThere) {
    testing::TestWorld world;
    Practice& practice = world.scene().addRoot("practice").add<Practice>();
    Practice& earlier = world.scene().addRoot("earlier").add<Practice>();
    LessonRunEnd runEnd(practice);
    ResultData& r = ResultData::Instance();
    r.onClosePanelCallback = bind(&earlier, &Practice::close);
    for (int run = 0; run < 3; ++run) runEnd.record(takeAt(1), {.close = bind(&practice, &Practice::close)});
    r.onClosePanelCallback();
    EXPECT_EQ(earlier.closes, 1);
    EXPECT_EQ(practice.closes, 1) << "three runs, one close";
    EXPECT_EQ(r.rankInt, -1);
    EXPECT_EQ(r.levelStr, "A");
    // The callback lives in the shared ResultData and outlasts this scene, so it is emptied before
    // the two practices go.
    r.onClosePanelCallback = {};
}

TEST(LessonRunEndTest, ARuleCountsTakesByThePracticesWay) {
    testing::TestWorld world;
    Practice& practice = world.scene().addRoot("practice").add<Practice>();
    LessonRunEnd runEnd(practice);
    runEnd.setRule(PassRule::of({1, 3, 2}), -4);
    EXPECT_EQ(runEnd.passedTimes(), 0) << "a negative history counts nothing";
    // Level 4 misses level 2 and is only the first of three tries, so the run stays locked. The
    // next take, at level 1, passes at once.
    EXPECT_FALSE(runEnd.count(4, true, false).passed);
    EXPECT_FALSE(runEnd.mayLeave()) << "locked until passed";
    EXPECT_TRUE(runEnd.count(1, true, false).passed);
    EXPECT_TRUE(runEnd.mayLeave());

    runEnd.setRule(PassRule::of({1, 2, 3}), 1);
    // One take from the history and this one at level 3 make the two that the rule asks for.
    EXPECT_TRUE(runEnd.count(3, false, false).passed) << "takes at the level count toward two";
    runEnd.setRule(std::nullopt, 0);
    // With no rule even level 8 passes, and the tip is left empty.
    const PassVerdict free = runEnd.count(8, true, true);
    EXPECT_TRUE(free.passed);
    EXPECT_EQ(ResultData::Instance().resultTypeInt, 3) << "a sequence without rule shows the pass-practice type";
    EXPECT_EQ(ResultData::Instance().tipstr, "");
}

} // namespace
} // namespace pellomar
