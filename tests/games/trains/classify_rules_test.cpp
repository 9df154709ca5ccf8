/*
 * Pins the classification train's rules to fixed values, from reading a material through layout
 * and group order to the result record, the ending and the verdict. Groups are kept in order under
 * their index in the material, and a group without cards leaves a gap that the stepping functions
 * must bridge. Two counts feed the later rules: the wrong drops, set against all drags for the
 * percentage and against the boarded cards for the verdict. The sample test near the end joins
 * reading and verdict by playing a real material with random drags.
 */
#include "games/trains/classify_rules.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <random>

namespace pellomar::trains {
namespace {

TEST(ClassifyRules, TheMaterialKeepsGroupsWithCardsUnderTheirOwnIndex) {
    const JsonNode entries = JsonNode::parse(R"([{"material_data":[{"version":1,"name":"分类","bg":"b.png",
        "groupArr":[
          {"pageAudio":"a.mp3","instrumentList":[{"img":"e.svg","audio":"e.mp3","isTrue":1},{"img":"","isTrue":"1"},
                                                  {"img":"d.svg","isTrue":2}]},
          {"pageAudio":"b.mp3","instrumentList":[]},
          {"instrumentList":[{"img":"s.svg","isTrue":1}]}]}]}])");
    const ClassifyMaterial m = readClassifyMaterial(entries);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.version, 1);
    EXPECT_EQ(m.name, "分类");
    EXPECT_TRUE(m.changeGameMode);
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.groups.begin()->first, 0);
    EXPECT_EQ(m.groups.rbegin()->first, 2) << "the empty group keeps its index free";
    // The number 1 and the text "1" both mark a belonging card, while 2 does not. A missing sound
    // reads as empty text, and a card with neither picture nor sound is still kept.
    const std::vector<ZqGameInstrumentData> first{{"e.mp3", "e.svg", true}, {"", "", true}, {"", "d.svg", false}};
    EXPECT_EQ(m.groups.at(0), first);
    // Groups and tips both number two here without covering the same groups: the tips come from
    // groups 0 and 1, the cards from groups 0 and 2.
    EXPECT_EQ(m.pageAudio.size(), 2u) << "the tip of the empty group is still fetched";
}

TEST(ClassifyRules, TheThemeSwitchNeedsABackgroundAndAFirstTip) {
    // The presence of the keys decides, not their content. Two empty texts switch the theme on,
    // while a missing bg, or a first group without pageAudio, leaves it off even when a later
    // group has a tip.
    const std::pair<const char*, bool> cases[] = {
        {R"([{"material_data":[{"bg":"","groupArr":[{"pageAudio":""}]}]}])", true},
        {R"([{"material_data":[{"groupArr":[{"pageAudio":"a"}]}]}])", false},
        {R"([{"material_data":[{"bg":"b","groupArr":[{"x":1},{"pageAudio":"a"}]}]}])", false},
    };
    for (auto [text, on] : cases) EXPECT_EQ(readClassifyMaterial(JsonNode::parse(text)).changeGameMode, on) << text;
}

TEST(ClassifyRules, NoEntriesOrNoMaterialDealNothing) {
    // Each text stops the reader at another point: no entry, an entry without material_data, an
    // empty material_data, and then an object or a null where a list is expected.
    for (const char* text : {"[]", R"([{}])", R"([{"material_data":[]}])", "{}", "null"}) {
        const ClassifyMaterial m = readClassifyMaterial(JsonNode::parse(text));
        EXPECT_FALSE(m.found) << text;
        EXPECT_TRUE(m.groups.empty()) << text;
    }
}

