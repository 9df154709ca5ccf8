/*
 * Checks the judging rules of the bird games with plain numbers, without sound, a screen or a
 * microphone. The first group covers time limits, pass rules that rule out luck, note names, sung
 * pitches, six-eight marks and the JSON record. The woodpecker tests follow per-level percentages
 * through the pass rule to the end card. The route tests feed turn results to an ExerciseRoute,
 * which remembers them and picks the next step. The last tests sort a tap, or its absence, into
 * bands around a mark.
 */
#include "games/birds/bird_rules.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// The two generations share the functions below and differ in the looks passed in: voice 3 is
// "PainoSound" with the old looks and "PressClock" with the new ones.
const BirdLooks& oldLooks = looksOf(BirdGeneration::Old);
const BirdLooks& newLooks = looksOf(BirdGeneration::New);

TEST(BirdClock, LimitsInBothGenerations) {
    // The old limit has a floor: 3 and 0 seconds both become 60, while 120 is left as it is.
    EXPECT_FLOAT_EQ(oldTimeLimitSeconds(3), 60);
    EXPECT_FLOAT_EQ(oldTimeLimitSeconds(0), 60);
    EXPECT_FLOAT_EQ(oldTimeLimitSeconds(120), 120);
    // The new limit is given in seconds but returned in minutes: 90 becomes 1.5.
    EXPECT_FLOAT_EQ(newTimeLimitMinutes(true, 90, 5), 1.5f);
    // A group without a count-down keeps five minutes rather than ending at the first note.
    EXPECT_FLOAT_EQ(newTimeLimitMinutes(false, 0, 5), 5);
    // The limit of 1.5 is not rounded down: 1 is still within it and 2 is the first value here
    // that ends the run.
    EXPECT_FALSE(newLimitReached(1.5f, 1));
    EXPECT_TRUE(newLimitReached(1.5f, 2));
    EXPECT_EQ(birdClockText(2, 5), "02:05");
}

TEST(BirdShare, NothingJudgedIsNoShare) {
    // In floating point 0 divided by 0 is NaN, and NaN compares false with any pass rate, so the
    // empty case has to be answered on its own.
    EXPECT_FLOAT_EQ(birdShare(0, 0), 0);
    EXPECT_FLOAT_EQ(birdShare(3, 4), 0.75f);
}

TEST(TappedTurns, PassOnlyBeyondThePassRateAndWhatRandomTapsHit) {
    struct Case {
        int caught, gems;
        // Two conditions have to hold: the share must reach this rate, and the catch must be more
        // than random taps would bring. 5 of 8 is 0.625, above 0.6, and still fails on the second;
        // 11 of 12 is 0.917 and fails on the first when the rate is 0.95.
        float passRate;
        bool passed;
        const char* why;
    };
    // The longer the turn, the smaller the share that luck explains: 12 of 14 is 0.857 and passes,
    // while 7 of 8 is 0.875 and does not.
    const Case cases[] = {
        {8, 8, 0.6f, true, "every gem"},
        {5, 8, 0.6f, false, "the pass rate, but taps at random catch as many more often than not"},
        {7, 8, 0.6f, false, "one in ten children tapping at random catch seven"},
        {0, 8, 0, false, "no pass rate in the data: still nothing for nothing"},
        {0, 0, 0, false, "no gem at all"},
        {11, 12, 0.6f, true, "eleven of twelve"},
        {9, 14, 0.6f, false, "nine of the drum's fourteen notes, as a child tapping on and on hit"},
        {12, 14, 0.6f, true, "twelve of fourteen"},
        {11, 12, 0.95f, false, "below a pass rate set high"},
    };
    for (const Case& c : cases) EXPECT_EQ(tapsPassed(c.caught, c.gems, c.passRate), c.passed) << c.why;
}

