/*
 * Checks how drum pitches become a note's kinds and picture, and how pressed drum parts are
 * matched against those kinds. A beat's pitches give a list of kind names, the names of the
 * touched parts give kinds too, and the match functions compare the two for single and double
 * presses.
 */
#include "games/rhythm/taiko/taiko_notes.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace taiko;

// The kinds are not the sum of what the pitches give one by one: 35 alone is Bass, but 35 twice is
// Bass and Tone. The number of pitches therefore matters as well as their values.
TEST(TaikoNotes, ABeatsDrumPitchesGiveItsKindsAndPicture) {
    struct Case {
        std::vector<int> pitches;
        NoteSprite sprite;
        std::vector<std::string> kinds;
    } cases[] = {
        {{35}, NoteSprite::Bass, {"Bass"}},
        {{41}, NoteSprite::Bass, {"Bass"}},
        {{45}, NoteSprite::Tone, {"Tone"}},
        {{38}, NoteSprite::Slap, {"Slap"}},
        {{43, 35}, NoteSprite::BassTone, {"Bass", "Tone"}}, // any order
        {{35, 35}, NoteSprite::BassTone, {"Bass", "Tone"}}, // a repeated pitch matches too
        {{41, 47}, NoteSprite::BassSlap, {"Bass", "Slap"}},
        {{43, 38}, NoteSprite::ToneSlap, {"Tone", "Slap"}},
        {{35, 43, 38}, NoteSprite::ToneSlap, {"Tone", "Slap"}}, // three or more
    };
    for (const Case& c : cases) {
        const BeatKinds k = beatKinds(c.pitches);
        // The message reads the first pitch, so a row added to the table needs at least one.
        EXPECT_EQ(k.sprite, c.sprite) << c.pitches.size() << " " << c.pitches[0];
        EXPECT_EQ(k.kinds, c.kinds);
    }
}

// A name that does not fit gives an empty text instead of an error, so callers can test for "".
TEST(TaikoNotes, PartsAreReadFromTheirNames) {
    EXPECT_EQ(partKind("BassFace"), "Bass");
    EXPECT_EQ(partKind("Slap"), "");
    EXPECT_EQ(soundOf("ToneEdge"), "Tone");
    EXPECT_EQ(soundOf("Stick"), "");
    EXPECT_TRUE(singleMatches("BassFace", {"Bass"}));
    EXPECT_FALSE(singleMatches("BassFace", {"Bass", "Tone"})) << "a single press on a double note";
    EXPECT_FALSE(singleMatches("ToneEdge", {"Bass"}));
}

TEST(TaikoNotes, DoublePressesStrikeWhatTheyCover) {
    EXPECT_TRUE(doubleMatches({"Bass", "Tone"}, {"Bass", "Tone"}));
    EXPECT_FALSE(doubleMatches({"Bass", "Tone"}, {"Bass"})) << "a double on a single note is wrong";
    EXPECT_TRUE(doubleMatches({"Bass", "Bass"}, {"Bass"})) << "two Bass parts strike a Bass note";
    EXPECT_EQ(doubleSounds({"Tone", "Bass"}), (std::vector<std::string>{"Bass", "Tone"}));
    // These names come out in alphabetical order, while beatKinds lists the same pair as Tone,
    // Slap. The two lists cannot be compared element by element.
    EXPECT_EQ(doubleSounds({"Tone", "Slap"}), (std::vector<std::string>{"Slap", "Tone"}));
    // Three pressed parts are no double, and the answer is an empty list.
    EXPECT_TRUE(doubleSounds({"Bass", "Bass", "Tone"}).empty());
}

} // namespace
} // namespace pellomar
