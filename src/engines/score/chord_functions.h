#pragma once
// The chord functions of the native score library: the fingering generator, the difficulty classifier over its
// last run and the reverse search from held frets to chords. Strings go lowest first across this boundary.

#include "engines/score/render_tree.h"

#include <string>

namespace pellomar {

class ChordFretboard {
public:
    static void create();
    static void setTune(const Array<int>& tuneArr);
    /// The chord: a root (0 = C … 11 = B) and its intervals in semitones above the root.
    static void setRule(int chordBase, const Array<int>& ruleArr);
    /// 1 lists inversions too, 0 only fingerings with the root in the bass.
    static void enableTransform(int flag);
    static void exec();
    /// The fingerings of the last run: per fingering the fret (-1 muted, 0 open) and finger (0 open, 1 to 4) of every
    /// string, the tone names, a difficulty coefficient (lower is easier) and the inversion. Returns the count.
    static int getChordData(int stringNum, Array<Array<int>>& chordArrArr, Array<Array<int>>& fingerArrArr,
                            Array<Array<std::string>>& chordNameArrarr, Array<int>& chordCoefArr,
                            Array<int>& chordTransformArr);
    static int getMusicalLength();
    static int getStringNum();
    static void debug();

    static void* chordFretboardPtr;
};

class ChordClassify {
public:
    static void create();
    static void exec(void* chordFretboardPtr);
    /// Per class, one row per inversion of indexes into the generator's fingerings, and the row lengths. Returns
    /// the number of inversions.
    static int getClassifyData(Array<Array<int>>& simpleIndexArrArr, Array<int>& simpleLenArr,
                               Array<Array<int>>& middleIndexArrArr, Array<int>& middleLenArr,
                               Array<Array<int>>& highIndexArrArr, Array<int>& highLenArr,
                               Array<Array<int>>& complexIndexArrArr, Array<int>& complexLenArr);

    static void* chordClassifyPtr;
};

class ChordRecognize {
public:
    static void create();
    static void setTune(const Array<int>& tuneArr);
    /// One fret per string of the tuning, -1 for a string not held.
    static void search(const Array<int>& searchArr, int transformFlag);
    static int getSearchData(int stringNum, Array<std::string>& searchNameArr, Array<Array<int>>& searchArrArr,
                             Array<int>& searchRootArr, Array<int>& searchLenArr);

    static void* chordRecognizePtr;
};

} // namespace pellomar
