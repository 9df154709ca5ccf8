/*
 * Checks the rules of the choice game: how an option's form gives its kind, when a run passes,
 * what the result record holds, how options are shuffled, and how cells and page boxes are sized
 * and placed. The cases share no changing state, and most feed literal values to free functions;
 * the shuffle needs a seeded Random and the quiz case reads the sample material from the source
 * tree. The layout cases share kPage and kNext and judge boxes through within and apart, so those
 * two helpers decide what counts as on the page and clear of the button.
 */
#include "games/choice/choice_rules.h"

#include "pellomar_dirs.h"
#include "platform/base/random.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

using namespace ChoiceRules;

TEST(ChoiceRulesTest, OptionsAreTextPicturesOrSoundsByTheirForm) {
    struct Case {
        const char* option;
        OptionKind kind;
    };
    // The rows sit on the borders of the rule: outer spaces do not count, the sound ending is
    // matched by case, so .MP3 falls to Picture, and a name without a web address in front stays
    // Text even when it ends in .mp3.
    const Case cases[] = {
        {"4个", OptionKind::Text},
        {" http://x/a.mp3 ", OptionKind::Sound},
        {"http://x/a.wav", OptionKind::Sound},
        {"http://x/a.MP3", OptionKind::Picture},
        {"https://x/cat.png", OptionKind::Picture},
        {"a.mp3", OptionKind::Text},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.option), c.kind) << c.option;
    // isSound judges the trimmed ending alone, so it accepts a bare file name that kindOf would
    // call Text.
    EXPECT_TRUE(isSound(" x.wav "));
    EXPECT_FALSE(isSound("x.wav.png"));
}

TEST(ChoiceRulesTest, APassEndsTheGameAboveSixtyPerCent) {
    EXPECT_FALSE(passed(5, 2)) << "3/5 is not above 0.6";
    // One wrong of five leaves 4/5 = 0.8, above the limit; the case before it lands exactly on
    // 0.6, which pins the comparison as strict.
    EXPECT_TRUE(passed(5, 1));
    EXPECT_TRUE(passed(1, 0));
    EXPECT_FALSE(passed(1, 1));
    EXPECT_FALSE(passed(0, 0)) << "no questions is no pass, and no division";
}

TEST(ChoiceRulesTest, TheResultCountsTheLastPassAndEveryQuestionEverRight) {
    // Time is cut to whole seconds, not rounded, so 59.9 gives 59. One wrong of five and four true
    // flags of five both come to 80.
    const auto r = result(59.9f, 63, {true, false, true, true, true}, 1);
    EXPECT_EQ(r.total_time, 59);
    EXPECT_EQ(r.game_type, 63);
    EXPECT_FLOAT_EQ(r.percentage, 80);
    EXPECT_FLOAT_EQ(r.max_rate, 80);
    EXPECT_EQ(r.resultArr, (std::vector<int>{1, 0, 1, 1, 1}));
    // The text is compared whole, so key order and the way numbers are written are part of the
    // contract: 80 must appear without a decimal point.
    EXPECT_EQ(r.toJson(), R"({"total_time":59,"game_type":63,"max_rate":80,"resultArr":[1,0,1,1,1],"percentage":80})");
    const auto none = result(0, 63, {}, 0);
    EXPECT_EQ(none.percentage, 0) << "nothing judged is 0, never NaN";
}

TEST(ChoiceRulesTest, EveryOptionComesInEveryPlace) {
    // An option that always stood last would give its answer away to a child who always taps the last one.
    Random random(7);
    // Entry p counts the rounds in which option 3, the last of four, was shown at place p. The
    // fixed seed makes the counts the same on each run.
    int lastInPlace[4] = {};
    for (int round = 0; round < 400; ++round) {
        const auto order = displayOrder(4, random);
        ASSERT_EQ(order.size(), 4u);
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting must give back 0 to 3, which proves the order is a permutation: no option is
        // lost or shown twice.
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        for (int place = 0; place < 4; ++place)
            if (order[static_cast<std::size_t>(place)] == 3) ++lastInPlace[place];
    }
    // An even shuffle puts the last option at each place about 400 / 4 = 100 times, so a floor of
    // 60 leaves wide room for chance yet catches a place that is favoured or shunned.
    for (int place = 0; place < 4; ++place) EXPECT_GT(lastInPlace[place], 60) << "the last option at place " << place;
    EXPECT_EQ(displayOrder(1, random), std::vector<int>{0});
    EXPECT_TRUE(displayOrder(0, random).empty());
}

