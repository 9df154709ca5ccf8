#include "engines/score/chord_functions.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

Array<int> ints(std::vector<int> v) { return Array<int>(std::move(v)); }

TEST(ChordFunctions, BeforeCreateNothingReachesTheLibrary) {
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
        if (frets[static_cast<size_t>(k)].vector() == std::vector<int>{3, 2, 0, 0, 0, 3}) {
            open = true;
            EXPECT_EQ(names[static_cast<size_t>(k)][0], "G");
            EXPECT_EQ(fingers[static_cast<size_t>(k)].vector(), (std::vector<int>{2, 1, 0, 0, 0, 3}));
        }
    }
    EXPECT_TRUE(open) << "the open G shape is among the fingerings";

    ChordClassify::create();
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
    ASSERT_GE(ChordRecognize::getSearchData(6, found, rows, roots, lengths), 1);
    EXPECT_EQ(found[0], "G");
    EXPECT_EQ(roots[0], 7);
    EXPECT_EQ(rows[0].vector(), (std::vector<int>{4, 7}));

    ChordRecognize::search(ints({-1, -1, -1, -1, -1, -1}), 0);
    EXPECT_EQ(ChordRecognize::getSearchData(6, found, rows, roots, lengths), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(roots.isNull());
}

} // namespace
} // namespace pellomar