TEST(ShootingTurns, PassOnlyBeyondThePassRateAndWhatRandomShotsHit) {
    struct Case {
        int right, notes;
        float passRate;
        // The number of choices sets how likely a blind hit is. With seven, four right out of four
        // is a chance of 1 in 7^4 = 2401; with two, three out of four comes up often.
        int bullets;
        bool passed;
        const char* why;
    };
    // Whether 6 of 8 passes and 5 of 8 fails depends on the chance, not on the rate of 0.6, which
    // both reach. With a single bullet the chance test can't apply, as each shot would be a hit,
    // so only the rate counts there.
    const Case cases[] = {
        {4, 4, 0.6f, 7, true, "every note of four"},
        {3, 4, 0.6f, 7, false, "the pass rate, but one child in a hundred shooting at random gets three of four"},
        {3, 4, 0.6f, 2, false, "two bullets: a coin"},
        {6, 8, 0.6f, 7, true, "six of eight among seven bullets"},
        {5, 8, 0.6f, 7, false, "five of eight: a guess one turn in four hundred, and a round has three turns"},
        {5, 7, 0.6f, 5, false, "five of seven among five candies: a guess one turn in two hundred"},
        {6, 7, 0.6f, 5, true, "six of seven among five candies"},
        {4, 8, 0.6f, 7, false, "under the pass rate"},
        {0, 0, 0, 7, false, "no note at all"},
        {0, 4, 0, 7, false, "no pass rate in the data: still nothing for nothing"},
        {1, 1, 0.6f, 1, true, "a single bullet is no choice to guess"},
    };
    for (const Case& c : cases) EXPECT_EQ(shotsPassed(c.right, c.notes, c.passRate, c.bullets), c.passed) << c.why;
}

TEST(PutBirds, AWonTurnNamesItsWrongDrops) {
    // A turn without a wrong drop gives empty words, so a caller can tell it from one that has
    // something to say.
    EXPECT_EQ(putBirdWonWords(0), "");
    EXPECT_EQ(putBirdWonWords(69), "小鸟都放对了，放错了69次");
}

TEST(BirdCard, ThreeStarsAreForEveryNote) {
    struct Row {
        bool won;
        // Winning gives at least two stars and the third needs all notes right. A lost turn gets
        // one star for having some notes right and none for having none.
        int right, all, stars;
    } rows[] = {{true, 14, 14, 3}, {true, 13, 14, 2}, {true, 9, 14, 2}, {false, 13, 14, 1}, {false, 0, 14, 0}};
    for (const Row& r : rows) {
        const GameVerdict v = everyNoteVerdict(r.won, r.right, r.all, r.right * 10);
        EXPECT_EQ(v.stars, r.stars) << r.right << " of " << r.all;
        EXPECT_EQ(v.won, r.won);
        EXPECT_EQ(v.score, r.right * 10);
    }
}

TEST(BirdNotes, NamesAndLetters) {
    // The arguments are the note, its octave and how many notes the game uses. The eighth note
    // exists only in a set of eight; in a set of seven it has no name, and neither has note 0.
    EXPECT_EQ(birdNoteName(6, 1, 8), "高1La");
    EXPECT_EQ(birdNoteName(1, -1, 8), "低1Do");
    EXPECT_EQ(birdNoteName(5, 0, 7), "Soul");
    EXPECT_EQ(birdNoteName(8, 0, 8), "GDo");
    EXPECT_EQ(birdNoteName(8, 0, 7), "");
    EXPECT_EQ(birdNoteName(0, 2, 8), "");
    std::string upper;
    // Letters are matched in lower case only, so "E" gives 0, the value for no match. The
    // upper-case form is handed back through the optional pointer.
    EXPECT_EQ(birdNoteLetter("e", 7, &upper), 3);
    EXPECT_EQ(upper, "E");
    EXPECT_EQ(birdNoteLetter("gc", 8, &upper), 8);
    EXPECT_EQ(upper, "GC");
    EXPECT_EQ(birdNoteLetter("gc", 7), 0);
    EXPECT_EQ(birdNoteLetter("E", 8), 0);
}