TEST(ClassifyRules, TheLevelStripShrinksWithFewerGroups) {
    const LevelStrip six = levelStripFor(6);
    EXPECT_FLOAT_EQ(six.stripWidth, 383);
    EXPECT_FLOAT_EQ(six.stripX, -191.5f);
    EXPECT_FLOAT_EQ(six.backWidth, 320);
    EXPECT_FLOAT_EQ(six.backX, -190);
    // Four groups fewer take 166.67 off both widths, about 41.67 for each group: 383 becomes
    // 216.33 and 320 becomes 153.33. The strip's x stays at minus half its width, which keeps it
    // centred.
    const LevelStrip two = levelStripFor(2);
    EXPECT_NEAR(two.stripWidth, 216.33f, 0.01f);
    EXPECT_NEAR(two.stripX, -108.17f, 0.01f);
    EXPECT_NEAR(two.backWidth, 153.33f, 0.01f);
}

TEST(ClassifyRules, CardsStandInACentredRow) {
    // Centres lie one card and a gap of 100 apart, here 300, and the middle of the row is 0. An
    // even row has no card at 0, so its two inner cards must mirror each other.
    EXPECT_FLOAT_EQ(cardX(0, 3, 200), -300);
    EXPECT_FLOAT_EQ(cardX(1, 3, 200), 0);
    EXPECT_FLOAT_EQ(cardX(2, 3, 200), 300);
    EXPECT_FLOAT_EQ(cardX(0, 1, 300), 0);
    EXPECT_FLOAT_EQ(cardX(0, 2, 200) + cardX(1, 2, 200), 0);
}

