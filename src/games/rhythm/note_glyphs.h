// The note pictures of the rhythm rows that show one picture per beat (the scrolling notes and the ti-ta ball):
// rests by their length, notes by their value, and eighths as a lone flag or as the left, middle and right of a beamed
// group. A beamed group holds the consecutive sounding eighths of one measure.
//
//   std::vector<GlyphBeat> beats = ...;                 // one per beat, in order, rests included
//   auto groups = SplitEight_NodeDataByDuration(beats);  // runs of other beats and runs of eighths, in beat order
//   std::vector<RhythmGameNoteType> glyphs = glyphsOf(beats, groups);
#pragma once

#include <string>
#include <vector>

namespace pellomar::rhythm_games {

/// The picture of one beat; the first three are rests.
enum class RhythmGameNoteType {
    Empty_Four = 0,
    Empty_Two = 1,
    Empty_All = 2,
    All = 3,
    Two = 4,
    Two_Dot = 5,
    Four = 6,
    Eight_Single = 7,
    Eight_Mult_L = 8,
    Eight_Mult_M = 9,
    Eight_Mult_R = 10,
};
inline constexpr int kNoteTypeCount = 11;

inline bool isRestGlyph(RhythmGameNoteType t) { return static_cast<int>(t) <= 2; }

/// What the pictures are decided from.
struct GlyphBeat {
    bool rest = false;
    int measure = 0;
    /// Note value as a divisor of the whole note: 1, 2, 4, 8 ...
    int duration = 4;
    bool dotted = false;
};

/// The beats split into groups, each a list of beat indices, in beat order: every group is either a run of beats
/// that are not sounding eighths, or the consecutive sounding eighths of one measure.
std::vector<std::vector<int>> SplitEight_NodeDataByDuration(const std::vector<GlyphBeat>& beats);

/// The picture of every beat from its group. A sounding note of a value with no picture of its own (a sixteenth)
/// takes the quarter rest's, as the sets of pictures have no sixteenth.
std::vector<RhythmGameNoteType> glyphsOf(const std::vector<GlyphBeat>& beats,
                                         const std::vector<std::vector<int>>& groups);
inline std::vector<RhythmGameNoteType> glyphsOf(const std::vector<GlyphBeat>& beats) {
    return glyphsOf(beats, SplitEight_NodeDataByDuration(beats));
}

/// One line of every group for the log: its key, then per beat its duration, rest flag and measure.
std::string describeGroups(const std::vector<GlyphBeat>& beats, const std::vector<std::vector<int>>& groups);

} // namespace pellomar::rhythm_games