TEST(BirdNotes, TheRightBulletAndItsVoice) {
    // With the last argument true the octave counts: the high 1 becomes bullet 8, and the low 3
    // becomes 4 instead of its own number. With it false the note number is used as it stands.
    EXPECT_EQ(birdBulletNumber(1, 1, 4, true), 8);
    EXPECT_EQ(birdBulletNumber(3, 0, 4, true), 3);
    EXPECT_EQ(birdBulletNumber(3, -1, 4, true), 4);
    EXPECT_EQ(birdBulletNumber(1, 1, 4, false), 1);
    EXPECT_EQ(birdVoiceFolder(1, oldLooks), "Voice");
    EXPECT_EQ(birdVoiceFolder(3, oldLooks), "PainoSound");
    EXPECT_EQ(birdVoiceFolder(3, newLooks), "PressClock");
    EXPECT_EQ(birdVoiceFolder(5, newLooks), "");
}

TEST(BirdSinging, StandardPitchesPutE4OnTheBottomLine) {
    const StandardPitches t(40);
    // The table holds only the natural notes from C3 upwards, seven to an octave, so index 12 is
    // A4 at 440 Hz and index 20 is B5.
    EXPECT_NEAR(t.fre[0], 130.81f, 0.01f);
    EXPECT_NEAR(t.fre[12], 440.0f, 0.01f);
    EXPECT_NEAR(t.fre[20], 987.77f, 0.01f);
    // E4 has index 9 and lies at 0. Neighbouring notes are half a line distance apart: A4 is 3
    // steps up, 3 * 20 = 60, and C3 is 9 steps down, 9 * 20 = 180.
    EXPECT_FLOAT_EQ(t.y[9], 0);
    EXPECT_FLOAT_EQ(t.y[12], 1.5f * 40);
    EXPECT_FLOAT_EQ(t.y[0], -4.5f * 40);
    // The comparison is strict: 440 is itself entry 12, so the one below it is 11. A pitch under
    // the first entry gives -1, which must not be used as an index.
    EXPECT_EQ(t.below(440), 11);
    EXPECT_EQ(t.below(100), -1);
}

TEST(BirdSinging, TheVerdictAndTheRescue) {
    struct Case {
        float sung, pitch, pitch2;
        bool rescues;
        PitchVerdict verdict;
    };
    // For a target of 440 the edge lies between 446 and 447. The second pitch is the octave below
    // and counts as right too; a 0 there means the game has none.
    for (const Case& c : {Case{446, 440, 220, true, PitchVerdict::InTune}, Case{447, 440, 220, false, PitchVerdict::High},
                          Case{220, 440, 220, true, PitchVerdict::InTune}, Case{430, 440, 0, false, PitchVerdict::Low},
                          Case{0, 440, 220, false, PitchVerdict::Low}}) {
        EXPECT_EQ(birdRescues(c.sung, c.pitch, c.pitch2), c.rescues) << c.sung;
        const StandardPitches t(40);
        // A sung value of 0 means no pitch was heard. It is checked against the rescue only,
        // because a line and a difference need a real frequency.
        if (c.sung > 0) EXPECT_EQ(birdPitchVerdict(birdPitchLine(t, c.sung, c.pitch, c.pitch2).difference), c.verdict);
    }
    // Five birds have no lower octave: a voice an octave low frees nobody.
    EXPECT_FALSE(birdRescues(220, 440, 0));
    EXPECT_STREQ(birdPitchWord(PitchVerdict::High), "高");
}

TEST(BirdSinging, TheLowerOctaveIsDrawnAtTheTargetsPlace) {
    const StandardPitches t(40);
    // A voice an octave low is right, so its line has to lie where the target is drawn, at
    // t.y[12], and not an octave further down the staff.
    const PitchLine right = birdPitchLine(t, 440, 440, 220);
    const PitchLine low = birdPitchLine(t, 220, 440, 220);
    EXPECT_NEAR(right.y, low.y, 1e-3);
    EXPECT_NEAR(right.y, t.y[12], 1e-3);
    // Outside the table the line reaches 50 beyond the outermost keys.
    EXPECT_LT(birdPitchLine(t, 100, 120, 0).y, t.y[0]);
}