TEST(ClassifyRules, ARowTooWideShrinksToFitItsField) {
    // Four cards of the landscape sample in the upright field (750 less two margins of 40).
    EXPECT_FLOAT_EQ(cardRowWidth(4, 200), 1100);
    // Four cards of 200 and three gaps of 100 make 1100, so a room of 670 shrinks the row to about
    // 0.61.
    EXPECT_FLOAT_EQ(cardRowScale(cardRowWidth(4, 200), 670), 670.0f / 1100);
    // A row that fits, even exactly, keeps its size and is not enlarged. An empty row and a room
    // of 0 both give 1, which avoids a division by zero and cards scaled to nothing.
    const struct {
        float row, room, scale;
    } cases[] = {{800, 1254, 1}, {800, 800, 1}, {1600, 800, 0.5f}, {0, 670, 1}, {800, 0, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(cardRowScale(c.row, c.room), c.scale) << c.row << " in " << c.room;
    EXPECT_FLOAT_EQ(cardRowWidth(0, 200), 0);
    EXPECT_FLOAT_EQ(cardRowWidth(1, 300), 300);
}

TEST(ClassifyRules, SlotsFillFromTheLast) {
    // With four slots the order is 3, 2, 1, 0, so the slot is the count less one less those
    // already filled.
    for (int filled = 0; filled < 4; ++filled) EXPECT_EQ(compartmentSlotFor(4, filled), 3 - filled);
}

TEST(ClassifyRules, GroupsFollowEachOtherOverGaps) {
    const ClassifyGroups groups{{0, {{}}}, {2, {{}}}, {5, {{}}}};
    EXPECT_EQ(firstGroup(groups), 0);
    // The step goes to the next index that exists, not to index + 1, and an empty optional marks
    // the end of the game.
    EXPECT_EQ(nextGroup(groups, 0), 2);
    EXPECT_EQ(nextGroup(groups, 2), 5);
    EXPECT_EQ(nextGroup(groups, 5), std::nullopt);
    // A slot is the group's place among those present, not its index: index 5 is third and gives
    // 2. An index without a group gives -1.
    EXPECT_EQ(groupSlot(groups, 5), 2) << "the third ticket";
    EXPECT_EQ(groupSlot(groups, 1), -1);
    EXPECT_EQ(firstGroup({}), std::nullopt);
    const ClassifyGroups later{{3, {{}}}};
    EXPECT_EQ(firstGroup(later), 3) << "a material whose first groups are empty starts at its first cards";
}

TEST(ClassifyRules, ThePercentageIsTheShareOfDragsNotWrong) {
    // The share is drags less wrong over drags, in percent and rounded: 1 wrong of 8 is 87.5 and
    // gives 88. Counts that cannot belong together are held between 0 and 100, so 7 wrong of 2
    // gives 0, and no drags give 0 as well.
    const std::tuple<int, int, int> cases[] = {
        {2, 6, 67}, {0, 4, 100}, {0, 0, 0}, {3, 3, 0}, {1, 8, 88}, {1, 200, 100}, {7, 2, 0}, {-1, 4, 100},
    };
    for (auto [wrong, drags, share] : cases) EXPECT_EQ(classifyPercentage(wrong, drags), share) << wrong << "/" << drags;
}

TEST(ClassifyRules, TheRecordNamesKind25AndEveryCount) {
    // The time appears twice, cut to 12 as total_time and whole as time_consumed. The percentage
    // is worked out from the counts, 2 wrong of 6 drags, and the kind is written by the function
    // since no argument carries it.
    EXPECT_EQ(classifyResultJson({12.5f, "g1", 1, 9, 6, 2}),
              R"({"total_time":12,"game_type":25,"game_id":"g1","mode":1,"clickNum":9,"dragNum":6,"wrongNum":2,)"
              R"("percentage":67,"time_consumed":12.5})");
    EXPECT_NE(classifyResultJson({}).find(R"("percentage":0)"), std::string::npos) << "no drags: 0, not NaN";
}

TEST(ClassifyRules, TheEndFollowsTheLookAndTheHost) {
    struct Case {
        ClassifyEndCase in;
        ClassifyEndKind kind;
        bool panel, post, next;
    };
    // Look 0 shows its panel and posts even in a challenge. Look 1 in a challenge drops the panel
    // and goes on, unless gameError is set: then the panel returns and nothing is posted.
    const Case cases[] = {
        {{.version = 0}, ClassifyEndKind::Report, true, true, false},
        {{.version = 0, .testLibrary = true}, ClassifyEndKind::Numbers, true, true, false},
        // A challenge goes on to its next game or its result: a run that cannot go on would leave it standing still.
        {{.version = 0, .challenge = true}, ClassifyEndKind::Report, true, true, true},
        {{.version = 1}, ClassifyEndKind::AskAgainOrOn, true, true, false},
        {{.version = 1, .challenge = true}, ClassifyEndKind::Report, false, true, true},
        {{.version = 1, .challenge = true, .gameError = true}, ClassifyEndKind::Report, true, false, false},
        {{.version = 1, .totalIndex = 3, .gameCount = 0}, ClassifyEndKind::PlayAgain, true, true, false},
        {{.version = 1, .totalIndex = 3, .gameCount = 2}, ClassifyEndKind::Report, false, true, true},
        {{.version = 2}, ClassifyEndKind::Report, true, true, false},
    };
    for (const Case& c : cases) {
        const ClassifyEnd end = classifyEndFor(c.in);
        EXPECT_EQ(end.kind, c.kind) << c.in.version << c.in.challenge << c.in.totalIndex;
        // The three flags are not compared for a run that is played again, so the values in that
        // row state no rule.
        if (end.kind == ClassifyEndKind::PlayAgain) continue;
        EXPECT_EQ(end.isShowDefaultPanel, c.panel) << c.in.version << c.in.challenge;
        EXPECT_EQ(end.isPostToServer, c.post) << c.in.version << c.in.challenge;
        EXPECT_EQ(end.isCanNext, c.next) << c.in.version << c.in.challenge;
    }
    // The count returned is the one for the next run. With totalIndex 3, a count of 1 comes back
    // as 2, and 2 is the last of three runs, which the table expects to end in a Report.
    EXPECT_EQ(classifyEndFor({.version = 1, .totalIndex = 3, .gameCount = 1}).gameCount, 2);
}

// Every belonging card boards in the end, so only the wrong drops tell sorting from dragging at random.
TEST(ClassifyRules, TheCardPassesOnlyWhenMostDropsOnTheTrainWereRight) {
    const GameVerdict clean = classifyVerdict(4, 0);
    EXPECT_TRUE(clean.won);
    EXPECT_EQ(clean.stars, 3);
    EXPECT_EQ(clean.words, "所有乐器都坐上了火车，一次也没放错！");
    // The pass line lies between these cases: 6 boarded with 1 wrong is 6 of 7 drops, about 86 in
    // a hundred, as is 12 with 2. Five with 1 is 5 of 6, about 83, and fails.
    const GameVerdict slip = classifyVerdict(6, 1);
    EXPECT_TRUE(slip.won);
    EXPECT_EQ(slip.words, "所有乐器都坐上了火车，放错了1次");
    const GameVerdict slips = classifyVerdict(12, 2);
    EXPECT_TRUE(slips.won);
    EXPECT_EQ(slips.words, "所有乐器都坐上了火车，放错了2次");
    // Five cards boarded with one slip is how a child dragging at random often boards the sample's two groups.
    const GameVerdict five = classifyVerdict(5, 1);
    EXPECT_FALSE(five.won);
    EXPECT_EQ(five.words, "放错了1次，再来一次吧！");
    // Named for its drops: 5 right and 2 wrong make seven, about 71 in a hundred.
    const GameVerdict seven = classifyVerdict(5, 2);
    EXPECT_FALSE(seven.won);
    EXPECT_EQ(seven.words, "放错了2次，再来一次吧！");
    const GameVerdict random = classifyVerdict(4, 9);
    EXPECT_FALSE(random.won);
    EXPECT_EQ(random.stars, 1);
    EXPECT_NE(random.words.find("放错了9次"), std::string::npos);
    EXPECT_FALSE(random.score.has_value());
}

TEST(ClassifyRules, TheSampleTrainIsNotPassedByCardsDraggedAtRandom) {
    // A child who drags any card onto the train: a card that does not belong comes back and may be dragged again.
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/instrument-train/material.json");
    ASSERT_TRUE(text);
    const ClassifyMaterial m = readClassifyMaterial(JsonNode::parse(*text)["data"]["data"][0]["game_data"]);
    ASSERT_TRUE(m.found);
    // A fixed seed repeats the same runs on a given standard library, so the check does not pass
    // one day and fail the next.
    std::mt19937 roll(85);
    constexpr int kRuns = 20000;
    int passed = 0;
    for (int run = 0; run < kRuns; ++run) {
        int boarded = 0, wrong = 0;
        for (const auto& [index, cards] : m.groups) {
            int right = 0, others = 0;
            for (const ZqGameInstrumentData& card : cards) (card.isCorrect ? right : others) += 1;
            // The group ends when its last belonging card has boarded; one with no belonging cards
            // ends at once. Others never shrinks, because a wrong card comes back: with 2 right
            // and 1 other the chance of a slip is 1 in 3, and after one boards it is 1 in 2.
            while (right > 0) {
                if (std::uniform_int_distribution<int>(0, right + others - 1)(roll) < right) {
                    --right;
                    ++boarded;
                } else {
                    ++wrong;
                }
            }
        }
        if (classifyVerdict(boarded, wrong).won) ++passed;
    }
    // Ten belonging cards over four groups: a child who drags at random passes fewer than one run in a thousand.
    EXPECT_LT(passed, kRuns / 1000) << passed << " of " << kRuns << " runs passed";
    // One who sorts, and slips once, passes.
    int belonging = 0;
    for (const auto& [index, cards] : m.groups)
        for (const ZqGameInstrumentData& card : cards) belonging += card.isCorrect ? 1 : 0;
    EXPECT_TRUE(classifyVerdict(belonging, 1).won) << belonging << " cards boarded";
}

} // namespace
} // namespace pellomar::trains
