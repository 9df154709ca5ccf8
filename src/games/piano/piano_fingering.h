// Piano fingers for a sequence of beats of one hand: chords by fixed patterns, runs of single notes note by note
// through five moves (sequential, thumb under, crossing over the thumb, extension, contraction), and runs that leap
// by more than a fifth cut into groups whose first fingers are tried and scored by how each group hands over to the
// next. Pure functions; nothing is kept between calls.
#pragma once

#include <vector>

namespace pellomar {

/// Fingers 0 thumb .. 4 little finger. `direction` 1 is the right hand (fingers rise with pitch), 0 the left.
struct FingerEntity {
    /// Per beat: one finger for a single note, one per key (ascending) for a chord; empty for a chord that gets none.
    std::vector<std::vector<int>> fingerIndexArrArr;
    /// Per beat: its key indexes (pitch − 21), ascending.
    std::vector<std::vector<int>> keyIndexArrArr;
    /// Per beat: how its finger was found. Single notes: 0 the start rule, 1 sequential or a repeated key, 2 thumb
    /// under, 3 crossing over, 4 extension or a given first finger, 5 contraction. Chords: 0 fingered, 1 none.
    std::vector<int> statusArr;
    std::vector<int> beatRenderIndexArr;
};

class PianoFingeringProcess {
public:
    /// Fingers the beats (MIDI pitches 21..108, at least one a beat). The pitch arrays become key indexes, sorted.
    static FingerEntity calPianoFingering(std::vector<std::vector<int>>& pitchArrArr,
                                          const std::vector<int>& beatRenderIndexArr, int direction);
    static bool isBlackKey(int keyIndex);
    static bool isWhiteKey(int keyIndex);
    /// 0 for the same key, else the distance of their white positions (a black key counts as the white key above)
    /// plus one: a second is 2, a fifth 5, an octave 8.
    static int getKeyInterval(int key1, int key2);
    /// A chord's fingers, or empty when it gets none.
    static std::vector<int> chordFingerProcess(const std::vector<int>& keys, int direction);

    /// The test melody the waterfall's developer entry fingers: 169 beats of MIDI pitches.
    static const std::vector<std::vector<int>>& testData();
};

} // namespace pellomar
