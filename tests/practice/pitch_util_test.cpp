/*
 * Checks the tuner's arithmetic, from single notes up to whole tunings. Note numbers and
 * frequencies convert both ways, and tunings become one rule per string, each with a target and
 * the band of frequencies that counts as that string. The last test covers the tunings themselves,
 * built in or parsed from JSON, whose string order gives the rules their order.
 */
#include "practice/tuner/pitch_util.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

TEST(PitchUtil, FrequenciesAndNoteNumbers) {
    EXPECT_NEAR(PitchUtil::getFreNew(40), 82.407f, 0.001f);
    EXPECT_NEAR(PitchUtil::getFreNew(64), 329.628f, 0.001f);
    EXPECT_FLOAT_EQ(PitchUtil::getFreNew(69), 440.0f);
    struct Case {
        float fre;
        int pitch;
    };
    // Readings off a note's exact pitch go to the nearest one: 27 Hz works out at about 20.7 and
    // gives 21, 2000 Hz at about 95.2 and gives 95.
    for (auto [fre, pitch] : {Case{27, 21}, Case{82.4f, 40}, Case{329.6f, 64}, Case{2000, 95}})
        EXPECT_EQ(PitchUtil::getPitch(fre), pitch) << fre;
}

TEST(PitchUtil, NoteNames) {
    EXPECT_EQ(PitchUtil::getPitchName(60, false), "C4");
    EXPECT_EQ(PitchUtil::getPitchName(61, false), "C#4");
    EXPECT_EQ(PitchUtil::getPitchName(61, true), "Db4");
    EXPECT_EQ(PitchUtil::getPitchName(0, false), "C-1");
    EXPECT_EQ(PitchUtil::getPitchName(127, false), "G9");
    EXPECT_EQ(PitchUtil::getPitchName(128, false), "");
    EXPECT_EQ(PitchUtil::getPitchName(-1, false), "");
    // A float argument is a frequency in hertz, an int a note number, so the literal's type
    // decides which is tested. 15805.0 is still named, 15805.5 is not.
    EXPECT_EQ(PitchUtil::getPitchName(15.9f, false), "");
    EXPECT_EQ(PitchUtil::getPitchName(15805.5f, false), "");
    EXPECT_EQ(PitchUtil::getPitchName(15805.0f, false), "B9");
    EXPECT_EQ(PitchUtil::getPitchName(440.0f, true), "A4");
    EXPECT_EQ(PitchUtil::getPitchName(440.0f, false), "A4");
}

TEST(PitchUtil, StandardTuningBands) {
    const auto rules = PitchUtil::initSpecialTuner(defaultGuitarTunings()[0], 20);
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->size(), 6u);
    const float targets[] = {329.628f, 246.942f, 195.998f, 146.832f, 110.0f, 82.407f};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR((*rules)[i].fre, targets[i], 0.001f);
        EXPECT_EQ((*rules)[i].pos, static_cast<int>(i));
        EXPECT_FLOAT_EQ((*rules)[i].cursorStep, 6);
    }
    EXPECT_EQ((*rules)[0].maxFre, 2000);
    EXPECT_EQ((*rules)[5].minFre, 27);
    // Inner limits lie 1 Hz inside the midpoint between neighbours: (246.942 + 195.998) / 2 + 1 =
    // 222.47 below and (329.628 + 246.942) / 2 - 1 = 287.285 above. The outermost strings have no
    // neighbour on one side and take the fixed 27 and 2000.
    EXPECT_NEAR((*rules)[1].minFre, 222.47f, 0.001f);
    EXPECT_NEAR((*rules)[1].maxFre, 287.285f, 0.001f);
    EXPECT_NEAR((*rules)[5].maxFre, 95.203f, 0.001f);
    EXPECT_EQ((*rules)[0].resName, "e");
}

// Two strings of one pitch share a band that reaches to the next different pitch on each side,
// so their own target lies inside it.
TEST(PitchUtil, SharedPitchKeepsItsTargetInsideItsBand) {
    const auto& list = defaultGuitarTunings();
    const auto openD5 =
        std::find_if(list.begin(), list.end(), [](auto& t) { return t.name == "Open D5(D A D D A D)"; });
    ASSERT_NE(openD5, list.end());
    const auto rules = PitchUtil::initSpecialTuner(*openD5, 20);
    ASSERT_TRUE(rules);
    const auto& d1 = (*rules)[2];
    const auto& d2 = (*rules)[3];
    EXPECT_EQ(d1.minFre, d2.minFre);
    EXPECT_EQ(d1.maxFre, d2.maxFre);
    // The lower neighbour is the A at 110 Hz, not the twin D: (146.832 + 110) / 2 + 1 = 129.416. A
    // midpoint between the twins would be their own pitch, and the 1 Hz margin would then shut the
    // target out.
    EXPECT_NEAR(d1.minFre, 129.416f, 0.001f);
    EXPECT_LE(d1.minFre, d1.fre);
    EXPECT_GE(d1.maxFre, d1.fre);
    // Midpoint with the A strings above, less 1 Hz.
    EXPECT_NEAR(d1.maxFre, (146.832f + 220.0f) / 2 - 1, 0.01f);
    // Every other string still holds its own target.
    EXPECT_LE((*rules)[1].minFre, (*rules)[1].fre);
    EXPECT_GE((*rules)[1].maxFre, (*rules)[1].fre);
}

TEST(PitchUtil, TuningWithoutKeysGivesNoRules) {
    // A note number without a key is no string, so the result is empty although `values` has an
    // entry.
    EXPECT_FALSE(PitchUtil::initSpecialTuner(TunerInfo{"x", {}, {60}, {}}, 20));
    // Fewer note numbers than keys is not read past the end.
    const auto rules = PitchUtil::initSpecialTuner(TunerInfo{"x", {"C", "D"}, {60}, {}}, 20);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->size(), 2u);
}

TEST(PitchUtil, StoredTuningLists) {
    EXPECT_EQ(defaultGuitarTunings().size(), 33u);
    EXPECT_EQ(defaultUkuleleTunings().size(), 5u);
    EXPECT_EQ(specialTuningsOrDefault("", true).size(), 5u);
    EXPECT_TRUE(parseSpecialTunings("{}").empty());
    EXPECT_TRUE(parseSpecialTunings("not json").empty());
    EXPECT_TRUE(parseSpecialTunings("[]").empty());
    // Entries are judged one by one: a string where the key list belongs, or no `values` at all,
    // drops that entry and keeps the rest.
    const auto list = parseSpecialTunings(
        R"([{"name":"Mine","keys":["A","E"],"values":[69,64]},{"name":"bad","keys":"A","values":[1]},)"
        R"({"name":"bad2","keys":["A"]}])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Mine");
    EXPECT_EQ(list[0].keys, (std::vector<std::string>{"A", "E"}));
    EXPECT_EQ(list[0].values, (std::vector<int>{69, 64}));
    // The JSON holds no frequencies; they are worked out from the note numbers, 69 giving 440 Hz.
    EXPECT_FLOAT_EQ(list[0].freArr[0], 440.0f);
}

} // namespace
} // namespace pellomar
