/*
 * Checks the rules that judge bar lines put on areas of a picture, using plain values and no
 * scene. A map of line number to area index goes through completeness, correctness and score; the
 * run's tallies then become a status and an end card. Geometry follows the same path as play: a
 * picture is fitted to its box, areas are turned into hint positions on it, and a dropped bar is
 * matched to one of those hints. The last test reads questions from JSON, which is where the areas
 * judged by the other rules come from.
 */
#include "games/barlines/bar_line_rules.h"

#include "games/barlines/bar_line_looks.h"
#include "games/barlines/place_data.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <limits>

namespace pellomar {
namespace {

// Gives each area the same geometry, so a result can depend only on its index and its isCorrect
// value. Tests that need an occupied area set status_EX on the returned copy.
std::vector<TargetArea> areasOf(std::initializer_list<int> rights) {
    std::vector<TargetArea> out;
    for (int r : rights) out.push_back({.y = 0.3f, .x = 0.1f, .isCorrect = r, .width = 0.05f, .height = 0.4f});
    return out;
}

TEST(BarLineRulesTest, PlacingIsCompleteRightAndScoredOverTheLinesOnly) {
    // Areas 0 and 2 are right, 1 a decoy, 3 is neither 0 nor 1 and counts as right.
    const auto areas = areasOf({1, 0, 1, 7});
    struct Case {
        // Keys are line numbers and values are area indexes. A line with -1 is present in the map
        // but counts as not placed, so {1, -1} leaves a set of two incomplete.
        LineIndexMap lines;
        int count;
        bool complete, right;
        // A percentage of the lines asked, with fractions rounded up: one right line of three is
        // 33.3 and gives 34, two of three is 66.7 and gives 67.
        int score;
    };
    const Case cases[] = {
        {{}, 2, false, false, 0},
        {{{0, 0}}, 2, false, false, 50},
        {{{0, 0}, {1, -1}}, 2, false, false, 50},
        {{{0, 0}, {1, 1}}, 2, true, false, 50},
        {{{0, 0}, {1, 2}}, 2, true, true, 100},
        {{{0, 3}, {1, 2}}, 2, true, true, 100},
        {{{0, 0}, {1, 1}, {2, 1}}, 3, true, false, 34},
        {{{0, 0}, {1, 2}, {2, 1}}, 3, true, false, 67},
        {{{0, 9}, {1, 2}}, 2, true, false, 50}, // an index past the areas is no right area
        {{{5, 0}}, 0, true, true, 0},           // no line asked: never a division
    };
    // The three rules are checked on the same map because they can disagree: a half-right set of
    // two is complete, not right, and still scores 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lines " << c.lines.size() << " of " << c.count);
        EXPECT_EQ(chekLinesPlace(c.lines, c.count), c.complete);
        EXPECT_EQ(checkSuccess(c.lines, areas, c.count), c.right);
        EXPECT_EQ(calcScore(c.lines, areas, c.count), c.score);
    }
}

TEST(BarLineRulesTest, ARunEndsOnWhatItsFirstSubmitsScored) {
    // The inner braces tally the questions, those right on the first submit and the wrong submits;
    // the number after them is the summed score, so 200 is two full scores.
    const PlacingEnd clean = placingEnd({{2, 2, 0}, 200});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.score, 200);
    EXPECT_EQ(clean.verdict.words, "") << "the host's own words for a clean win";
    const PlacingEnd slip = placingEnd({{2, 1, 1}, 167});
    EXPECT_EQ(slip.status, 0);
    EXPECT_TRUE(slip.verdict.won);
    EXPECT_EQ(slip.verdict.stars, 2);
    EXPECT_EQ(slip.verdict.score, 167);
    EXPECT_EQ(slip.verdict.words, "小节线都放对了，答错了1次");
    // The first two tallies equal those of the slip above. Six wrong submits instead of one turn
    // the status to 2 and the card to a loss, yet the score is still shown.
    const PlacingEnd guessed = placingEnd({{2, 1, 6}, 134});
    EXPECT_EQ(guessed.status, 2);
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.score, 134);
}

TEST(BarLineRulesTest, TheGradeFollowsTheSecondsTakenAndTheClockReads) {
    // Both limits belong to the better grade: exactly 60 seconds is still 3 and exactly 80 is
    // still 2. However long it takes, the grade does not fall under 1 here.
    const std::pair<float, int> grades[] = {{0, 3}, {60, 3}, {60.5f, 2}, {80, 2}, {80.01f, 1}, {400, 1}};
    for (auto [seconds, level] : grades) EXPECT_EQ(calLevel(seconds), level) << seconds;
    EXPECT_EQ(barLineLook(16).limitSeconds, 180);
    EXPECT_EQ(barLineLook(35).limitSeconds, 300);
    EXPECT_EQ(barLineLook(104).reportedType, 35) << "the truck look reports as the sausage one";
}

