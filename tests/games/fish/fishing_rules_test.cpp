/*
 * Checks the fishing game's rules as plain functions and small state objects, with no scene or
 * audio. The first tests turn material JSON into numbers, chords and the clock's text. The later
 * ones step state by hand: FishStream follows the fish past the net, FishingRun holds the flags
 * and the time left, and ChordEar decides when a strum counts. These three carry state from one
 * call to the next, so the order of the calls inside such a test is part of what it checks.
 */
#include "games/fish/fishing_rules.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace fishing;

// Sets just the four fields readNumbers judges, as text, the way they come out of the material.
FishingGameMainJsonData numbers(const char* countdown, const char* maxRound, const char* notePlayNum,
                                const char* fishDistance) {
    FishingGameMainJsonData m;
    m.countdown = countdown;
    m.maxRound = maxRound;
    m.notePlayNum = notePlayNum;
    m.fishDistance = fishDistance;
    return m;
}

TEST(FishingRules, TheMaterialIsTheFirstOfTheFirstLevel) {
    const JsonNode data = JsonNode::parse(R"({"game_data":[{"material_data":[
        {"qvt":"http://x/a.qvt","countdown":"60","maxRound":"2","notePlayNum":"2","fishDistance":400,"bgMusic":""},
        {"qvt":"second"}]}]})");
    const auto m = readMaterial(data);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->qvtUrl, "http://x/a.qvt");
    EXPECT_EQ(m->fishDistance, "400") << "a number reads as its text";
    EXPECT_EQ(m->bgMusic, "");
    // Each of these must give no material rather than an empty one. In the last, game_data is an
    // object instead of a list and is refused although a material lies inside.
    for (const char* none : {"{}", R"({"game_data":[]})", R"({"game_data":[{"material_data":[]}]})",
                             R"({"game_data":{"material_data":[{}]}})"})
        EXPECT_FALSE(readMaterial(JsonNode::parse(none))) << none;
}

TEST(FishingRules, TheFourNumbersMustBeWholeNumbersAboveZero) {
    std::string why;
    // The space before the 2 is deliberate: leading blanks are accepted.
    const auto good = readNumbers(numbers("60", " 2", "2", "400"), why);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->countdown, 60);
    EXPECT_EQ(good->maxRound, 2);
    EXPECT_EQ(good->notePlayNum, 2);
    EXPECT_EQ(good->fishDistance, 400);
    struct Case {
        FishingGameMainJsonData m;
        // The field that why has to mention, so that a data error can be traced to its value.
        const char* names;
    } bad[] = {{numbers("", "2", "2", "400"), "countdown"},   {numbers("60", "two", "2", "400"), "maxRound"},
               {numbers("60", "2", "0", "400"), "notePlayNum"}, {numbers("60", "2", "2", "4.5"), "fishDistance"},
               {numbers("-5", "2", "2", "400"), "countdown"},   {numbers("60", "2", "2", "99999999999"), "fishDistance"}};
    for (const Case& c : bad) {
        // Cleared for each case, or a name left by an earlier one could satisfy the search below.
        why.clear();
        EXPECT_FALSE(readNumbers(c.m, why)) << c.names;
        EXPECT_NE(why.find(c.names), std::string::npos) << why;
    }
}

TEST(FishingRules, OnlyNamedChordsCount) {
    ChordRender c, unnamed, f;
    c.markName = "C";
    f.markName = "F";
    // The chord without a markName is dropped and the rest close up in order, so F moves from
    // index 2 to index 1.
    const auto chords = namedChords(Array<ChordRender>({c, unnamed, f}));
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(chords[1].markName, "F");
    EXPECT_TRUE(namedChords(Array<ChordRender>()).empty());
}

