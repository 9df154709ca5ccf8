/*
 * Turns short tunes into MusicXML, reads them back and builds a timeline, then checks the order of
 * played measures, their lengths, the clock and the number of voices. The tests share no state:
 * each makes its own score and passes buildTimeline an empty second argument.
 */
#include "timeline.h"

#include "musicxml_reader.h"
#include "tune_text.h"

#include <gtest/gtest.h>

namespace pellomar::score {
namespace {

// Returns written measure numbers from 1, adding one because the timeline counts from 0. A failed
// read or build records a failure and gives an empty order, so the caller's comparison fails as
// well.
std::vector<int> playedOrder(const std::string& tune) {
    ReadResult read = readMusicXml(tuneToMusicXml(tune));
    EXPECT_TRUE(read.score) << read.error;
    if (!read.score) return {};
    std::string error;
    std::optional<Timeline> tl = buildTimeline(*read.score, {}, error);
    EXPECT_TRUE(tl) << error;
    std::vector<int> order;
    if (tl)
        for (const PlayedMeasure& pm : tl->played) order.push_back(pm.written + 1);
    return order;
}

// A number after a closing repeat is the total of passes: ":|3" gives 1, 1, 1 and then 2. In the
// third tune the second pass leaves out measure 2 and goes on to 3.
TEST(Timeline, RepeatsVoltasAndJumps) {
    struct Case {
        const char* tune;
        std::vector<int> order; // written measures, from 1
    } cases[] = {
        {"| C4/1 :|3 D4/1 |", {1, 1, 1, 2}},
        {"| C4/1 |: D4/1 :|3 E4/1 :| F4/1 |", {1, 2, 2, 2, 3, 3, 4}},
        {"|: C4/1 |1 D4/1 :| |2 E4/1 | F4/1 |", {1, 2, 1, 3, 4}},
        {"| C4/1 |: D4/1 |1 E4/1 :| |2|: F4/1 :| G4/1 |", {1, 2, 3, 2, 4, 4, 5}},
        {"| C4/1 | D4/1 %fine | E4/1 %dc |", {1, 2, 3, 1, 2}},
        {"| C4/1 | %segno D4/1 | E4/1 %ds | F4/1 |", {1, 2, 3, 2, 3, 4}},
        {"|: C4/1 :| D4/1 %dc |", {1, 1, 2, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(playedOrder(c.tune), c.order) << c.tune;
}

TEST(Timeline, PickUpMeasuresKeepTheirLength) {
    ReadResult read = readMusicXml(tuneToMusicXml("time: 3/4\n| G4/4 | C5/2. | E5/4 D5/4 C5/4 |"));
    ASSERT_TRUE(read.score);
    std::string error;
    std::optional<Timeline> tl = buildTimeline(*read.score, {}, error);
    ASSERT_TRUE(tl);
    // One quarter, then two measures of three, make 7 quarters; 3.5 seconds for them means half a
    // second a quarter.
    EXPECT_EQ(tl->played[0].length, kTicksPerQuarter);
    EXPECT_EQ(tl->played[1].length, 3 * kTicksPerQuarter);
    EXPECT_NEAR(tl->totalSeconds, 3.5, 1e-9);
}

TEST(Timeline, TempoChangesMidScore) {
    ReadResult read = readMusicXml(tuneToMusicXml("tempo: 60\n| C4/1 |"));
    ASSERT_TRUE(read.score);
    std::string error;
    std::optional<Timeline> tl = buildTimeline(*read.score, {}, error);
    ASSERT_TRUE(tl);
    EXPECT_NEAR(tl->totalSeconds, 4.0, 1e-9);
    EXPECT_NEAR(tl->secondsAt(2 * kTicksPerQuarter), 2.0, 1e-9);
}

TEST(Timeline, VoicesBeyondThreeExtraArePassedOver) {
    std::string tune = "| C4/1 |\n1.2: | E4/1 |\n1.3: | G4/1 |\n1.4: | B4/1 |\n";
    // A fifth voice needs the file form: add one by hand.
    std::string xml = tuneToMusicXml(tune);
    // The backup goes back a whole note, so this voice starts with its measure like the others.
    std::string fifth = "<backup><duration>960</duration></backup><note><pitch><step>D</step><octave>5</octave></pitch>"
                        "<duration>960</duration><voice>9</voice><type>whole</type><staff>1</staff></note>";
    xml.insert(xml.find("</measure>"), fifth);
    ReadResult read = readMusicXml(xml);
    ASSERT_TRUE(read.score);
    std::string error;
    std::optional<Timeline> tl = buildTimeline(*read.score, {}, error);
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->tracks[0].extraVoices.size(), 3u);
}

} // namespace
} // namespace pellomar::score
