// The geometry of the bird staffs as plain functions: where ledger lines, bar lines and clefs go. A note at staff
// place p (half staff-spaces above the bottom line: 0 the bottom line, 8 the top one) stands at p × space / 2.
#pragma once

#include <string>
#include <vector>

namespace pellomar::birdstaff {

/// The places of the ledger lines over the staff for a beat reaching `maxPositionIndex`: 10, 12, ... up to it.
std::vector<int> ledgerPlacesAbove(int maxPositionIndex);
/// The places of the ledger lines under the staff for a beat reaching `minPositionIndex`: -2, -4, ... down to it.
std::vector<int> ledgerPlacesBelow(int minPositionIndex);

/// How far the opening bar line of a measure moves left into the last beat of the measure before: none for the
/// first measure, else at most the base note width and at most half that beat's width less 20.
float barLineShift(int measureIndex, float baseNoteWidth, float previousBeatWidth);

enum class ClefPicture { Treble, Bass, CClef };

struct ClefPlace {
    ClefPicture picture = ClefPicture::Treble;
    float y = 0;
    float scale = 1;
};

/// Whether a measure draws its clef: the first measure does, and one whose clef differs from the one before.
bool drawsClef(int measureIndex, int previousClef, int clef);
/// The picture, height and scale of a clef code (2 bass, 3 and 4 C clef, any other treble) on a staff of space
/// `spaceHeight`; the first measure draws it a little larger.
ClefPlace clefPlace(int clef, bool firstMeasure, float spaceHeight, float globalScale);

/// The bird index a bird root's name carries ("ccNode-3" and "ccNode-3-1" are bird 3); -1 when it has none.
int birdIndexOfRootName(const std::string& name);

} // namespace pellomar::birdstaff