TEST(FishingRules, TheCountDownShowsMinutesAndSeconds) {
    struct Case {
        float seconds;
        // Fractions are cut, not rounded: 125.5 is 2 minutes and 5 seconds. Negative time shows as
        // zero, and there is no hour part, so 86400 seconds read as 1440 minutes.
        const char* shown;
    } cases[] = {{60, "01:00"}, {59.9f, "00:59"}, {125.5f, "02:05"}, {0.4f, "00:00"}, {-3, "00:00"}, {86400, "1440:00"}};
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.seconds), c.shown) << c.seconds;
}

TEST(FishingRules, FishComeOnPassTheNetAndGoBackToThePoolOneAtATime) {
    StreamLines lines;
    // Fish follow one another 400 apart. They count as in the net once past -640 and as out of it
    // at -900, moving towards smaller x as moveDis grows.
    lines.fishDis = 400;
    lines.rightFishingTranX = -640;
    lines.leftFishingTranX = -900;
    FishStream stream;
    std::vector<int> spawned, entered, left, recycled;
    for (float moveDis = 0; moveDis < 3000; moveDis += 2.5f) {
        // A step names at most one fish for each event, and a negative index means the event did
        // not happen in that frame.
        const StreamStep step = advance(stream, lines, moveDis);
        if (step.spawn >= 0) spawned.push_back(step.spawn);
        if (step.enter >= 0) {
            entered.push_back(step.enter);
            EXPECT_LT(fishPosition(step.enter, 400, moveDis), -640);
        }
        if (step.leave >= 0) left.push_back(step.leave);
        if (step.recycle >= 0) recycled.push_back(step.recycle);
    }
    // 3000 of travel at a spacing of 400 makes room for seven and a half fish, hence at least 7.
    ASSERT_GE(spawned.size(), 7u);
    for (std::size_t i = 0; i < spawned.size(); ++i) EXPECT_EQ(spawned[i], static_cast<int>(i)) << "in order";
    EXPECT_EQ(entered.front(), 0);
    EXPECT_EQ(left.front(), 0);
    EXPECT_LE(left.size(), entered.size()) << "no fish leaves the net before it came in";
    EXPECT_EQ(recycled.front(), 0);
    EXPECT_LE(recycled.size(), spawned.size());
    // A jump of the whole screen still spawns only one fish in that frame.
    FishStream fresh;
    // 5000 covers more than twelve spacings, yet fishIndex moves on by just one; the others have
    // to wait for later frames.
    EXPECT_EQ(advance(fresh, lines, 5000).spawn, 0);
    EXPECT_EQ(fresh.fishIndex, 1);
}

TEST(FishingRules, FishKindsAndChordBackgroundsComeFromNames) {
    EXPECT_EQ(fishKind("fish3"), 3);
    EXPECT_EQ(fishKind("Fish_6"), 6);
    // 0 means no known kind: a number out of range gives it, and so does an empty name.
    EXPECT_EQ(fishKind("fish7"), 0);
    EXPECT_EQ(fishKind(""), 0);
    EXPECT_EQ(chordBackgroundFor("chord_new_4_5"), ChordBackground::Rows5);
    EXPECT_EQ(chordBackgroundFor("chord_new_4_6"), ChordBackground::Rows6);
    EXPECT_EQ(chordBackgroundFor("chord_new_4_4"), ChordBackground::Rows4);
    // Rows4 is the fallback, so an empty name still gets a background.
    EXPECT_EQ(chordBackgroundFor(""), ChordBackground::Rows4);
}

