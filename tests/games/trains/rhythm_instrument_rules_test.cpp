/*
 * Fixes the rhythm instrument game's rules: the rate and its win line, the result record, the
 * choice of instrument and picture pool, the tap window and the reading of a material. The
 * instrument's name links several of them, since the reader normalises it and the pool functions
 * then match on that form. Functions that can have no answer return an empty optional, which
 * callers must check before use.
 */
#include "games/trains/rhythm_instrument_rules.h"

#include <gtest/gtest.h>

namespace pellomar::trains {
namespace {

TEST(RhythmInstrumentRules, TheRateRoundsHalvesToEvenAndSixtyWins) {
    // Exact halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38. The win is judged on the rounded rate, from 60 up, and no notes at all give 0 instead of
    // a division by zero.
    const std::tuple<int, int, int, bool> cases[] = {
        {1, 8, 12, false}, {3, 8, 38, false}, {6, 10, 60, true}, {59, 100, 59, false}, {10, 10, 100, true},
        {0, 0, 0, false},  {5, 11, 45, false}, {7, 11, 64, true},
    };
    for (auto [right, all, rate, wins] : cases) {
        EXPECT_EQ(instrumentCorrectRate(right, all), rate) << right << "/" << all;
        EXPECT_EQ(instrumentRateWins(instrumentCorrectRate(right, all)), wins) << right << "/" << all;
    }
}

TEST(RhythmInstrumentRules, ThePlaysAreAlwaysOneMoreThanTheReplays) {
    EXPECT_EQ(rhythmInstrumentResultJson(0, 60), R"({"replayTimes":0,"playTimes":1,"correctRate":60})");
    EXPECT_EQ(rhythmInstrumentResultJson(2, 0), R"({"replayTimes":2,"playTimes":3,"correctRate":0})");
}

TEST(RhythmInstrumentRules, TheInstrumentAndItsPoolsByPitch) {
    // An empty name falls back to the bell; otherwise the first letter is raised, which the pool
    // names rely on.
    EXPECT_EQ(instrumentTemplateName(""), "Bunch_bell");
    EXPECT_EQ(instrumentTemplateName("sand_egg_gold"), "Sand_egg_gold");
    // The pitch has a meaning only together with the instrument: 69 picks a red egg for the sand
    // egg but the plain pool for the fish and the bell.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Sand_egg_gold", 69, "Sand_egg_redIns"}, {"Sand_egg_gold", 72, "Sand_egg_shakerIns"},
        {"Sand_egg_gold", 67, "Instrument"},      {"Fish_instrument", 65, "Fish_instrument_red"},
        {"Fish_instrument", 69, "Instrument"},    {"Bunch_bell", 69, "Instrument"},
    };
    for (auto [name, pitch, pool] : cases) EXPECT_EQ(instrumentPoolFor(name, pitch), pool) << name << " " << pitch;
    // Every pool a note can take its picture from is made ahead, the instrument's own the largest.
    auto pools = [](const std::string& name) {
        std::string out;
        for (const InstrumentPool& p : instrumentPoolsOf(name)) out += p.name + ":" + std::to_string(p.size) + " ";
        return out;
    };
    EXPECT_EQ(pools("Sand_egg_gold"), "Instrument:10 Sand_egg_redIns:5 Sand_egg_shakerIns:5 ");
    EXPECT_EQ(pools("Fish_instrument"), "Instrument:10 Fish_instrument_red:5 ");
    EXPECT_EQ(pools("Bunch_bell"), "Instrument:10 ");
}

TEST(RhythmInstrumentRules, TheTapWindowIsTwiceTheNoteAtTheScoresSpeed) {
    // Twice the note's 58 over a speed of 290 is 116 / 290 = 0.4 seconds.
    EXPECT_FLOAT_EQ(*tapWindowSeconds(58, 290), 0.4f);
    EXPECT_EQ(tapWindowSeconds(58, 0), std::nullopt) << "a score that does not move opens no window";
}

TEST(RhythmInstrumentRules, AMaterialIsReadOrTheLastOneKept) {
    const JsonNode data = JsonNode::parse(R"({"game_data":[{"material_data":[{"qvt":"a.qvt","bgMusic":"a.mp3",
        "showNote":"1","instrument":"fish_instrument","guide_audio":"g.mp3",
        "pitchImgArr":[{"pitch":60,"imgUrl":"c.png"},{"pitch":100,"imgUrl":"rest.png"}]}]}]})");
    const auto m = readRhythmInstrumentMaterial(data, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->config.instrument, "Fish_instrument");
    EXPECT_EQ(m->config.qvtUrl, "a.qvt");
    EXPECT_EQ(m->guideAudio, "g.mp3");
    EXPECT_EQ(m->pitchImgDict.at(60), "c.png");
    // The entry for pitch 100 supplies the rests' picture. With no instrument_url of its own, its
    // imgUrl is used.
    EXPECT_EQ(m->instrumentUrl, "rest.png");
    // The second argument says that the host handles the guide, so the same material then yields
    // an empty guideAudio.
    EXPECT_EQ(readRhythmInstrumentMaterial(data, true)->guideAudio, "") << "the host plays its own guide";
    const auto own = readRhythmInstrumentMaterial(JsonNode::parse(R"({"game_data":[{"material_data":[{
        "pitchImgArr":[{"pitch":100,"imgUrl":"bell.png","instrument_url":"monster.png"}]}]}]})"), false);
    EXPECT_EQ(own->instrumentUrl, "monster.png") << "the rests' own picture before the pitch's";
    // Each of these lacks a material to read and must give an empty optional, so that a caller can
    // keep what it already has.
    for (const char* empty : {R"({"game_data":[]})", R"({"game_data":[{"material_data":[]}]})", "{}"})
        EXPECT_FALSE(readRhythmInstrumentMaterial(JsonNode::parse(empty), false)) << empty;
}

TEST(RhythmInstrumentRules, TheStarsTakeOneRow) {
    // The argument picks a row of offsets and the index a star within it.
    EXPECT_EQ(touchStarOffsets(0)[0], glm::vec2(-51, -10));
    EXPECT_EQ(touchStarOffsets(2)[2], glm::vec2(-27, -37));
}

} // namespace
} // namespace pellomar::trains