TEST(BirdSinging, TheMicrophoneMeter) {
    EXPECT_FLOAT_EQ(birdMicFill(-25, true), 0.5f);
    EXPECT_FLOAT_EQ(birdMicFill(-25, false), 0.5f);
    EXPECT_FLOAT_EQ(birdMicFill(-5, true), 1);
    // The flag makes no difference at -25 but decides what a level near the top means: at -5 the
    // meter is full with it and empty without it.
    EXPECT_FLOAT_EQ(birdMicFill(-5, false), 0);
    EXPECT_FLOAT_EQ(birdMicFill(-60, true), 0);
}

TEST(RhythmStaff, SixEightLeavesOnePictureADottedQuarterFromTheSecondMeasure) {
    // Marks on every eighth: four measures of six marks, pictures on 6, 9, … 21: 2 × 4 − 2 of them.
    const SixEight eighths = sixEightOf(6, 8, 24, 4);
    ASSERT_TRUE(eighths.on);
    EXPECT_EQ(eighths.first, 6);
    EXPECT_EQ(eighths.stride, 3);
    EXPECT_EQ(marksToJudge(24, eighths.first, eighths), 6);
    std::vector<int> shown;
    for (int k = 0; k < 24; ++k)
        if (showsPicture(k, eighths.first, eighths)) shown.push_back(k);
    EXPECT_EQ(shown, (std::vector<int>{6, 9, 12, 15, 18, 21}));

    // Marks on every dotted quarter: every mark from the second measure on.
    const SixEight pulses = sixEightOf(6, 8, 8, 4);
    EXPECT_EQ(pulses.first, 2);
    EXPECT_EQ(pulses.stride, 1);
    EXPECT_EQ(marksToJudge(8, pulses.first, pulses), 6);
    EXPECT_TRUE(showsPicture(3, pulses.first, pulses));
    EXPECT_FALSE(showsPicture(1, pulses.first, pulses));

    // Any other metre judges every mark from the first one to judge.
    for (auto [n, d] : {std::pair{4, 4}, {3, 8}, {6, 4}, {12, 8}}) {
        const SixEight other = sixEightOf(n, d, 16, 4);
        EXPECT_FALSE(other.on) << n << "/" << d;
        EXPECT_TRUE(showsPicture(5, 4, other));
        EXPECT_EQ(marksToJudge(16, 4, other), 12);
    }
    // Plain subtraction would give -2 here; the count stops at 0.
    EXPECT_EQ(marksToJudge(4, 6, eighths), 0) << "a track shorter than its count-in has nothing to judge";
}

TEST(BirdRecords, TheGameOverRecordKeepsItsFieldOrder) {
    GameOverData1 r;
    r.game_type = 1;
    r.game_id = "birds-1";
    // The array has three fixed places. Only the first is filled, and the JSON still lists three,
    // the others with zeros.
    r.material_datasArr[0] = {12.5f, 0.75f};
    r.hasResultArr = true;
    r.resultArr = {1, 0};
    r.percentage = 0.75f;
    const JsonNode j = JsonNode::parse(r.toJson());
    const std::vector<std::string> keys{"total_time", "is_timing", "game_type", "game_id", "material_datasArr",
                                        "resultArr", "min_time", "max_rate", "percentage", "time_consumed",
                                        "label_one_id", "completed_status", "index", "questionBack", "score_level",
                                        "integral", "question_id"};
    // Compares the order as well as the names, so a reordered, added or missing field fails here.
    // Fields that were never set are still written with their defaults, such as -1 for integral.
    EXPECT_EQ(j.keys(), keys);
    EXPECT_EQ(j["material_datasArr"].size(), 3u);
    EXPECT_FLOAT_EQ(j["material_datasArr"][0]["use_time"].asFloat(), 12.5f);
    EXPECT_EQ(j["material_datasArr"][2]["correct_rate"].asFloat(), 0);
    EXPECT_EQ(j["integral"].asInt(), -1);
    EXPECT_EQ(j["question_id"].asString(), "");
    EXPECT_EQ(j["resultArr"].size(), 2u);
}

} // namespace
} // namespace pellomar

