// The listening extras of the tap-rhythm engine as plain rules: grading a sung run from pitch, rhythm, singing names
// and completeness; grouping beats for the per-measure speech check; matching recognised syllables to the degrees of a
// measure's beats; and the queue of recorded blocks that wait for a speech recognizer.
#pragma once

#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::rhythm {

/// Whether a syllable code of the recognizer stands for a beat of this numbered-notation degree: 1 to 7 the degree
/// itself, 8 the degrees 1 and 5, 9 the degrees 2, 3 and 7, 10 the degrees 4 and 6; anything else nothing.
bool syllableMatches(int code, int degree);

/// One 0 or 1 per beat, in beat order: the beats of a measure (by degree) matched against the codes sung for it,
/// allowing for as many extra or missing syllables as the two counts differ by.
std::vector<int> alignSyllables(const std::vector<int>& degrees, const std::vector<int>& codes);

/// The shares a sung run is graded from; each is 0 when nothing was counted.
struct SingingShares {
    float names = 0;  // beats whose singing name was right, of all the beats checked
    float pitch = 0;  // beats judged in tune, of all the beats judged
    float rhythm = 0; // beats whose result came within the time window, of all the beats judged
};

/// The points of a sung run and its letter level.
struct SingingGrade {
    float pitch = 0, rhythm = 0, names = 0, completeness = 0;
    float total = 0;
    std::string level;
};

/// A share that never divides by zero.
float shareOf(int part, int whole);
SingingShares singingShares(const std::map<int, int>& nameResults, const GameScore& score,
                            const std::map<int, int>& offsets);
SingingGrade gradeSinging(const SingingShares& shares);
/// "E" up to 19 points, "D" up to 39, "C" up to 59, "B" up to 80, else "A".
std::string singingLevel(float total);

/// The beat indices (`beatRenderIndex`) of the sounding beats, grouped by their measure, or in threes.
std::map<int, std::vector<int>> groupBeats(const Array<BeatRender>& beats, bool byMeasure);

/// A recognizer's answer for one queued block: the block's measure key and the codes sung, in order.
struct RecognizerAnswer {
    int index = 0;
    std::vector<int> codes;
};
/// None for text that is not an answer.
std::optional<RecognizerAnswer> parseRecognizerAnswer(const std::string& json);

/// Per-beat name results from the codes recognised per measure: a measure without an answer scores 0 for each beat.
std::map<int, int> nameResults(const std::map<int, std::vector<int>>& beatsByMeasure,
                               const std::map<int, std::vector<int>>& codesByMeasure,
                               const std::map<int, int>& degreeOfBeat);

/// Recorded sample blocks waiting for the speech recognizer, oldest first, each with its measure key. The head is the
/// block whose answer is awaited. Safe to use from several threads: the two lists change together under one lock.
class SampleBlockQueue {
public:
    struct Block {
        std::vector<std::uint8_t> bytes;
        int key = 0;
    };
    /// Appends a block; true when it is now the only one, so it goes to the recognizer at once.
    bool push(std::vector<std::uint8_t> bytes, int key);
    /// Moves the queue on: with `complate` the head's answer has come and it is dropped. Returns the key of the head
    /// that now waits for the recognizer, if any.
    std::optional<int> processAudioBytes(bool complate);
    std::optional<Block> head() const;
    int size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> bytesList;
    std::vector<int> bytesIndexList; // the measure key of each block, parallel to `bytesList`
};

} // namespace pellomar::rhythm
