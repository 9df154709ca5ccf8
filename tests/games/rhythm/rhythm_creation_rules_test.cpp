/*
 * Pins down the rules behind a grid where a child places instruments, mostly by comparing pure
 * functions with small tables of expected values. A time signature text is parsed first, and the
 * grid and timing functions take the parsed sign. Game data read from JSON goes through one check
 * that answers with an empty text when nothing is wrong. The arc slider functions keep no state,
 * so the caller carries the handle's angle from one frame to the next.
 */
#include "games/rhythm/creation/creation_widgets.h"
#include "games/rhythm/creation/rhythm_creation_rules.h"

#include <gtest/gtest.h>

namespace pellomar::creation {
namespace {

// The four rows tie the values together: columns are the upper number times columns per beat, and
// a sweep is columns times the tick. For 6/8 that is 6 × 2 = 12 columns, and 12 ticks of 2 s make
// a sweep of 24 s.
TEST(RhythmCreationRules, TheMetreMakesTheGridAndTheTiming) {
    struct Case {
        const char* sign;
        int perBeat, columns;
        float tick, sweep; // at speed 60
    };
    const Case cases[] = {{"4/4", 4, 16, 1, 16}, {"3/4", 4, 12, 1, 12}, {"6/8", 2, 12, 2, 24}, {"2/2", 8, 16, 0.5f, 8}};
    for (const Case& c : cases) {
        const auto sign = parseTimeSign(c.sign);
        // ASSERT rather than EXPECT, because the lines below dereference the optional and must not
        // run when parsing failed.
        ASSERT_TRUE(sign) << c.sign;
        EXPECT_EQ(columnsPerBeat(*sign), c.perBeat) << c.sign;
        EXPECT_EQ(columnCount(*sign), c.columns) << c.sign;
        EXPECT_FLOAT_EQ(tickPeriod(*sign, 60), c.tick) << c.sign;
        EXPECT_FLOAT_EQ(sweepPeriod(*sign, 60), c.sweep) << c.sign;
    }
    // Both numbers and exactly one slash are required, and a space is not skipped: "4 /4" is
    // refused like the empty text.
    for (const char* bad : {"4", "4/", "/4", "a/4", "4/4/4", "4 /4", ""}) EXPECT_FALSE(parseTimeSign(bad)) << bad;
}

// A column's colour follows from the beat it falls in. With four columns a beat, column 5 is in
// beat 1, an odd one, so it is coloured; beats 0 and 2 are plain.
TEST(RhythmCreationRules, BeatsAlternatePlainAndColouredColumns) {
    std::string plain;
    for (int i = 0; i < 16; ++i) plain += plainColumn(i, 4) ? 'w' : 'c';
    EXPECT_EQ(plain, "wwwwccccwwwwcccc");
    plain.clear();
    for (int i = 0; i < 6; ++i) plain += plainColumn(i, 2) ? 'w' : 'c';
    EXPECT_EQ(plain, "wwccww");
}

// A cell's name is its palette position, an underscore and the instrument, and splitCellName
// undoes what cellName builds. The position comes back as text, which animalOfPosition takes as it
// is. "Bell" has no underscore and so gives no parts.
TEST(RhythmCreationRules, CellNamesCarryThePalettePositionAndTheInstrument) {
    EXPECT_EQ(cellName(2, "Guiro"), "2_Guiro");
    const auto parts = splitCellName("3_Castanet");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->position, "3");
    EXPECT_EQ(parts->instrument, "Castanet");
    EXPECT_FALSE(splitCellName("Bell"));
    EXPECT_EQ(animalOfPosition("1"), 1);
    EXPECT_EQ(animalOfPosition("3"), 3);
    EXPECT_EQ(animalOfPosition("4"), 0) << "a fourth instrument has no animal";
    EXPECT_EQ(instrumentOf("TwinToneBlock"), InstrumentType::TwinToneBlock);
    EXPECT_FALSE(instrumentOf("bell")) << "names are case-sensitive";
}

TEST(RhythmCreationRules, ShownTexts) {
    EXPECT_EQ(clockText(75), "01:15");
    // The cast cuts the fraction off, so 90.9 s shows as 01:30 and not as a rounded 01:31.
    EXPECT_EQ(clockText(static_cast<int>(90.9f)), "01:30");
    EXPECT_EQ(clockText(0), "00:00");
    // Speeds are padded to two digits but not cut to them: 7.4 gives "07", 120 keeps all three.
    EXPECT_EQ(speedText(7.4f), "07");
    EXPECT_EQ(speedText(120), "120");
    EXPECT_EQ(resultRecord(60), "{\"countdown\":60}");
    EXPECT_EQ(resultRecord(90.5f), "{\"countdown\":90.5}");
    // The record keeps the fraction that the clock drops, written in short form without the digits
    // float rounding would add.
    EXPECT_EQ(resultRecord(90.9f), "{\"countdown\":90.9}");
    // The slider value is the speed's share of the range, (60 − 40) / (120 − 40) = 0.25, and
    // speedAt turns it back into 60.
    EXPECT_FLOAT_EQ(sliderValue(60, 40, 120), 0.25f);
    EXPECT_FLOAT_EQ(speedAt(0.25f, 40, 120), 60);
}

TEST(RhythmCreationRules, AMadeUpRhythmIsNotJudgedAndAnEmptyGridDoesNotCheer) {
    // Instruments dropped anywhere are the child's own rhythm: finished, with no stars a win would earn.
    const GameVerdict made = endVerdict(3);
    EXPECT_FALSE(made.judged);
    EXPECT_EQ(made.stars, 0);
    EXPECT_FALSE(made.score);
    EXPECT_EQ(made.words, "你的节奏编好了");
    const GameVerdict empty = endVerdict(0);
    EXPECT_FALSE(empty.won);
    EXPECT_EQ(empty.stars, 0);
    EXPECT_FALSE(empty.score);
    EXPECT_NE(empty.words.find("没有乐器"), std::string::npos);
}

TEST(RhythmCreationRules, GameDataIsReadAndCheckedBeforeItIsPlayed) {
    const RhythmCreation_MonoJson data = readMonoData(R"({"game_data":[{"material_data":[{"timeSign":"6/8","speedMin":40,
        "speedMax":120,"speedDefault":60,"countdown":90.9,"instrumentList":[{"instrument":"Bell","note":8,"id":7}]}]}]})");
    EXPECT_EQ(data.timeSignData.fenzi, 6);
    EXPECT_EQ(data.timeSignData.fenmu, 8);
    EXPECT_FLOAT_EQ(data.countdown, 90.9f);
    ASSERT_EQ(data.instrumentList.size(), 1u);
    EXPECT_EQ(data.instrumentList[0].id, "7") << "a number given for the text id is taken as its text";
    EXPECT_EQ(dataProblem(data), "");

    struct Case {
        const char* change;
        RhythmCreation_MonoJson data;
    };
    // Edits a copy, so every bad record differs from the valid one in a single respect and cannot
    // pass the test because of another row's fault.
    auto with = [&](auto edit) {
        RhythmCreation_MonoJson d = data;
        edit(d);
        return d;
    };
    const RhythmCreation_MonoJson bad[] = {
        with([](RhythmCreation_MonoJson& d) { d.instrumentList.push_back({"Tuba", 0, ""}); }),
        with([](RhythmCreation_MonoJson& d) { d.timeSign = "4-4"; }),
        with([](RhythmCreation_MonoJson& d) { d.timeSign = "4/32"; }),
        with([](RhythmCreation_MonoJson& d) { d.timeSign = "0/4"; }),
        with([](RhythmCreation_MonoJson& d) { d.speedMin = 0; }),
        with([](RhythmCreation_MonoJson& d) { d.speedMax = d.speedMin; }),
    };
    // The message names only the time signature, so a failure in the instrument or speed rows
    // prints 6/8.
    for (const RhythmCreation_MonoJson& d : bad) EXPECT_NE(dataProblem(d), "") << d.timeSign;
}