#include "games/birds/pecker_game.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {
namespace {

TEST(Woodpecker, LevelPercentRoundsHalvesToEven) {
    // 1 of 8 is 12.5 and goes down to the even 12, while 3 of 8 is 37.5 and goes up to the even
    // 38. Rounding halves up would give 13 for the first. A level without notes gives 0 instead of
    // dividing by it.
    EXPECT_EQ(peckerLevelPercent(1, 8), 12);
    EXPECT_EQ(peckerLevelPercent(3, 8), 38);
    EXPECT_EQ(peckerLevelPercent(3, 3), 100);
    EXPECT_EQ(peckerLevelPercent(0, 3), 0);
    EXPECT_EQ(peckerLevelPercent(2, 0), 0);
}

TEST(Woodpecker, TheAverageOfTheLevelsPassesAtSixty) {
    // 60, 59 and 61 add up to 180, a mean of exactly 60, which passes. One point less is 59.67,
    // which is not rounded up to a pass. No levels at all is a fail.
    EXPECT_FALSE(peckerFails({60, 59, 61}));
    EXPECT_TRUE(peckerFails({60, 59, 60}));
    EXPECT_TRUE(peckerFails({}));
}

TEST(Woodpecker, TheEndCardShowsOnlyANumberTheLevelsShowed) {
    struct Case {
        std::vector<int> levels;
        bool won;
        int stars;
        // Set only when the mean is a number the levels themselves showed: 100 and 80 average 90,
        // which the child never saw, so the card leaves it out.
        std::optional<int> score;
        // A lost run of several levels lists each one's percentage; a single level has its own
        // sentence, since its number is already the score. A won run leaves the words empty.
        std::string words;
    };
    const Case cases[] = {
        {{100, 100}, true, 3, 100, ""},
        {{33, 25}, false, 1, std::nullopt, "啄木鸟没有跟上节奏\n第1关33分，第2关25分"},
        {{100, 80}, true, 3, std::nullopt, ""},
        {{40}, false, 1, 40, "啄木鸟没有跟上节奏，再听一听吧"},
        {{60, 59, 60}, false, 1, std::nullopt, "啄木鸟没有跟上节奏\n第1关60分，第2关59分，第3关60分"},
    };
    for (const Case& c : cases) {
        const GameVerdict v = peckerVerdict(c.levels);
        // The messages below read the first level, so a case with an empty list can't be added to
        // this table; peckerFails covers that input.
        EXPECT_EQ(v.won, c.won) << c.levels.front();
        EXPECT_EQ(v.stars, c.stars) << c.levels.front();
        EXPECT_EQ(v.score, c.score) << c.levels.front();
        EXPECT_EQ(v.words, c.words) << c.levels.front();
    }
}

TEST(PeckerRules, KnocksInTimeByChanceDoNotPass) {
    // Two levels of three and four notes: each level's first knock is in time by definition.
    EXPECT_TRUE(peckerBeyondChance(7, 7, 2)) << "every knock in time";
    EXPECT_FALSE(peckerBeyondChance(5, 7, 2))
        << "three and two of four: an average over 60, which knocks at random reach one run in thirty";
    EXPECT_FALSE(peckerBeyondChance(2, 7, 2)) << "the two free first knocks";
    EXPECT_TRUE(peckerBeyondChance(11, 12, 2)) << "one slip over two long levels";
    EXPECT_FALSE(peckerBeyondChance(0, 0, 0));
    // The mean of 100 and 25 is 62.5, enough by itself. The false says the knocks were not beyond
    // chance, and that alone turns the run into a loss.
    const GameVerdict lucky = peckerVerdict({100, 25}, false);
    EXPECT_FALSE(lucky.won);
    EXPECT_EQ(lucky.words, "啄木鸟没有跟上节奏\n第1关100分，第2关25分");
}

} // namespace
} // namespace pellomar

