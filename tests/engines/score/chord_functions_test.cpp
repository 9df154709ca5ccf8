/*
 * Works the chord library through its static calls: solving fingerings for a root and intervals,
 * sorting them into classes, and naming a chord from its frets. The fretboard is one shared object
 * that keeps its settings between calls, so tuning and rule are set before exec, and exec runs
 * before results are read. The classifier reads the solved fretboard through its pointer and
 * therefore comes after it. The recognizer is given its own tuning.
 */
#include "engines/score/chord_functions.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Takes the vector by value, so callers can pass a table's field and the table keeps its contents.
Array<int> ints(std::vector<int> v) { return Array<int>(std::move(v)); }

TEST(ChordFunctions, BeforeCreateNothingReachesTheLibrary) {
    // Another test in the process may have created the object, so the pointer is set aside to
    // stand for the state before create. The checks are all EXPECT, so the line that puts it back
    // is reached even when one fails.
    void* kept = ChordFretboard::chordFretboardPtr;
    ChordFretboard::chordFretboardPtr = nullptr;
    ChordFretboard::setTune(ints({40, 45, 50, 55, 59, 64}));
    ChordFretboard::exec();
    Array<Array<int>> frets, fingers;
    Array<Array<std::string>> names;
    Array<int> coefs, transforms;
    EXPECT_EQ(ChordFretboard::getChordData(6, frets, fingers, names, coefs, transforms), 0);
    EXPECT_TRUE(frets.empty());
    EXPECT_TRUE(coefs.isNull()) << "plain lists are null for no result";
    ChordFretboard::chordFretboardPtr = kept;
}

TEST(ChordFunctions, ASecondCreateKeepsTheObject) {
    ChordFretboard::create();
    void* first = ChordFretboard::chordFretboardPtr;
    ChordFretboard::create();
    EXPECT_EQ(ChordFretboard::chordFretboardPtr, first);
}