TEST(FishingRules, AnEndedRunHearsNoChordAndTheTimeRunsOutOnce) {
    FishingRun run;
    run.isGaming = run.isAudioPrecssBegin = true;
    run.countDownTime = 1;
    EXPECT_TRUE(hearsChords(run));
    run.isAudioPrecssEnd = true;
    EXPECT_FALSE(hearsChords(run)) << "not during a catch or a haul";
    EXPECT_FALSE(hearsLevels(run));
    run.isAudioPrecssEnd = false;
    run.isPass = true;
    // From 1 the first half second leaves 0.5 and the second leaves exactly 0, which already
    // counts as time up and also clears isPass.
    EXPECT_FALSE(tickCountdown(run, 0.5f));
    EXPECT_TRUE(tickCountdown(run, 0.5f)) << "at 0 the time is up";
    EXPECT_FALSE(run.isPass);
    run.isGameEnd = true;
    EXPECT_FALSE(hearsChords(run)) << "a late chord changes nothing";
    EXPECT_FALSE(tickCountdown(run, 1)) << "and the end comes once";
    run.isGaming = false;
    run.isGameEnd = false;
    run.countDownTime = 5;
    // With isGaming off even a step of 10 takes nothing from the 5 seconds left.
    EXPECT_FALSE(tickCountdown(run, 10)) << "a paused game keeps its time";
    EXPECT_EQ(run.countDownTime, 5);
}

TEST(FishingRules, RoundsEndWithTheAskedOnesOrTheScoresChords) {
    EXPECT_FALSE(roundsDone(1, 2, 4));
    EXPECT_TRUE(roundsDone(2, 2, 4));
    // The smaller of the asked rounds and the number of chords decides: 2 of 5 rounds are done,
    // but the score has just 2 chords.
    EXPECT_TRUE(roundsDone(2, 5, 2)) << "more rounds asked than chords: the last chord ends it";
    EXPECT_EQ(scoreAfterHaul(2, 2), 4);
}

TEST(FishingRules, EachStrumOfTheRightChordCatchesOnceAndAWrongOneHeldCounts) {
    using H = ChordEar::Heard;
    // hear() takes whether something sounds, whether it is the right chord, and the time in
    // seconds. It reports Right by itself, but a strum is used up when the caller answers with
    // caught().
    ChordEar ear;
    // A wrong chord counts once it has sounded half a second; a right strum's first frames are too short to count.
    EXPECT_EQ(ear.hear(true, false, 1.0f), H::Nothing);
    // The wrong chord has sounded 0.3 seconds here, less than the half second it needs, and the
    // right one then replaces it.
    EXPECT_EQ(ear.hear(true, false, 1.3f), H::Nothing);
    EXPECT_EQ(ear.hear(true, true, 1.4f), H::Right);
    ear.caught();
    // The same strum ringing on catches no second fish; silence, then a new strum, does.
    EXPECT_EQ(ear.hear(true, true, 1.6f), H::Nothing);
    EXPECT_EQ(ear.hear(true, true, 2.6f), H::Nothing);
    // Silence is what ends a strum. The ringing chord was ignored even 1.2 seconds after the
    // catch, and 0.1 seconds after this frame a new one counts.
    EXPECT_EQ(ear.hear(false, false, 2.7f), H::Nothing);
    EXPECT_EQ(ear.hear(true, true, 2.8f), H::Right);
    ear.caught();
    // Held on, a wrong chord counts once, however long it sounds; after silence it counts again.
    EXPECT_EQ(ear.hear(true, false, 3.0f), H::Nothing);
    // Sounding since 3.0, so 0.6 seconds old and past the half second.
    EXPECT_EQ(ear.hear(true, false, 3.6f), H::Wrong);
    EXPECT_EQ(ear.hear(true, false, 9.0f), H::Nothing);
    EXPECT_EQ(ear.hear(false, false, 9.1f), H::Nothing);
    EXPECT_EQ(ear.hear(true, false, 9.2f), H::Nothing);
    EXPECT_EQ(ear.hear(true, false, 9.8f), H::Wrong);
    // A new chord shown forgets the wrong one under way; a wrong chord then the right one catches.
    EXPECT_EQ(ear.hear(true, false, 10.0f), H::Nothing);
    ear.reset();
    // After reset() this is the first frame of a wrong chord again, with no time on it yet.
    EXPECT_EQ(ear.hear(true, false, 10.6f), H::Nothing);
    EXPECT_EQ(ear.hear(true, true, 10.7f), H::Right);
}

} // namespace
} // namespace pellomar