#include "games/birds/exercise_route.h"

namespace pellomar {
namespace {

using Step = ExerciseRoute::Step;

TEST(ExerciseRoute, OneExerciseIsTriedThreeTimesWithBothPrompts) {
    // The route remembers its turns, so the calls have to be made in the order of play. Each takes
    // whether the turn passed and the share needed at the end.
    ExerciseRoute route(1);
    auto d = route.afterTurn(false, 0.6f);
    EXPECT_EQ(d.step, Step::Retry);
    EXPECT_EQ(d.prompt, 1); // "gameNum2": two more tries
    d = route.afterTurn(false, 0.6f);
    EXPECT_EQ(d.step, Step::Retry);
    EXPECT_EQ(d.prompt, 0); // "gameNum1": the last try
    d = route.afterTurn(false, 0.6f);
    EXPECT_EQ(d.step, Step::Finish);
    EXPECT_EQ(d.state, ExerciseRoute::kNotPassed);
    EXPECT_TRUE(d.renewRecord);
    // Finishing clears the count of passes, so the object holds nothing of the finished run there.
    EXPECT_EQ(route.passCut, 0);

    ExerciseRoute once(1);
    d = once.afterTurn(true, 0.6f);
    EXPECT_EQ(d.step, Step::Finish);
    EXPECT_EQ(d.state, ExerciseRoute::kPassed);
}

TEST(ExerciseRoute, TwoExercisesPassWhenOneOfThemPassed) {
    ExerciseRoute route(2);
    auto d = route.afterTurn(true, 0.6f);
    EXPECT_EQ(d.step, Step::Play);
    EXPECT_EQ(d.exercise, 1);
    // These two failures are retries of the second exercise; the third one ends the run. One pass
    // out of two is enough, though 0.5 is under the 0.6 handed in.
    route.afterTurn(false, 0.6f);
    route.afterTurn(false, 0.6f);
    d = route.afterTurn(false, 0.6f);
    EXPECT_EQ(d.step, Step::Finish);
    EXPECT_EQ(d.state, ExerciseRoute::kPassed);

    ExerciseRoute neither(2);
    // Each exercise has its own three tries: the first loop uses up those of exercise 0, the
    // second leaves one for exercise 1, and the sixth failure finishes.
    for (int i = 0; i < 3; ++i) neither.afterTurn(false, 0.6f);
    for (int i = 0; i < 2; ++i) neither.afterTurn(false, 0.6f);
    EXPECT_EQ(neither.afterTurn(false, 0.6f).state, ExerciseRoute::kNotPassed);
}

TEST(ExerciseRoute, ThreeOrMoreReplayTheFailedOnesAndCountOverAll) {
    ExerciseRoute route(4);
    EXPECT_EQ(route.afterTurn(true, 0.75f).exercise, 1);
    // With three or more exercises a failure is not retried on the spot; the route goes on and
    // comes back to it after the last one.
    EXPECT_EQ(route.afterTurn(false, 0.75f).exercise, 2);
    EXPECT_EQ(route.afterTurn(false, 0.75f).exercise, 3);
    // Two of four passed: below the mark, so exercises 1 and 2 are played again.
    auto d = route.afterTurn(true, 0.75f);
    EXPECT_EQ(d.step, Step::Play);
    EXPECT_EQ(d.exercise, 1);
    d = route.afterTurn(true, 0.75f);
    EXPECT_EQ(d.exercise, 2);
    // Exercise 1 passed on its replay and exercise 2 failed again, so 3 of 4 passed. 0.75 meets
    // the mark of 0.75 exactly, and there is no third round.
    d = route.afterTurn(false, 0.75f);
    EXPECT_EQ(d.step, Step::Finish);
    EXPECT_FLOAT_EQ(d.share, 0.75f);
    EXPECT_EQ(d.state, ExerciseRoute::kPassed);

    // When all pass in the first round, there is nothing to replay and the run finishes with the
    // third turn.
    ExerciseRoute all(3);
    all.afterTurn(true, 0.6f);
    all.afterTurn(true, 0.6f);
    d = all.afterTurn(true, 0.6f);
    EXPECT_EQ(d.step, Step::Finish);
    EXPECT_FLOAT_EQ(d.share, 1);
}

} // namespace
} // namespace pellomar

