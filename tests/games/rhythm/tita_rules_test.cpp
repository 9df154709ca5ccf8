/*
 * Follows a row of note tiles from the beats of a score to the result of a play. Beats become
 * tiles with a start time, the tiles are given widths, pictures and words, and the judgements on
 * them are summed into a rate. That rate is held against a goal to decide between passing,
 * replaying and giving up, with a count of failed ends that the caller keeps between calls.
 */
#include "games/rhythm/tita/tita_rules.h"

#include <gtest/gtest.h>

#include <numeric>

namespace pellomar {
namespace {

using namespace rhythm_games;
using J = TiTaGameNodeCorrectStatus;

// Takes the duration before the measure, whereas the beat's own fields have the measure first;
// mind the order when adding beats.
TiTaBeat note(int duration, int measure, float time, bool dotted = false) {
    return {false, measure, duration, dotted, time};
}
TiTaBeat rest(int duration, int measure, float time) { return {true, measure, duration, false, time}; }

// Without a lead-in the two leading rests are skipped, and the row begins with the note at 2 s.
// With one, all of measure 0 is left out, notes included, and the row begins at 4 s even though a
// rest stands there.
TEST(TiTaRules, TheRowStartsAtTheFirstNoteOrAfterTheLeadInMeasure) {
    const std::vector<TiTaBeat> beats = {rest(4, 0, 0), rest(4, 0, 1), note(4, 0, 2), note(2, 0, 3),
                                         rest(4, 1, 4), note(4, 1, 5)};
    TileRow row = tileRow(beats, false, 0);
    EXPECT_EQ(row.tiles.size(), 4u) << "leading rests get no tiles";
    EXPECT_FLOAT_EQ(row.headTime, 2);
    row = tileRow(beats, true, 4);
    ASSERT_EQ(row.tiles.size(), 2u) << "the first measure is the lead-in; the rest after it is a tile";
    EXPECT_EQ(row.tiles[0].isEmpty, 1);
    EXPECT_FLOAT_EQ(row.headTime, 4);
    row = tileRow({rest(4, 0, 0), rest(4, 0, 1)}, false, 0);
    EXPECT_EQ(row.tiles.size(), 2u) << "all rests: the row starts at the first beat";
    EXPECT_FLOAT_EQ(row.headTime, 0);
}

// A larger duration number is a shorter note, as in 4 for a quarter and 8 for an eighth. The
// dotted half is 2 × 1.5 = 3 quarters wide, and widths plus gaps must end exactly at 1000.
TEST(TiTaRules, TilesAndTheirGapsFillTheRowExactly) {
    std::vector<TiTaGameNodeData> tiles(5);
    const int durations[] = {4, 8, 8, 2, 1};
    for (int i = 0; i < 5; ++i) tiles[std::size_t(i)].duration = durations[i];
    tiles[3].isDotted = 1;
    layTiles(tiles, 1000);
    const TiTaGameNodeData& last = tiles.back();
    EXPECT_NEAR(last.pos_x + last.contentSize_x, 1000, 1e-3);
    EXPECT_NEAR(tiles[3].contentSize_x, 1.5f * tiles[0].contentSize_x * 2, 1e-3) << "a dotted half is 1.5 halves";
    EXPECT_NEAR(tiles[1].pos_x, tiles[0].contentSize_x + kTileGap, 1e-3);
    // The animal goes by the duration alone: the dot on the half widens its tile but leaves it a
    // sheep.
    const TiTaGameNodeAnimal animals[] = {TiTaGameNodeAnimal::Ani_Horse, TiTaGameNodeAnimal::Ani_Mouse,
                                          TiTaGameNodeAnimal::Ani_Mouse, TiTaGameNodeAnimal::Ani_Sheep,
                                          TiTaGameNodeAnimal::Ani_Cow};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tiles[std::size_t(i)].nodeAnimalType, animals[i]) << i;
    // Two eighths side by side get the left and right halves of a joined picture.
    EXPECT_EQ(tiles[1].nodeSpriteType, TiTaGameNodeSpriteType::Eight_Mult_L);
    EXPECT_EQ(tiles[2].nodeSpriteType, TiTaGameNodeSpriteType::Eight_Mult_R);
    // A row without tiles has width 0, which avoids dividing by a sum of nothing.
    EXPECT_EQ(GetBaseNodeWidth({}, 1000), 0);
    EXPECT_EQ(GetAnimalShadowWidth(TiTaGameNodeAnimal::Ani_Cow), 180);
    EXPECT_EQ(GetAnimalShadowWidth(TiTaGameNodeAnimal::None), 0);
}

// A rest takes a blank without using up a word, so "ti" lands on the third tile. The double space
// adds no empty word, and there is one entry per tile even when the lyric runs out.
TEST(TiTaRules, WordsGoToSoundingTilesAndShortLyricsLeaveBlanks) {
    std::vector<TiTaGameNodeData> tiles(4);
    tiles[1].isEmpty = 1;
    const std::vector<std::string> words = tileWords(tiles, "ta  ti");
    const std::vector<std::string> wanted = {"ta", "", "ti", ""};
    EXPECT_EQ(words, wanted);
    EXPECT_EQ(tileWords(tiles, ""), std::vector<std::string>(4));
}

TEST(TiTaRules, TheRateCountsSoundingTilesAndDecidesTheEnd) {
    // right, wrong, rest, right, untouched (not yet counted)
    const std::vector<J> judged = {J::Right, J::Wrong, J::None, J::Right, J::None};
    const std::vector<bool> rests = {false, false, true, false, false};
    // Only the first four tiles count here. The rest is left out of the rate, so it is 2 of 3,
    // 66.67 cut to 66.
    TiTaGameOverData d = gameOverData(judged, rests, 4);
    EXPECT_EQ(d.correctNum, 2);
    EXPECT_EQ(d.wrongNum, 1);
    EXPECT_EQ(d.emptyNum, 1);
    EXPECT_FLOAT_EQ(d.correctRate, 66) << "two of three, rounded down";
    EXPECT_EQ(d.score, 20);
    // With the fifth tile counted as well, the untouched note adds to the right ones: 3 instead of
    // 2.
    EXPECT_EQ(gameOverData(judged, rests, 99).correctNum, 3) << "counted is at most the tiles";
    EXPECT_FLOAT_EQ(gameOverData({J::None}, {true}, 1).correctRate, 0) << "no sounding tile";
    EXPECT_FLOAT_EQ(gameOverData({}, {}, 0).correctRate, 0);

    // overStatus raises this counter through a reference, so the calls below depend on their
    // order: 79 and 0 are the first two failures, and 10 is the third, which reaches the limit of
    // 3.
    int failed = 0;
    EXPECT_EQ(overStatus(80, 80, failed, 3), TiTaGameOverStatus::Passed_Arrive) << "exactly the goal passes";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(overStatus(79, 80, failed, 3), TiTaGameOverStatus::RePlay);
    EXPECT_EQ(overStatus(0, 80, failed, 3), TiTaGameOverStatus::RePlay);
    EXPECT_EQ(overStatus(10, 80, failed, 3), TiTaGameOverStatus::Passed_NotArrive) << "the third failed end";
    // The same rate is written under two keys. Here d is still the result for four counted tiles.
    EXPECT_EQ(titaResultJson(d, 2, 15),
              R"({"Node_Wrong":1,"Node_Right":2,"Node_Empty":1,"ReplayNum":2,"Correct_Rate":66,"percentage":66,)"
              R"("time_consumed":15})");
}

} // namespace
} // namespace pellomar