TEST(ChoiceRulesTest, TheSampleQuizIsSeldomPassedByGuessingAndPassedWithOneSlip) {
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/choice/material.json");
    ASSERT_TRUE(text);
    const JsonNode sample = JsonNode::parse(*text);
    std::vector<int> options;
    // Collects the number of options of each question, since the chance of guessing right depends
    // on how many there are to pick from.
    for (const JsonNode& q : sample["data"]["data"][0]["game_data"].items())
        options.push_back(static_cast<int>(q["material_data"][0]["options"].size()));
    const int n = static_cast<int>(options.size());
    const float share = guessShareOf(options);
    double passing = 0;
    // guessedRuns lists the possible outcomes of blind tapping with their chances; adding the
    // chances of those that passEnd accepts gives the chance that a guesser passes.
    for (const GuessedRun& g : guessedRuns(options))
        if (passEnd(g.run, share).status == 0) passing += g.chance;
    EXPECT_LT(passing, 1.0 / 1000) << "a guesser passes one run in " << 1 / passing;
    // A child who knows passes, with three stars; one slip still passes, with two and the slip named.
    EXPECT_EQ(passEnd({n, n, 0}, share).verdict.stars, 3);
    // The run is given as questions, right at the first go, and wrong answers. Status 0 is a pass,
    // and the second slip below already turns it into status 2.
    const PassEnd slip = passEnd({n, n - 1, 1}, share);
    EXPECT_EQ(slip.status, 0);
    EXPECT_EQ(slip.verdict.stars, 2);
    EXPECT_EQ(slip.verdict.words, "第一遍对了" + std::to_string(n - 1) + "题，共" + std::to_string(n) + "题，答错了1次");
    EXPECT_EQ(passEnd({n, n - 2, 2}, share).status, 2);
}

TEST(ChoiceRulesTest, CellsFollowThePicturesAndTexts) {
    struct Case {
        std::vector<glm::vec2> pictures;
        float m;
        bool big;
    };
    // A single picture of 600 wide is held to 500 and one of 200 is raised to 220, while two
    // pictures of 200 and 100 give 200. Of these rows only the nearly square 400 by 380 asks for
    // the big square.
    const Case cases[] = {
        {{{400, 380}}, 220, true},
        {{{600, 100}}, 500, false},
        {{{200, 100}}, 220, false},
        {{{200, 100}, {100, 110}}, 200, false},
    };
    for (const Case& c : cases) {
        const OptionBox box = optionBox(OptionKind::Picture, c.pictures, 0);
        EXPECT_FLOAT_EQ(box.m, c.m);
        EXPECT_EQ(box.bigSquare, c.big);
    }
    EXPECT_EQ(cellSize(LargePicture, 220), glm::vec2(220, 265));
    // A small picture cell is m plus 30 wide, so 500 gives 530 and 220 gives 250, at a fixed
    // height of 110 in both.
    EXPECT_EQ(cellSize(SmallPicture, 500), glm::vec2(530, 110));
    EXPECT_EQ(cellSize(SmallPicture, 220), glm::vec2(250, 110));
    EXPECT_EQ(cellSize(TextItem, 60), glm::vec2(220, 112));
    EXPECT_EQ(cellSize(SoundItem, 500), glm::vec2(320, 136));
    // With the first flag set and the last clear, a picture is large when the second flag is set
    // or the third is clear; the small cell needs the second clear and the third set.
    EXPECT_EQ(itemType(OptionKind::Picture, true, true, true, false), LargePicture);
    EXPECT_EQ(itemType(OptionKind::Picture, true, false, false, false), LargePicture);
    EXPECT_EQ(itemType(OptionKind::Picture, true, false, true, false), SmallPicture);
    EXPECT_EQ(itemType(OptionKind::Sound, false, false, false, false), SoundItem);
    EXPECT_EQ(nextButtonText(3), "下一题（3s)");
    // Gaps count between cells, not around them: two columns give 2 * 250 + 60 = 560 and two rows
    // 2 * 110 + 20 = 240. Three items in a grid of four columns take three columns' width, and no
    // items give zero rather than a negative gap.
    EXPECT_EQ(gridExtent(4, 2, {250, 110}, {60, 20}), glm::vec2(560, 240));
    EXPECT_EQ(gridExtent(3, 4, {250, 110}, {50, 20}), glm::vec2(850, 110));
    EXPECT_EQ(gridExtent(0, 4, {250, 110}, {50, 20}), glm::vec2(0, 0));
}

// The sample page (1120 x 500) and its next button, below the options on the right.
constexpr glm::vec2 kPage{1120, 500};
// Boxes are a centre and a size, measured from the middle of the page's top edge with y pointing
// up. The button therefore spans x 185 to 515 and y -466 to -378.
const PageBox kNext{{350, -422}, {330, 88}};