TEST(ChordFunctions, FingeringsClassesAndSearch) {
    ChordFretboard::create();
    ChordFretboard::setTune(ints({40, 45, 50, 55, 59, 64}));
    // Root 7 is G counted in semitones from C, and 4 and 7 are the steps above it, B and D. The
    // root itself is not listed, which is why the musical length below is 3.
    ChordFretboard::setRule(7, ints({4, 7}));
    ChordFretboard::enableTransform(1);
    ChordFretboard::exec();
    EXPECT_EQ(ChordFretboard::getStringNum(), 6);
    EXPECT_EQ(ChordFretboard::getMusicalLength(), 3);
    Array<Array<int>> frets, fingers;
    Array<Array<std::string>> names;
    Array<int> coefs, transforms;
    int n = ChordFretboard::getChordData(6, frets, fingers, names, coefs, transforms);
    ASSERT_GT(n, 0);
    ASSERT_EQ(frets.count(), n);
    EXPECT_EQ(coefs.count(), n);
    bool open = false;
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(frets[static_cast<size_t>(k)].count(), 6);
        ASSERT_EQ(names[static_cast<size_t>(k)].count(), 6);
        // Frets follow the tuning's order, lowest string first: 40 + 3, 45 + 2, 50, 55, 59 and 64
        // + 3 give G B D G B G.
        if (frets[static_cast<size_t>(k)].vector() == std::vector<int>{3, 2, 0, 0, 0, 3}) {
            open = true;
            EXPECT_EQ(names[static_cast<size_t>(k)][0], "G");
            EXPECT_EQ(fingers[static_cast<size_t>(k)].vector(), (std::vector<int>{2, 1, 0, 0, 0, 3}));
        }
    }
    EXPECT_TRUE(open) << "the open G shape is among the fingerings";

    ChordClassify::create();
    // The classifier gets the fretboard's raw pointer, so the fretboard must exist and have been
    // solved by now.
    ChordClassify::exec(ChordFretboard::chordFretboardPtr);
    Array<Array<int>> simple, middle, high, complex;
    Array<int> simpleLen, middleLen, highLen, complexLen;
    int inversions =
        ChordClassify::getClassifyData(simple, simpleLen, middle, middleLen, high, highLen, complex, complexLen);
    EXPECT_EQ(inversions, 3);
    int listed = 0;
    for (int i = 0; i < inversions; ++i)
        listed += simpleLen[static_cast<size_t>(i)] + middleLen[static_cast<size_t>(i)] +
                  highLen[static_cast<size_t>(i)] + complexLen[static_cast<size_t>(i)];
    EXPECT_EQ(listed, n) << "every fingering is in exactly one class";

    ChordRecognize::create();
    ChordRecognize::setTune(ints({40, 45, 50, 55, 59, 64}));
    ChordRecognize::search(ints({3, 2, 0, 0, 0, 3}), 0);
    Array<std::string> found;
    Array<Array<int>> rows;
    Array<int> roots, lengths;
    // The reverse of the solver: frets go in, and the root and intervals set above come back. At
    // least one row is required before index 0 is read.
    ASSERT_GE(ChordRecognize::getSearchData(6, found, rows, roots, lengths), 1);
    EXPECT_EQ(found[0], "G");
    EXPECT_EQ(roots[0], 7);
    EXPECT_EQ(rows[0].vector(), (std::vector<int>{4, 7}));

    // -1 marks a string that is not played. With none played, the lists filled by the previous
    // search must come back cleared, not keep the old G.
    ChordRecognize::search(ints({-1, -1, -1, -1, -1, -1}), 0);
    EXPECT_EQ(ChordRecognize::getSearchData(6, found, rows, roots, lengths), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(roots.isNull());
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// The chord library puts these familiar shapes first, so the solver must find them (lowest string first).
TEST(ChordFunctions, TheFamiliarShapesAreAmongTheFingerings) {
    // The root counts semitones from C, the rule lists steps above it, and frets holds one entry
    // for each string in tune. For example, the ukulele with root 5 and rule 4, 7 at frets 2, 0,
    // 1, 0 sounds 69, 60, 65, 69, which is A C F A, an F major chord.
    struct Shape {
        std::vector<int> tune;
        int root;
        std::vector<int> rule, frets;
    };
    const std::vector<int> guitar = {40, 45, 50, 55, 59, 64}, ukulele = {67, 60, 64, 69};
    const Shape shapes[] = {
        {ukulele, 4, {4, 7}, {4, 4, 4, 2}},          {ukulele, 4, {3, 7}, {0, 4, 3, 2}},
        {ukulele, 5, {4, 7}, {2, 0, 1, 0}},          {ukulele, 5, {3, 7}, {1, 0, 1, 3}},
        {guitar, 5, {4, 7}, {1, 3, 3, 2, 1, 1}},     {guitar, 7, {4, 7}, {3, 2, 0, 0, 0, 3}},
        {guitar, 9, {3, 7}, {0, 0, 2, 2, 1, 0}},     {guitar, 4, {3, 7}, {0, 2, 2, 0, 0, 0}},
        {guitar, 1, {3, 7, 10}, {-1, 4, 6, 4, 5, 4}}, {guitar, 1, {3, 7}, {-1, 4, 6, 6, 5, 4}},
        {guitar, 11, {3, 7}, {-1, 2, 4, 4, 3, 2}},   {guitar, 11, {4, 7}, {-1, 2, 4, 4, 4, 2}},
        {guitar, 9, {2, 7}, {-1, 0, 2, 2, 0, 0}},    {guitar, 0, {4, 7, 11}, {-1, 3, 2, 0, 0, 0}},
        {guitar, 4, {3, 7, 10}, {0, 2, 2, 0, 3, 0}}, {guitar, 6, {3, 7}, {2, 4, 4, 2, 2, 2}},
        {guitar, 5, {4, 7, 11}, {-1, -1, 3, 2, 1, 0}}, {guitar, 7, {3, 7}, {3, 5, 5, 3, 3, 3}},
        {guitar, 8, {3, 7}, {4, 6, 6, 4, 4, 4}},
    };
    ChordFretboard::create();
    for (const Shape& s : shapes) {
        ChordFretboard::setTune(ints(s.tune));
        ChordFretboard::setRule(s.root, ints(s.rule));
        ChordFretboard::enableTransform(1);
        ChordFretboard::exec();
        // Fresh lists in each round keep a shape from being found among the results of the round
        // before.
        Array<Array<int>> frets, fingers;
        Array<Array<std::string>> names;
        Array<int> coefs, transforms;
        const int n = ChordFretboard::getChordData(static_cast<int>(s.tune.size()), frets, fingers, names, coefs,
                                                   transforms);
        bool found = false;
        for (int k = 0; k < n && !found; ++k) found = frets[static_cast<size_t>(k)].vector() == s.frets;
        // A missing shape, or n of 0, fails here without ending the loop, so one run reports every
        // shape that is not found.
        EXPECT_TRUE(found) << "root " << s.root << " with " << s.rule.size() << " intervals: shape not found";
    }
}

} // namespace
} // namespace pellomar
