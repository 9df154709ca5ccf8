/*
 * Checks how a row of beats is split into groups and how each beat then gets its picture. The
 * split decides which eighths are beamed, and the place of an eighth in its group selects the
 * left, middle, right or single picture. The groups are lists of indices into the row, so beats
 * and groups must belong together when both are passed on.
 */
#include "games/rhythm/note_glyphs.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace rhythm_games;
using T = RhythmGameNoteType;

// These helpers put the duration first, unlike the fields of the beat, and let the measure default
// to 0.
GlyphBeat note(int duration, int measure = 0, bool dotted = false) { return {false, measure, duration, dotted}; }
GlyphBeat rest(int duration, int measure = 0) { return {true, measure, duration, false}; }

TEST(NoteGlyphs, EveryValueHasItsPicture) {
    struct Case {
        GlyphBeat beat;
        T glyph;
    } cases[] = {
        {rest(4), T::Empty_Four},   {rest(8), T::Empty_Four},  {rest(2), T::Empty_Two},
        {rest(1), T::Empty_All},    {note(1), T::All},         {note(1, 0, true), T::All},
        {note(2), T::Two},          {note(2, 0, true), T::Two_Dot}, {note(4), T::Four},
        {note(4, 0, true), T::Four}, {note(8), T::Eight_Single},
        // No sixteenth picture: it shows the quarter rest's.
        {note(16), T::Empty_Four},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glyphsOf({c.beat}).at(0), c.glyph) << c.beat.duration << (c.beat.rest ? " rest" : " note");
}

TEST(NoteGlyphs, EighthsBeamWithinAMeasureOnly) {
    // q | e e e | e (next measure) e | r(8) e | e q
    const std::vector<GlyphBeat> beats = {note(4, 0), note(8, 0), note(8, 0), note(8, 0), note(8, 1), note(8, 2),
                                          rest(8, 2), note(8, 2), note(8, 3), note(4, 3)};
    const auto groups = SplitEight_NodeDataByDuration(beats);
    // Beats 1 to 3 share measure 0 and form one group. Beats 4 and 5 are split by the bar line, 5
    // and 7 by the rest between them, and 7 and 8 by the next bar line.
    const std::vector<std::vector<int>> wanted = {{0}, {1, 2, 3}, {4}, {5}, {6}, {7}, {8}, {9}};
    EXPECT_EQ(groups, wanted);
    const std::vector<T> glyphs = glyphsOf(beats, groups);
    const std::vector<T> wantedGlyphs = {T::Four,         T::Eight_Mult_L, T::Eight_Mult_M, T::Eight_Mult_R,
                                         T::Eight_Single, T::Eight_Single, T::Empty_Four,   T::Eight_Single,
                                         T::Eight_Single, T::Four};
    EXPECT_EQ(glyphs, wantedGlyphs);
}

TEST(NoteGlyphs, RunsOfOtherBeatsStayTogetherAndTheLastRunIsKept) {
    const std::vector<GlyphBeat> beats = {rest(4), rest(4), note(2), note(8), note(8)};
    // The last run ends with the row, with no beat after it to close it, so it has to be added
    // after the final beat.
    const std::vector<std::vector<int>> wanted = {{0, 1, 2}, {3, 4}};
    EXPECT_EQ(SplitEight_NodeDataByDuration(beats), wanted);
    EXPECT_TRUE(SplitEight_NodeDataByDuration({}).empty());
    // In each bracket the duration comes first, followed by 1 for a rest or 0 for a note.
    EXPECT_EQ(describeGroups(beats, wanted), "0: [4,1,0] [4,1,0] [2,0,0]; 1: [8,0,0] [8,0,0]; ");
}

} // namespace
} // namespace pellomar