// The page runs from -560 to 560 across and from 0 down to -500; a box that just touches an edge
// is still within.
bool within(const PageBox& b, glm::vec2 page) {
    return b.centre.x - b.size.x / 2 >= -page.x / 2 && b.centre.x + b.size.x / 2 <= page.x / 2 &&
           b.centre.y + b.size.y / 2 <= 0 && b.centre.y - b.size.y / 2 >= -page.y;
}
// A gap along one axis is enough to keep two boxes apart, and boxes that share an edge count as
// apart.
bool apart(const PageBox& a, const PageBox& b) {
    return a.centre.x + a.size.x / 2 <= b.centre.x - b.size.x / 2 || b.centre.x + b.size.x / 2 <= a.centre.x - a.size.x / 2 ||
           a.centre.y + a.size.y / 2 <= b.centre.y - b.size.y / 2 || b.centre.y + b.size.y / 2 <= a.centre.y - a.size.y / 2;
}

TEST(ChoiceRulesTest, OptionsUnderATitlePictureStayOnThePageAndClearOfTheNextButton) {
    // "How many quarter notes make a whole note?": the whole note over four counts of notes in two rows, where the
    // layout's places put the last row past the page's edge and under the next button.
    PagePlaces places{{{0, -395}, {560, 240}}, {{0, -190}, {920, 190}}, true};
    // The options start at y -275 to -515, 15 below the page, and reach x 280, under the button.
    // They are 560 wide and 745 lies free left of the button, so they can move aside instead of
    // above it.
    const PagePlaces fitted = keepOnPage(places, kPage, kNext, true);
    EXPECT_TRUE(within(fitted.options, kPage));
    EXPECT_TRUE(apart(fitted.options, kNext));
    EXPECT_TRUE(apart(fitted.options, fitted.picture));
    // The picture keeps its top and gives up only what the options need; the options keep their row's height.
    EXPECT_FLOAT_EQ(fitted.picture.centre.y + fitted.picture.size.y / 2, -95);
    // Raised just onto the page, the options' top is at -260, which leaves the picture at most 165
    // of its 190 below its top of -95.
    EXPECT_GT(fitted.picture.size.y, 100);
    EXPECT_EQ(fitted.options.size, places.options.size);
    EXPECT_EQ(fitted.picture.size.x, 920);

    // Options that show no next button only come onto the page.
    const PagePlaces unbuttoned = keepOnPage(places, kPage, kNext, false);
    EXPECT_FLOAT_EQ(unbuttoned.options.centre.x, 0);
    EXPECT_TRUE(within(unbuttoned.options, kPage));
}

TEST(ChoiceRulesTest, APageThatFitsIsLaidOutAsTheLayoutPlacesIt) {
    struct Case {
        const char* what;
        PagePlaces places;
    };
    // Reasons to leave a page alone: the single row ends at -355 and the two rows at -370, both
    // above the button's top of -378, while options 550 high cannot fit a page of 500 wherever
    // they are put.
    const Case cases[] = {
        {"four pictures in a row", {{{0, -300}, {1150, 110}}, {}, false}},
        {"two rows beside the title picture", {{{246, -250}, {560, 240}}, {{-246, -275}, {560, 275}}, false}},
        {"taller than the page", {{{246, -250}, {490, 550}}, {}, false}},
    };
    for (const Case& c : cases) {
        const PagePlaces fitted = keepOnPage(c.places, kPage, kNext, true);
        EXPECT_EQ(fitted.options.centre, c.places.options.centre) << c.what;
        EXPECT_EQ(fitted.picture.centre, c.places.picture.centre) << c.what;
        EXPECT_EQ(fitted.picture.size, c.places.picture.size) << c.what;
    }
}

TEST(ChoiceRulesTest, OptionsWithNoRoomBesideTheNextButtonGoAboveIt) {
    // Four pictures in one row under a title picture, as wide as the page.
    const PagePlaces places{{{0, -425}, {1100, 110}}, {{0, -225}, {920, 200}}, true};
    // The row needs 1100 and only 745 is free beside the button, so it must rise until its bottom
    // is at -378 or higher. Its top is then at least -268, and the picture, whose top stays at
    // -125, must shrink from 200 to 143 or less.
    const PagePlaces fitted = keepOnPage(places, kPage, kNext, true);
    EXPECT_FLOAT_EQ(fitted.options.centre.x, 0);
    EXPECT_TRUE(apart(fitted.options, kNext));
    EXPECT_TRUE(within(fitted.options, kPage));
    EXPECT_TRUE(apart(fitted.options, fitted.picture));
    EXPECT_FLOAT_EQ(fitted.picture.centre.y + fitted.picture.size.y / 2, -125);
}

} // namespace
} // namespace pellomar
