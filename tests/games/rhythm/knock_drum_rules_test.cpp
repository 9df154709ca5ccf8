/*
 * Checks the rules of the drum-knocking game from its data to its result: reading the questions,
 * placing the hints over the picture, scoring the knocks, writing the record and choosing the
 * stars. Each step is called directly with small values, so no test relies on the result of
 * another. Several expected texts are shown to the child and are compared letter by letter.
 */
#include "games/rhythm/knock/knock_drum_rules.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::knock {
namespace {

TEST(KnockDrumRules, QuestionsAreReadUntilOneCannotBe) {
    // Question c has no target area, so reading stops there; d has one but comes after the failure
    // and is not kept either.
    const JsonNode data = JsonNode::parse(R"([
      {"question_id":"a","material_data":[{"qvt":"a.qvt","start_beat_index":4,"end_beat_index":5,"pass_rate":60,
        "play_mode":"beat","target_area":[{"x":0.1,"y":0.2,"width":0.1,"height":0.5},{"x":0.3,"y":0.2,"width":0.1,"height":0.5}]}]},
      {"question_id":"b","material_data":[{"qvt":"b.qvt","play_mode":"tempo","target_area":[{"x":0,"y":0,"width":1,"height":1}]}]},
      {"question_id":"c","material_data":[{"qvt":"c.qvt"}]},
      {"question_id":"d","material_data":[{"qvt":"d.qvt","target_area":[{"x":0,"y":0,"width":1,"height":1}]}]}])");
    bool failed = false;
    const std::vector<PlaceData> questions = readQuestions(data, failed);
    EXPECT_TRUE(failed) << "the third question has no targets";
    ASSERT_EQ(questions.size(), 2u) << "the questions before it stay";
    EXPECT_EQ(questions[0].data.mode, PlayMode::beatMode);
    EXPECT_EQ(questions[1].data.mode, PlayMode::tampoMode);
    EXPECT_EQ(questions[0].totalTamp, 2);
    EXPECT_FLOAT_EQ(questions[0].data.target_area[1].x, 0.3f);
    // The flag is still true from the call above, so this also shows that a successful read sets
    // it back to false.
    EXPECT_TRUE(readQuestions(JsonNode::parse("[]"), failed).empty());
    EXPECT_FALSE(failed);
}

TEST(KnockDrumRules, HintsStandOverTheirNotesCountedFromThePicturesBottom) {
    // A picture of 800 × 400; the centre comes back from the picture's top left corner.
    struct Case {
        TargetArea area;
        glm::vec2 centre;
    } cases[] = {
        {{0, 0, 1, 1}, {400, -200}},                // the whole picture
        {{0.1f, 0, 0.1f, 0.5f}, {120, -300}},       // the lower half, at the left
        {{0.5f, 0.5f, 0.25f, 0.5f}, {500, -100}},   // the upper half
        {{0.62f, 0.22f, 0.08f, 0.6f}, {528, -192}}, // a note of the sample picture
    };
    for (const Case& c : cases) {
        // Areas are shares of the picture with y counted upwards from the bottom, while the centre
        // is measured downwards from the top as a negative number. For the second case x is (0.1 +
        // 0.05) × 800 = 120; y is 0.25 × 400 = 100 above the bottom, which is 100 - 400 = -300.
        const glm::vec2 at = hintCentre(c.area, 800, 400);
        EXPECT_NEAR(at.x, c.centre.x, 1e-3f) << c.area.x << "," << c.area.y;
        EXPECT_NEAR(at.y, c.centre.y, 1e-3f) << c.area.x << "," << c.area.y;
    }
}

TEST(KnockDrumRules, PointsCountExtraTapsAndLeaveTiesOut) {
    // The points are the right knocks over the larger of taps and targets: 3 over 4 here, 3 over 6
    // in the next line.
    EXPECT_EQ(livePoints(3, 2, 4), 75) << "fewer taps than targets: over the targets";
    EXPECT_EQ(livePoints(3, 6, 4), 50) << "extra taps cost points";
    EXPECT_EQ(livePoints(0, 0, 0), 0);
    EXPECT_FLOAT_EQ(attemptShare(3, 3, 4, 0), 0.75f);
    // One tie lowers the needed knocks from 4 to 3, so three right ones are the full share. Where
    // the tie leaves none needed, the share is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(attemptShare(3, 3, 4, 1), 1) << "a tied note is not counted as needed";
    EXPECT_FLOAT_EQ(attemptShare(3, 6, 4, 0), 0.5f);
    EXPECT_EQ(attemptShare(0, 0, 1, 1), 0) << "nothing needed";
    // A pass names the knocks needed, 4, in green; a failure names the knocks made, 6, in red.
    // Both end with the number that were right.
    EXPECT_EQ(dialogText(true, 0.75f, 3, 4, 0, 3),
              "<color=green><size=40>75分</size></color>\n共需要敲击4次,敲对了3次");
    EXPECT_EQ(dialogText(false, 0.5f, 6, 4, 0, 3), "<color=red><size=40>50分</size></color>\n共敲击了6次,敲对了3次");
}

TEST(KnockDrumRules, TheRecordSaysWhichQuestionsPassed) {
    std::vector<PlaceData> questions(2);
    questions[0].isRight = true;
    // In the array 0 stands for a passed question and 1 for one not passed; the second question
    // was left at its default. The same id is written once as a number and once as text.
    EXPECT_EQ(resultRecord(12.5f, "17", questions),
              R"({"total_time":12.5,"game_type":17,"game_id":"17","mode":0,"resultArr":[0,1]})");
}

TEST(KnockDrumRules, AWrongKnockKeepsTheThirdStarBackAndIsNamed) {
    GameResultInfo info;
    info.status = 0;
    info.score = 100;
    info.passCut = 1;
    info.allCut = 1;
    const GameVerdict clean = endVerdict(info, 0);
    EXPECT_TRUE(clean.won);
    EXPECT_EQ(clean.stars, 3);
    info.score = 75;
    // Score and wrong knocks change together here; the table in the next test keeps the wrong
    // knocks at 0 to show the effect of the score alone.
    const GameVerdict afterWrong = endVerdict(info, 2);
    EXPECT_TRUE(afterWrong.won);
    EXPECT_EQ(afterWrong.stars, 2);
    EXPECT_EQ(afterWrong.words, "敲错了2次");
    EXPECT_EQ(afterWrong.score, 75);
    info.passCut = 0;
    const GameVerdict lost = endVerdict(info, 3);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.stars, 0);
    // Three wrong knocks were passed in, but they are named only on a won card.
    EXPECT_EQ(lost.words, clean.words) << "a lost card keeps its own words";
}

TEST(KnockDrumRules, TheStarsCountTheNotesKnockedNotOnlyTheQuestionsPassed) {
    // Three of four notes pass a question whose pass rate is 60: a pass, but not one of three stars.
    struct Case {
        int score, passCut, allCut, stars;
    } cases[] = {{75, 1, 1, 2}, {100, 1, 1, 3}, {60, 1, 1, 2}, {160, 2, 2, 2}, {200, 2, 2, 3}, {130, 1, 2, 2}};
    // The score is a sum over the questions with 100 for each, so two questions need 200 for three
    // stars: 160 gives two. One question passed out of two, with 130, still earns two.
    for (const Case& c : cases) {
        GameResultInfo info;
        info.score = c.score;
        info.passCut = c.passCut;
        info.allCut = c.allCut;
        EXPECT_EQ(endVerdict(info, 0).stars, c.stars) << c.score << " over " << c.allCut;
    }
}

} // namespace
} // namespace pellomar::knock
