/*
 * Checks chord fingering for fretted instruments: which shapes fingerChord offers, how classify
 * grades a shape, and how recognizeChord and parseChordSymbol get from frets or text back to a
 * chord. Roots are pitch classes with C as 0, and intervals are semitones above the root, which is
 * itself left out, so {4, 7} is a major triad. Frets and fingers follow the order of the tuning's
 * strings, with -1 for a muted one.
 */
#include "chords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar::score {
namespace {

const std::vector<int> kGuitar = {40, 45, 50, 55, 59, 64};
// The first string sounds above the two after it, so here string order is not pitch order.
const std::vector<int> kUkulele = {67, 60, 64, 69};

bool has(const std::vector<Fingering>& all, const std::vector<int>& frets) {
    return std::any_of(all.begin(), all.end(), [&](const Fingering& f) { return f.frets == frets; });
}

TEST(Chords, PreferredShapesAreAmongTheFingerings) {
    struct Case {
        const std::vector<int>& tuning;
        int root;
        std::vector<int> intervals, shape;
    } cases[] = {
        {kUkulele, 4, {4, 7}, {4, 4, 4, 2}},           {kUkulele, 4, {3, 7}, {0, 4, 3, 2}},
        {kUkulele, 5, {4, 7}, {2, 0, 1, 0}},           {kUkulele, 5, {3, 7}, {1, 0, 1, 3}},
        {kGuitar, 5, {4, 7}, {1, 3, 3, 2, 1, 1}},      {kGuitar, 7, {4, 7}, {3, 2, 0, 0, 0, 3}},
        {kGuitar, 9, {3, 7}, {0, 0, 2, 2, 1, 0}},      {kGuitar, 4, {3, 7}, {0, 2, 2, 0, 0, 0}},
        {kGuitar, 1, {3, 7, 10}, {-1, 4, 6, 4, 5, 4}}, {kGuitar, 1, {3, 7}, {-1, 4, 6, 6, 5, 4}},
        {kGuitar, 11, {3, 7}, {-1, 2, 4, 4, 3, 2}},    {kGuitar, 11, {4, 7}, {-1, 2, 4, 4, 4, 2}},
        {kGuitar, 9, {2, 7}, {-1, 0, 2, 2, 0, 0}},     {kGuitar, 0, {4, 7, 10}, {-1, 3, 2, 3, 1, 0}},
        {kGuitar, 0, {4, 7, 11}, {-1, 3, 2, 0, 0, 0}}, {kGuitar, 4, {3, 7, 10}, {0, 2, 2, 0, 3, 0}},
        {kGuitar, 6, {3, 7}, {2, 4, 4, 2, 2, 2}},      {kGuitar, 5, {4, 7, 11}, {-1, -1, 3, 2, 1, 0}},
        {kGuitar, 7, {3, 7}, {3, 5, 5, 3, 3, 3}},      {kGuitar, 8, {3, 7}, {4, 6, 6, 4, 4, 4}},
    };
    // Asks for membership, not rank. The first case works out as 67+4, 60+4, 64+4 and 69+2, which
    // modulo 12 give 11, 4, 8 and 11: the tones of E major.
    for (const Case& c : cases)
        EXPECT_TRUE(has(fingerChord(c.tuning, c.root, c.intervals, true), c.shape))
            << "root " << c.root << " shape " << ::testing::PrintToString(c.shape);
}

TEST(Chords, FingersFollowTheFrets) {
    auto all = fingerChord(kGuitar, 0, {4, 7, 10}, true);
    auto c7 = std::find_if(all.begin(), all.end(),
                           [](const Fingering& f) { return f.frets == std::vector<int>{-1, 3, 2, 3, 1, 0}; });
    ASSERT_NE(c7, all.end());
    // Two strings share fret 3 and get fingers 3 and 4, the lower string first; in the barre shape
    // below, the three strings at fret 1 share finger 1 instead.
    EXPECT_EQ(c7->fingers, (std::vector<int>{-1, 3, 2, 4, 1, 0})) << "muted -1, open 0, fingers by fret";
    // String 1 sounds 45 + 3 = 48, a C; the muted string has an empty name.
    EXPECT_EQ(c7->names[1], "C");
    EXPECT_EQ(c7->names[0], "");
    auto f = fingerChord(kGuitar, 5, {4, 7}, true);
    auto barre = std::find_if(f.begin(), f.end(),
                              [](const Fingering& x) { return x.frets == std::vector<int>{1, 3, 3, 2, 1, 1}; });
    ASSERT_NE(barre, f.end());
    EXPECT_EQ(barre->fingers, (std::vector<int>{1, 3, 4, 2, 1, 1}));
}

TEST(Chords, EveryFingeringSoundsOnlyChordTonesWithAllOfThem) {
    for (const auto& tuning : {kGuitar, kUkulele}) {
        for (int root = 0; root < 12; root += 5) {
            for (const ChordQuality& q : chordQualities()) {
                std::vector<bool> tone(12, false);
                tone[static_cast<size_t>(root)] = true;
                // The sum can pass the octave: root 10 with a fifth is 17, which wraps to 5.
                for (int i : q.intervals) tone[static_cast<size_t>((root + i) % 12)] = true;
                for (const Fingering& f : fingerChord(tuning, root, q.intervals, true)) {
                    for (size_t s = 0; s < tuning.size(); ++s) {
                        if (f.frets[s] < 0) continue;
                        ASSERT_TRUE(tone[static_cast<size_t>((tuning[s] + f.frets[s]) % 12)]) << q.suffix;
                        // Holds both ways: an open string takes finger 0, and a pressed one must
                        // not.
                        EXPECT_EQ(f.fingers[s] == 0, f.frets[s] == 0) << "an open string has finger 0";
                    }
                }
            }
        }
    }
}

TEST(Chords, WithoutInversionsTheRootIsInTheBass) {
    for (const Fingering& f : fingerChord(kGuitar, 7, {4, 7}, false)) {
        size_t s = 0;
        while (f.frets[s] < 0) ++s;
        // Guitar strings run from the lowest up, so the first one not muted carries the bass.
        EXPECT_EQ((kGuitar[s] + f.frets[s]) % 12, 7);
        EXPECT_EQ(f.inversion, 0);
    }
}

TEST(Chords, ClassesGoFromOpenToStretched) {
    Fingering g{{3, 2, 0, 0, 0, 3}, {2, 1, 0, 0, 0, 3}, {}, 0, 0};
    Fingering f{{1, 3, 3, 2, 1, 1}, {1, 3, 4, 2, 1, 1}, {}, 0, 0};
    // The B minor shape moved up ten frets. It spans three frets just as f does, so span alone
    // cannot tell the two apart.
    Fingering far{{-1, 12, 14, 14, 13, 12}, {-1, 1, 3, 4, 2, 1}, {}, 0, 0};
    EXPECT_EQ(classify(g), ChordClass::Simple);
    EXPECT_EQ(classify(f), ChordClass::High);
    EXPECT_EQ(classify(far), ChordClass::Complex);
}

TEST(Chords, RecognizeNamesTheHeldChord) {
    auto matches = recognizeChord(kGuitar, {-1, 3, 2, 0, 1, 0});
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].name, "C");
    EXPECT_EQ(matches[0].root, 0);
    EXPECT_EQ(matches[0].intervals, (std::vector<int>{4, 7}));
    // The tones A, E, G and C also spell C6; the expected first match takes its root from the
    // bass, A.
    auto am7 = recognizeChord(kGuitar, {-1, 0, 2, 0, 1, 0});
    ASSERT_FALSE(am7.empty());
    EXPECT_EQ(am7[0].name, "Am7");
    EXPECT_TRUE(recognizeChord(kGuitar, {-1, -1, -1, -1, -1, 0}).empty()) << "one tone is no chord";
}

TEST(Chords, Symbols) {
    int root = 0;
    std::vector<int> intervals;
    ASSERT_TRUE(parseChordSymbol("Bbm7", root, intervals));
    EXPECT_EQ(root, 10);
    EXPECT_EQ(intervals, (std::vector<int>{3, 7, 10}));
    // The bass after the slash is accepted but does not replace the root, which stays G.
    ASSERT_TRUE(parseChordSymbol("G/B", root, intervals));
    EXPECT_EQ(root, 7);
    EXPECT_FALSE(parseChordSymbol("H7", root, intervals));
}

} // namespace
} // namespace pellomar::score