// Angles are in degrees with y pointing up: 0 at the left, 90 at the top, 180 at the right.
// arcPoint goes the other way, so 30° at radius 100 is (−100 cos 30°, 100 sin 30°).
TEST(ArcSliderRules, AnglesRunOverTheTopFromLeftToRight) {
    EXPECT_NEAR(arcAngle({-1, 0}), 0, 1e-3);
    EXPECT_NEAR(arcAngle({0, 1}), 90, 1e-3);
    EXPECT_NEAR(arcAngle({1, 0}), 180, 1e-3);
    EXPECT_NEAR(arcAngle({0, -1}), 270, 1e-3);
    const glm::vec2 at = arcPoint(30, 100);
    EXPECT_NEAR(at.x, -86.6f, 0.01f);
    EXPECT_NEAR(at.y, 50, 0.01f);
}

// The value is the angle's share of the travel from 30° to 150°. From 30 towards 90 the first step
// lands on 60, and (60 − 30) / 120 = 0.25.
TEST(ArcSliderRules, ADragFollowsHalfTheWayAFrameAndIgnoresTheDeadZone) {
    // A pointer held at 90°: the handle goes 60, 75, 82.5 from 30.
    float angle = 30;
    const float want[] = {60, 75, 82.5f};
    const float values[] = {0.25f, 0.375f, 0.4375f};
    for (int frame = 0; frame < 3; ++frame) {
        const auto step = arcDrag({0, 150}, 150, 10, 30, 150, angle);
        ASSERT_TRUE(step);
        EXPECT_FLOAT_EQ(step->angle, want[frame]);
        EXPECT_FLOAT_EQ(step->value, values[frame]);
        // The next frame starts from this angle; passing 30 again would give 60 every time.
        angle = step->angle;
    }
    EXPECT_FALSE(arcDrag({0, 140}, 150, 10, 30, 150, 30)) << "on the edge of the dead zone";
    EXPECT_TRUE(arcDrag({0, 141}, 150, 10, 30, 150, 30));
    // Below the axis, on either side, the handle runs to the fast end.
    EXPECT_FLOAT_EQ(arcDrag({-150, -20}, 150, 10, 30, 150, 150)->value, 1);
    // This pointer sits at about 188° and the one before at about 352°, yet both give the value 1,
    // so a finger slipping under the left end does not count as slow.
    EXPECT_FLOAT_EQ(arcDrag({150, -20}, 150, 10, 30, 150, 150)->value, 1);
    // Slightly above the left horizontal: towards the slow end.
    EXPECT_FLOAT_EQ(arcDrag({-150, 10}, 150, 10, 30, 150, 30)->value, 0);
}

} // namespace
} // namespace pellomar::creation
