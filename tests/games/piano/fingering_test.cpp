/*
 * Runs the fingering calculation over lists of beats, each beat being the pitches struck together,
 * and compares the fingers and the status given for each beat. Direction 1 asks for the right hand
 * and 0 for the left, so rising runs and chords mirror their fingers between the two. Fingers
 * count from 0 to 4, and a beat that cannot be fingered answers with an empty list.
 */
#include "games/piano/piano_fingering.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

struct Fingered {
    std::vector<int> fingers, statuses;
};

// Turns each pitch into a beat of its own and keeps one finger per beat. An empty answer becomes
// -9, which is no finger, so the list stays aligned with the pitches and a missing finger shows up
// as a mismatch.
Fingered single(std::vector<int> pitches, int direction) {
    std::vector<std::vector<int>> beats;
    for (int p : pitches) beats.push_back({p});
    const FingerEntity e = PianoFingeringProcess::calPianoFingering(beats, {}, direction);
    Fingered r;
    for (const auto& f : e.fingerIndexArrArr) r.fingers.push_back(f.empty() ? -9 : f.front());
    r.statuses = e.statusArr;
    return r;
}

TEST(PianoFingering, RunsOfSingleNotes) {
    const struct {
        std::vector<int> pitches;
        int direction;
        // In the eight-note scale the fourth note goes from finger 2 back to 0, and that change of
        // hand position is the beat with status 2.
        std::vector<int> fingers, statuses;
    } cases[] = {
        {{60, 62, 64}, 1, {0, 1, 2}, {0, 1, 1}},
        {{60, 62, 64}, 0, {2, 1, 0}, {0, 1, 1}},
        {{60, 62, 64, 65, 67, 69, 71, 72}, 1, {0, 1, 2, 0, 1, 2, 3, 4}, {0, 1, 1, 2, 1, 1, 1, 1}},
        {{60, 60, 62}, 1, {0, 0, 1}, {0, 1, 1}},           // a repeated key keeps its finger
        {{60, 72, 74}, 1, {0, 1, 2}, {4, 4, 1}},           // the octave leap cuts the run in two groups
    };
    for (const auto& c : cases) {
        const Fingered r = single(c.pitches, c.direction);
        EXPECT_EQ(r.fingers, c.fingers) << c.pitches.size() << " notes, hand " << c.direction;
        EXPECT_EQ(r.statuses, c.statuses) << c.pitches.size() << " notes, hand " << c.direction;
    }
}

TEST(PianoFingering, ChordsByPattern) {
    const struct {
        std::vector<int> pitches;
        // Fingers are listed from the lowest key up, whatever order the pitches came in: 64, 60,
        // 67 gives the right hand 0, 2, 4 for 60, 64, 67.
        std::vector<int> right, left;
    } cases[] = {
        {{60, 64}, {0, 3}, {3, 0}},
        {{60, 72}, {0, 4}, {4, 0}},
        {{61, 63}, {1, 2}, {2, 1}},
        {{61, 66}, {1, 3}, {3, 1}},
        {{64, 60, 67}, {0, 2, 4}, {4, 2, 0}},
        {{60, 65, 69, 72}, {0, 2, 3, 4}, {4, 2, 1, 0}},
        {{60, 62, 64, 65, 67, 69, 71}, {}, {}}, // seven keys
        {{60, 74}, {}, {}},                     // a ninth
    };
    for (const auto& c : cases) {
        for (int direction : {1, 0}) {
            std::vector<std::vector<int>> beats = {c.pitches};
            const FingerEntity e = PianoFingeringProcess::calPianoFingering(beats, {7}, direction);
            EXPECT_EQ(e.fingerIndexArrArr.front(), direction ? c.right : c.left) << c.pitches.front();
            // For a lone chord, status 1 goes with an empty answer and 0 with a fingered one.
            EXPECT_EQ(e.statusArr.front(), (direction ? c.right : c.left).empty() ? 1 : 0);
            EXPECT_TRUE(std::is_sorted(e.keyIndexArrArr.front().begin(), e.keyIndexArrArr.front().end()));
            EXPECT_EQ(e.beatRenderIndexArr, std::vector<int>{7});
        }
    }
}

TEST(PianoFingering, EveryBeatOfTheExerciseGetsAnAnswerInReach) {
    for (int direction : {1, 0}) {
        std::vector<std::vector<int>> beats = PianoFingeringProcess::testData();
        const FingerEntity e = PianoFingeringProcess::calPianoFingering(beats, {}, direction);
        // The sizes are asserted because the loop below indexes the answers by beat. A beat
        // without fingers passes that loop, since only the fingers given are held to the range.
        ASSERT_EQ(e.fingerIndexArrArr.size(), beats.size());
        ASSERT_EQ(e.statusArr.size(), beats.size());
        for (std::size_t i = 0; i < beats.size(); ++i)
            for (int f : e.fingerIndexArrArr[i]) EXPECT_TRUE(f >= 0 && f <= 4) << "beat " << i;
    }
}

} // namespace
} // namespace pellomar