#include "games/birds/rhythm_bird_game.h"

namespace pellomar {
namespace {

TEST(RhythmJudge, TheBandsAroundAPulse) {
    // The looks hold the widths of the bands, so one rhythmVerdict serves both games and only the
    // table row changes.
    const RhythmLooks& pulses = kRhythmLooks[0];
    struct Case {
        // The signed distance to the mark: a negative one means the mark is still to come, so a
        // tap there is early.
        float d;
        bool tapped;
        RhythmVerdict verdict;
    };
    // The edges are open on both sides: 59 is a hit and 61 is late, but exactly 60 is neither.
    // Without a tap a mark is missed from 90 on, so between 60 and 90 a late tap can still be told
    // from none.
    for (const Case& c : {Case{-59, true, RhythmVerdict::Hit}, Case{-61, true, RhythmVerdict::Early},
                          Case{61, true, RhythmVerdict::Late}, Case{61, false, RhythmVerdict::Nothing},
                          Case{-60, true, RhythmVerdict::Nothing}, Case{60, true, RhythmVerdict::Nothing},
                          Case{-401, false, RhythmVerdict::Nothing}, Case{-200, false, RhythmVerdict::Coming},
                          Case{90, false, RhythmVerdict::Missed}, Case{89, false, RhythmVerdict::Nothing}})
        EXPECT_EQ(rhythmVerdict(c.d, c.tapped, pulses), c.verdict) << c.d;
}

TEST(RhythmJudge, TheDrumsBandsAreNarrower) {
    const RhythmLooks& notes = kRhythmLooks[1];
    // The hit band ends between 29 and 31 here, half the width of the pulses' one, and a mark
    // already counts as missed at 61, where a pulse would still be open.
    EXPECT_EQ(rhythmVerdict(29, true, notes), RhythmVerdict::Hit);
    EXPECT_EQ(rhythmVerdict(31, true, notes), RhythmVerdict::Late);
    EXPECT_EQ(rhythmVerdict(-31, true, notes), RhythmVerdict::Early);
    EXPECT_EQ(rhythmVerdict(61, false, notes), RhythmVerdict::Missed);
    EXPECT_EQ(rhythmVerdict(-100, false, notes), RhythmVerdict::Nothing);
}

TEST(RhythmJudge, ATapWithNoMarkNearCostsTheComingMark) {
    // The edge is read from each row instead of being written out, so the rule is also checked for
    // a row added later.
    for (const RhythmLooks& looks : kRhythmLooks) {
        EXPECT_EQ(rhythmVerdict(-looks.comingFrom - 1, true, looks), RhythmVerdict::Stray) << looks.gameType;
        // The edge itself still counts as stray; one unit nearer, the same tap is early. Without a
        // tap nothing happens this far out, so only an actual tap can cost the child a mark.
        EXPECT_EQ(rhythmVerdict(-looks.comingFrom, true, looks), RhythmVerdict::Stray) << looks.gameType;
        EXPECT_EQ(rhythmVerdict(-looks.comingFrom * 3, false, looks), RhythmVerdict::Nothing) << looks.gameType;
        EXPECT_EQ(rhythmVerdict(-looks.comingFrom + 1, true, looks), RhythmVerdict::Early) << looks.gameType;
    }
}

} // namespace
} // namespace pellomar