TEST(BarLineRulesTest, ThePictureFitsItsBoxAndAreasLieOnItFromItsTopLeftCorner) {
    EXPECT_EQ(resetStaveSize(2000, 600, {1000, 440}), glm::vec2(1000, 300));
    EXPECT_EQ(resetStaveSize(500, 880, {1000, 440}), glm::vec2(250, 440));
    // NaN is listed beside zero because it compares false with everything: a plain "w <= 0" guard
    // would let it through and spoil the layout.
    for (auto [w, h] : {std::pair{0.0f, 10.0f}, {10.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 5.0f}})
        EXPECT_EQ(resetStaveSize(w, h, {1000, 440}), glm::vec2(0)) << "a picture without pixels has no size";
    // A tablet's box is 600 high: a tall picture fills more of it, a wide one is held by the width alike.
    EXPECT_EQ(pictureBox(false), glm::vec2(1000, 440));
    EXPECT_EQ(resetStaveSize(500, 880, pictureBox(true)), glm::vec2(500 * 600.0f / 880, 600));
    EXPECT_EQ(resetStaveSize(2000, 600, pictureBox(true)), glm::vec2(1000, 300));

    // An area's x and y are its top left corner as shares of the picture, while the hint is placed
    // by its centre with y growing upwards: (0.5 + 0.1/2) * 1000 = 550 and -(0.25 + 0.5/2) * 400 =
    // -200.
    const HintPlacement p = hintPlacement({.y = 0.25f, .x = 0.5f, .isCorrect = 1, .width = 0.1f, .height = 0.5f},
                                          {1000, 400});
    EXPECT_EQ(p.size, glm::vec2(100, 200));
    EXPECT_EQ(p.at, glm::vec2(550, -200)) << "centre 0.55 across, 0.5 up from the bottom";
}

TEST(BarLineRulesTest, ABarSnapsToTheFirstFreeAreaItLiesOverByTheirWholeSize) {
    auto areas = areasOf({1, 1, 0});
    const std::vector<glm::vec2> points{{100, 100}, {130, 100}, {400, 100}};
    const std::vector<glm::vec2> sizes(3, glm::vec2{40, 100});
    // The bar is 20 from area 0 and 10 from area 1, so the nearer one does not win. The reach is
    // the full 40 by 100, not half of it on either side.
    EXPECT_EQ(firstFreeHintUnder({120, 150}, areas, points, sizes), 0) << "two under the bar: the lower index";
    areas[0].status_EX = 1;
    EXPECT_EQ(firstFreeHintUnder({120, 150}, areas, points, sizes), 1) << "an occupied area is skipped";
    EXPECT_EQ(firstFreeHintUnder({170, 100}, areas, points, sizes), -1) << "40 across is not under (strict)";
    // Area 2 has isCorrect 0 and still takes the bar: snapping doesn't tell the child which areas
    // are right. 99 down is just inside the height of 100.
    EXPECT_EQ(firstFreeHintUnder({400, 199}, areas, points, sizes), 2);
    EXPECT_EQ(firstFreeHintUnder({400, 200}, areas, points, {}), -1) << "no hints laid out, no snap";
}

TEST(BarLineRulesTest, LineNumbersComeFromItemNames) {
    // A name without digits reads as 0, the same number as "line0", so such an item can't be told
    // from the first line.
    const std::pair<const char*, int> names[] = {{"line0", 0}, {"line12", 12}, {"line", 0}, {"linex", 0}, {"7", 7}};
    for (auto [name, n] : names) EXPECT_EQ(lineNumberOf(name), n) << name;
}

TEST(PlaceDataTest, QuestionsReadTheirBodyAndLeaveUnusableAreasOut) {
    const JsonNode list = JsonNode::parse(R"([
        {"question_id":"q1","material_data":[{"music_img":"a.png","beat":"b.png","topic_voice":"v.mp3",
          "target_area":[{"x":"0.1","y":0.2,"width":0.05,"height":0.5,"isCorrect":"1"},
                         {"x":0.3,"y":0.2,"width":0,"height":0.5,"isCorrect":1},
                         {"x":0.9,"y":0.2,"width":0.5,"height":0.5,"isCorrect":1},
                         {"x":0.4,"y":0.2,"width":0.05,"height":0.5,"isCorrect":2}]}]},
        {"question_id":"q2"}])");
    const auto read = readPlaceQuestions(list, true);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    const DataEntity& body = (*read)[0].data;
    EXPECT_EQ((*read)[0].question_id, "q1");
    EXPECT_EQ(body.getMusic_img(), "a.png");
    EXPECT_EQ(body.beat_img_url, "b.png");
    EXPECT_EQ(body.getTopic_voice(), "v.mp3");
    ASSERT_EQ(body.target_area.size(), 2u) << "a zero width and an area off the picture are left out";
    EXPECT_FLOAT_EQ(body.target_area[0].x, 0.1f) << "numbers written as text are read";
    // Counting is stricter than judging: the area with isCorrect 2 is kept in the list but asks
    // for no line, though checkSuccess accepts such a value as right.
    EXPECT_EQ(barLineCount(body), 1) << "only isCorrect 1 asks for a bar line";
    // A question without material keeps its place in the list with an empty body, so the indexes
    // of the others don't shift.
    EXPECT_TRUE((*read)[1].data.target_area.empty());

    EXPECT_TRUE(readPlaceQuestions(list, false)->front().data.beat_img_url.empty());
    // An empty list counts as no questions at all, the same as a value that isn't a list, so a
    // caller has one failure to handle.
    for (const char* bad : {"[]", "{}", "null", "3"})
        EXPECT_FALSE(readPlaceQuestions(JsonNode::parse(bad), false)) << bad;
}

} // namespace
} // namespace pellomar
