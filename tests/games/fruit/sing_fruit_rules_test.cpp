/*
 * Checks the singing game's rules one function at a time: the look of notes, the chick that
 * follows the voice, the screen layout, and the scoring. The scoring tests follow a play to its
 * end: bookJudged gathers the teacher's beats, withoutTeacherBeats takes them from the scorer's
 * counts, singScore turns the rest into shares, and hostScore or panelScore gives the number
 * shown. playEnd then chooses between the result and a second try. All inputs are passed in, so no
 * test depends on another.
 */
#include "games/fruit/sing_fruit_rules.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::fruit {
namespace {

TEST(SingFruitRules, EachNoteValueWearsItsPictureAndSize) {
    struct Case {
        int duration;
        SingPicture fruit, note;
        // An empty size means the picture keeps its own, so callers must not read it as zero.
        std::optional<glm::vec2> size;
    };
    const Case cases[] = {
        {1, SingPicture::Cherry, SingPicture::Cherry, std::nullopt},
        {2, SingPicture::Peach, SingPicture::TwoNote, glm::vec2{156, 163}},
        {4, SingPicture::Pear, SingPicture::FourNote, glm::vec2{122, 191}},
        {8, SingPicture::Cherry, SingPicture::FourNote, glm::vec2{74, 218}},
        // A sixteenth keeps its picture's own size rather than none.
        {16, SingPicture::Cherry, SingPicture::Cherry, std::nullopt},
        {32, SingPicture::SetOwn, SingPicture::SetOwn, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singNotePicture(c.duration, false), c.fruit) << c.duration;
        EXPECT_EQ(singNotePicture(c.duration, true), c.note) << c.duration;
        EXPECT_EQ(singNoteSize(c.duration), c.size) << c.duration;
    }
}

TEST(SingFruitRules, SolfegeNamesColoursAndBadges) {
    EXPECT_EQ(rollCallName(1), "do");
    EXPECT_EQ(rollCallName(5), "sol");
    EXPECT_EQ(rollCallName(7), "si");
    EXPECT_EQ(rollCallName(0), "");
    EXPECT_EQ(rollCallName(8), "");
    EXPECT_EQ(solfegeColor(1, 0), "C04237");
    EXPECT_EQ(solfegeColor(1, 1), "FFFFFF"); // the high do
    EXPECT_EQ(solfegeColor(7, 0), "813588");
    EXPECT_EQ(solfegeColor(9, 0), std::nullopt);
    EXPECT_EQ(rollCallColorIndex(1, 0), 0);
    // The high do has a colour of its own after the seven notes, at index 7. Index -1 means no
    // colour and must be ruled out before kRollCallColors is indexed.
    EXPECT_EQ(rollCallColorIndex(1, 1), 7);
    EXPECT_STREQ(kRollCallColors[rollCallColorIndex(1, 1)], "FC7549");
    EXPECT_EQ(rollCallColorIndex(0, 0), -1);
}

TEST(SingFruitRules, FollowRangesAreReadInPairsAndAShortEndListLeavesTheRestOut) {
    // The first list holds the starts and the second the ends, both included: 2 to 5, and 9 alone.
    const FollowRanges two = followRanges(JsonNode::parse("[2, 9]"), JsonNode::parse("[5, 9]"));
    for (int beat : {2, 3, 4, 5, 9}) EXPECT_TRUE(two.contains(beat)) << beat;
    for (int beat : {0, 1, 6, 8, 10}) EXPECT_FALSE(two.contains(beat)) << beat;
    EXPECT_TRUE(followRanges(JsonNode(), JsonNode()).empty());
    const FollowRanges shortEnds = followRanges(JsonNode::parse("[0, 6]"), JsonNode::parse("[3]"));
    EXPECT_EQ(shortEnds.ranges.size(), 1u);
    // The start at 6 has no end to pair with, so it is counted as unmatched and makes no range,
    // while 0 to 3 still holds.
    EXPECT_EQ(shortEnds.unmatched, 1);
    EXPECT_FALSE(shortEnds.contains(6));
}

TEST(SingFruitRules, TheChickIsCaughtNearTheNoteAndHeldToTheColumn) {
    bool caught = false;
    // Note 69 is the A at 440 Hz, so 445 is near enough to be caught, and the chick goes to the
    // fixed place for a caught note.
    EXPECT_FLOAT_EQ(chickOffset(445, 69, 600, 0, caught), -100);
    EXPECT_TRUE(caught);
    const float off = chickOffset(460, 69, 600, 0, caught);
    // Each call writes caught anew, so a voice that leaves the note clears it.
    EXPECT_FALSE(caught);
    // Off the note the distance counts in hertz: 460 - 440 = 20, divided by the span between the
    // neighbouring notes G and B, times half the column's 600. That is about 59.
    EXPECT_NEAR(off, 20 / (493.88f - 392.00f) * 300, 0.5f);
    EXPECT_FLOAT_EQ(chickOffset(2000, 69, 600, 0, caught), 200);
    // However far off the voice is, the chick stays between -380 and 200 in a column of 600.
    EXPECT_FLOAT_EQ(chickOffset(100, 69, 600, 0, caught), -380);
}

TEST(SingFruitRules, TheChickStandsFromItsNotesPlaceOnTheScreen) {
    struct Row {
        float beatY, partY, contentHeight, screenHeight, offset;
    };
    // A note's height in its part, plus the part's place, less half the score's height; the screen's own height
    // does not move it.
    for (const Row& r : {Row{0, 0, 0, 750, 0}, Row{60, -120, 400, 750, -260}, Row{60, -120, 400, 1080, -260},
                         Row{-36, 0, 0, 750, -36}})
        EXPECT_FLOAT_EQ(chickStandardOffset(r.beatY, r.partY, r.contentHeight, r.screenHeight), r.offset)
            << r.beatY << " " << r.partY << " " << r.contentHeight;
    bool caught = false;
    // The chick caught on a note stands at the same place whatever the note's place; off the note it moves with it.
    EXPECT_FLOAT_EQ(chickOffset(440, 69, 600, chickStandardOffset(60, -120, 200, 750), caught), -100 - 160);
    // The note's offset here is 60 - 120 - 100 = -160, but the column's limit still holds and the
    // chick stops at 200.
    EXPECT_FLOAT_EQ(chickOffset(2000, 69, 600, chickStandardOffset(60, -120, 200, 750), caught), 200);
}

TEST(SingFruitRules, TheSingersHeadIsTheChildsForHeadTypeOneElseTheTeachers) {
    const std::string child = "me.png", teacher = "teacher.png", none;
    EXPECT_EQ(singerHead(1, child, teacher), child);
    EXPECT_EQ(singerHead(0, child, teacher), teacher);
    // Head type 2 takes the teacher's as 0 does, and when the teacher has no head the child's does
    // not step in.
    EXPECT_EQ(singerHead(2, child, teacher), teacher);
    EXPECT_EQ(singerHead(2, child, none), none);
}

TEST(SingFruitRules, TheTeachersVideoTakesTheBottomOfTheScreen) {
    struct Case {
        bool video, tablet;
        float lineSpace, bgBottom, lyrics, stripHeight, stripY;
    };
    // The tablet flag changes nothing unless there is a video. With one, the stave rises by
    // bgBottom less 313: 35 on a phone, where the words shift by -35, and 157 on a tablet, where
    // they do not shift.
    const Case cases[] = {
        {false, false, 72, 0, 0, 460, 80},
        {false, true, 72, 0, 0, 460, 80},
        {true, false, 44, 348, -35, 300, 9},
        // A tablet's video is taller, and the words stay where they are.
        {true, true, 44, 470, 0, 300, 9},
    };
    for (const Case& c : cases) {
        const SingLayout l = singLayout(c.video, c.tablet);
        EXPECT_EQ(l.video, c.video);
        EXPECT_FLOAT_EQ(l.lineSpace, c.lineSpace);
        EXPECT_FLOAT_EQ(l.bgBottom, c.bgBottom);
        // The stave rises with the video, keeping the same room under its staff.
        EXPECT_FLOAT_EQ(l.bgBottom - l.practiceRise, c.video ? 313 : 0);
        EXPECT_FLOAT_EQ(l.practiceScale, c.video ? 0.8f : 1);
        EXPECT_FLOAT_EQ(l.lyricsOffset, c.lyrics);
        EXPECT_FLOAT_EQ(l.stripHeight, c.stripHeight);
        EXPECT_FLOAT_EQ(l.stripY, c.stripY);
        // columnShare is a fraction, so it is multiplied out here: the video leaves 464 of a
        // column of 636.
        EXPECT_FLOAT_EQ(l.columnShare * 636, c.video ? 464 : 636);
        EXPECT_FLOAT_EQ(l.cursorY, c.video ? -40 : 0);
    }
}

TEST(SingFruitRules, WhatHangsOnABeatNodeGoesBackToItsOwnPool) {
    // The underscore and number are what mark a pooled child: "VoiceTube_2" has a pool, the bare
    // "VoiceTube" has none.
    const std::pair<const char*, const char*> cases[] = {
        {"SingFruit_12", "SingFruitBeat"}, {"SingRest_3", "SingFruitEmptyBeat"}, {"VoiceTube_2", "voiceTube"},
        // The layer's own glyphs stay on the node.
        {"imageNode-doColor", nullptr}, {"VoiceTube", nullptr}, {"ccNode-4", nullptr}};
    for (const auto& [name, pool] : cases) {
        const char* got = beatChildPool(name);
        // A null result means the child stays on the node. It is turned into an empty text first,
        // as a std::string cannot be built from null.
        EXPECT_EQ(got ? std::string(got) : "", pool ? std::string(pool) : "") << name;
    }
}

TEST(SingFruitRules, APlayIsScoredFromTheScorersCounts) {
    // The counts are beats involved, then e0, e1 and e2. Nine of ten were hit, so right is 0.9,
    // and four were on time, so rhythm is 0.4. The total is 65 * 0.9 + 35 * 0.4 = 72.5.
    const SingScore s = singScore({10, 2, 3, 4});
    EXPECT_FLOAT_EQ(s.right, 0.9f);
    EXPECT_FLOAT_EQ(s.rhythm, 0.4f);
    EXPECT_NEAR(s.total, 72.5f, 1e-4);
    // The same 72.5 reaches the host as 73 and the panel as 72, so the two numbers may differ by
    // one.
    EXPECT_EQ(hostScore(s.total), 73);
    EXPECT_EQ(panelScore(s.total), 72);
    EXPECT_EQ(hostScore(singScore({4, 4, 0, 0}).total), 65);
    EXPECT_EQ(hostScore(singScore({4, 0, 0, 4}).total), 100);
    // Nothing judged earns nothing, not a share of nothing.
    const SingScore none = singScore({0, 0, 0, 0});
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(hostScore(none.total), 0);
}

TEST(SingFruitRules, TheTeachersBeatsLeaveTheChildsShare) {
    // A song of ten beats, four of them the teacher's: the child sings all six of theirs, on time.
    SingCounts teacher;
    for (int points : {0, 0, 0, 0}) bookJudged(teacher, points); // the child listened: nothing heard
    const SingCounts scorer{10, 0, 0, 6};
    // 10 - 4 = 6 beats are left and all 6 were on time, so the child is not marked down for
    // listening.
    const SingCounts child = withoutTeacherBeats(scorer, teacher);
    EXPECT_EQ(child.involveCount, 6);
    EXPECT_FLOAT_EQ(singScore(child).right, 1);
    EXPECT_EQ(hostScore(singScore(child).total), 100);
    EXPECT_FLOAT_EQ(singScore(scorer).right, 0.6f); // what the scorer alone would give

    // Sung along with the teacher, early, late and on time: those leave their own classes.
    SingCounts along;
    // 20 points book into e0, 40 into e1 and 60 into e2, while 0 raises just the involved count.
    for (int points : {20, 40, 60, 60, 0}) bookJudged(along, points);
    EXPECT_EQ(along.involveCount, 5);
    EXPECT_EQ(along.e0, 1);
    EXPECT_EQ(along.e1, 1);
    EXPECT_EQ(along.e2, 2);
    // Each class is reduced by its own count: 12 - 5, 2 - 1, 1 - 1 and 7 - 2.
    const SingCounts rest = withoutTeacherBeats({12, 2, 1, 7}, along);
    EXPECT_EQ(rest.involveCount, 7);
    EXPECT_EQ(rest.e0, 1);
    EXPECT_EQ(rest.e1, 0);
    EXPECT_EQ(rest.e2, 5);
    // A scorer reset under the game never leaves negative counts.
    const SingCounts none = withoutTeacherBeats({1, 0, 0, 0}, along);
    EXPECT_EQ(none.involveCount, 0);
    EXPECT_EQ(singScore(none).right, 0);
}

TEST(SingFruitRules, APlayEndsInItsResultOrASecondTry) {
    struct Case {
        int mode, playTimes;
        bool followSing;
        float right;
        // Whether a second try is offered after a failed play and after a passed one. With the
        // flag off, that play ends in its result.
        bool notPass, pass;
        PlayEnd end;
    };
    const Case cases[] = {
        {0, 1, false, 0.75f, true, true, PlayEnd::SecondTryNotPassed},
        {0, 1, false, 0.85f, true, true, PlayEnd::Result},
        {0, 2, false, 0.10f, true, true, PlayEnd::Result},
        {0, 1, false, 0.50f, false, true, PlayEnd::Result},
        {0, 1, true, 0.50f, true, true, PlayEnd::Result},
        {1, 1, false, 0.85f, true, true, PlayEnd::SecondTryPassed},
        {1, 1, false, 0.50f, true, true, PlayEnd::SecondTryNotPassed},
        {1, 1, false, 0.85f, true, false, PlayEnd::Result},
        {1, 2, false, 0.85f, true, true, PlayEnd::Result},
        // Any other mode still ends in a result.
        {3, 1, false, 0.50f, true, true, PlayEnd::Result},
    };
    // 0.8 is the pass mark. A second try needs a first play without followSing: mode 0 offers it
    // just below the mark, mode 1 on either side of it.
    for (const Case& c : cases)
        EXPECT_EQ(playEnd(c.mode, c.playTimes, c.followSing, c.right, 0.8f, c.notPass, c.pass), c.end)
            << "mode " << c.mode << " play " << c.playTimes << " right " << c.right;
}

TEST(SingFruitRules, APartPlaysAtItsTempoAndOneWithoutPlaysAtTheScores) {
    EXPECT_NEAR(partSpeed(60, 90), 0.6667f, 1e-4);
    EXPECT_FLOAT_EQ(partSpeed(90, 90), 1);
    // A tempo of 0 on either side means none is known, and the part plays at normal speed instead
    // of stopping or dividing by zero.
    EXPECT_FLOAT_EQ(partSpeed(0, 90), 1);
    EXPECT_FLOAT_EQ(partSpeed(60, 0), 1);
}

TEST(SingFruitRules, TeacherBeatsAndBeatsOutsideTheListAreColouredRight) {
    // A judged 0 becomes 1 when the third argument says the beat is outside the list, or when the
    // fourth marks it as the teacher's. A listed beat of the child's keeps its 0.
    EXPECT_EQ(judgedColorStatus(0, false, false, false), 1);
    EXPECT_EQ(judgedColorStatus(0, false, true, true), 1);
    EXPECT_EQ(judgedColorStatus(0, false, true, false), 0);
    // With the second argument set the status passes through unchanged, even though the beat is
    // outside the list.
    EXPECT_EQ(judgedColorStatus(-1, true, false, false), -1);
}

} // namespace
} // namespace pellomar::fruit
