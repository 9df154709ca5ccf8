// How the beats of a measure are joined by stems and beams: the measure's groups, with rests at either end of a group
// standing alone, and the secondary beams of sixteenths and shorter inside a group. Tablature meshes, tablature
// sprites and the numbered notation's underlines all draw from these.
#pragma once

#include <vector>

namespace pellomar {

/// A run of beats drawn as one group: `first` counts from the measure's first beat.
struct BeamGroup {
    int first = 0;
    int count = 0;
    bool operator==(const BeamGroup&) const = default;
};

/// Splits the measure's groups (`lengths`, consecutive) so that leading and trailing rests become groups of one and
/// the beats from the first note to the last form one group. `isNote` holds one flag per beat of the measure; group
/// lengths that reach past it are cut at its end, and beats it holds beyond the groups stand alone.
std::vector<BeamGroup> beamGroups(const std::vector<int>& lengths, const std::vector<bool>& isNote);

/// One secondary beam within a group.
struct BeamSegment {
    enum class Kind { ToNext, HalfRight, HalfLeft };
    /// The note value the beam marks: 16, 32 or 64.
    int level = 16;
    /// The beat within the group the beam starts at.
    int beat = 0;
    Kind kind = Kind::ToNext;
    bool operator==(const BeamSegment&) const = default;
};

/// The beams of the levels 16, 32 and 64 for a group of beats of these note values (divisors of a whole note): a
/// beam to the next beat where both reach the level, a half beam where a beat reaches it alone, pointing to the
/// shorter neighbour, or away from the group's end.
std::vector<BeamSegment> secondaryBeams(const std::vector<int>& durations);

/// The levels a note value's flags mark (8 gives one, 16 two, 32 three, 64 four); 0 for a quarter and longer.
int flagCount(int duration);

} // namespace pellomar
