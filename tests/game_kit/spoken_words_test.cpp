/*
 * Checks which written words have a recorded voice and which of them name instruments. A word is
 * looked up whole, after surrounding white space is removed, and an unknown word gives an empty
 * path.
 */
#include "game_kit/media/spoken_words.h"

#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pellomar {
namespace {

TEST(SpokenWords, WordsOnCardsAndCellsHaveAVoiceThatIsPackaged) {
    struct Case {
        const char* written;
        const char* sound;
    };
    const Case cases[] = {
        {"钢琴", "mp3/Words/piano.mp3"},   {" 小号 ", "mp3/Words/trumpet.mp3"}, {"鼓", "mp3/Words/drum.mp3"},
        {"小鼓", "mp3/Words/snare_drum.mp3"}, {"高音\n", "mp3/Words/high.mp3"},   {"低音", "mp3/Words/low.mp3"},
        {"四分音符", "mp3/Words/quarter_note.mp3"}, {"八分休止符", "mp3/Words/eighth_rest.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spokenWordSound(c.written), c.sound) << c.written;
        // The build makes the voices from their recipes, beside the packaged files.
        EXPECT_TRUE(std::filesystem::exists(defaultFolders().built + "/" + c.sound)) << c.sound << " is not made";
    }
}

TEST(SpokenWords, OtherWordsAreShownOnly) {
    // Part of a word, a word doubled and two words together are all refused, so the match is exact
    // and not by substring.
    for (const char* written : {"", "  ", "钢", "钢琴钢琴", "piano", "小号 小鼓", "1"}) {
        EXPECT_TRUE(spokenWordSound(written).empty()) << written;
        EXPECT_FALSE(spokenWordNamesInstrument(written)) << written;
    }
}

TEST(SpokenWords, InstrumentsAreToldFromTheSignsWhoseNamesAreLearnt) {
    for (const char* written : {"钢琴", " 小号 ", "鼓", "小提琴", "二胡"})
        EXPECT_TRUE(spokenWordNamesInstrument(written)) << written;
    // Having a voice is not enough to count as an instrument: 高音 has a sound in the first test,
    // yet it is refused here.
    for (const char* written : {"高音", "全音符", "八分音符"}) EXPECT_FALSE(spokenWordNamesInstrument(written)) << written;
}

} // namespace
} // namespace pellomar
