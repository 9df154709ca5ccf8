// Where the beam of a game staff's coloured heads runs, as an engraver places one: straight across its group, every
// stem ending on it, sloped a little with the tune, and clear of the staff lines at both ends, so that it never reads
// as a line drawn thicker.
#pragma once

#include "engines/score/render_tree.h"

namespace pellomar::notationrules {

/// Game stems are drawn this share of a plain stem's three and a half spaces (`shortenedStemEnd`), and at least
/// `kGameStemSpaces` long from the head nearest their beam to the beam's outer edge.
inline constexpr float kGameStemScale = 0.7f, kGameStemSpaces = 2.5f;
/// A stem that reaches towards the middle line stops this many spaces short of it (a plain stem reaches it).
inline constexpr float kGameStemShortOfMiddle = (1 - kGameStemScale) * 3.5f;
/// Where the beams of sixteenths and shorter stand, one under the other, in spaces from the outer edge.
inline constexpr float kGameBeamStep = 0.75f;
/// The least white, in spaces, between a beam's edge and a staff line's, where the beam does not meet the line.
inline constexpr float kGameBeamClear = 0.18f;
/// The steepest a beam runs: at most a space from its first stem to its last, and no steeper than this rise a unit.
inline constexpr float kGameBeamMostSlant = 1, kGameBeamMostSlope = 0.25f;

/// The beam of one group: the line its outer edge (the side away from the heads) runs along, over the beats' places
/// in their measure (`beatOffsetMeasureWidth`). Every stem of the group ends on it.
struct GameBeam {
    float x0 = 0, y0 = 0, slope = 0;
    /// The stems go up from their heads, and the beam stands over them.
    bool up = true;
    /// How many beams the group's shortest note has (one for eighths, two for sixteenths).
    int levels = 1;
    float at(float x) const { return y0 + slope * (x - x0); }
};

/// Places the beam over beats `first` to `last` of `beats` on a staff whose lines stand at 0 to 4 spaces, one beam
/// `thickness` thick. Rests inside the group are passed over.
///
/// The beam follows the tune from the first note to the last by half of what it rises (a second slants it a quarter
/// space), in quarter spaces, at most `kGameBeamMostSlant` and `kGameBeamMostSlope`, and lies flat where the ends
/// are level or an inner note stands out towards it. Each of its beams keeps `kGameBeamClear` from every line at
/// both ends; a beam some half a space thick may instead straddle a line or have an edge along one, as engraved
/// beams do, while a thinner one would read there as the line drawn thicker. Of the places that do, within a space
/// and a half of the heads' least stems (`kGameStemSpaces`), it takes the one whose stems are least lengthened on
/// the average, a slant given up counting as half as much. Where none does, the outer beam alone is kept clear;
/// where none does that either, it stands where the stems' length puts it.
GameBeam placeGameBeam(const Array<BeatRender>& beats, int first, int last, float spaceHeight, float thickness);

/// Where the stem of beat `index` ends on a game staff: on its group's beam when it is beamed (the groups of
/// `beamedGroups(runsFrom, runsFrom, beats, groups)`), otherwise where `shortenedStemEnd` puts it.
float gameStemEnd(const Array<BeatRender>& beats, int index, int runsFrom, const MeasureCommon& groups,
                  float spaceHeight, float thickness);

} // namespace pellomar::notationrules
