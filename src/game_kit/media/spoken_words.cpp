/*
 * Answers whether a written Chinese word has a voice and whether it names an instrument, from one
 * fixed table. Both public functions ask the same helper, which trims the text and compares it
 * whole, so they agree on which words are known. Nothing is changed at run time.
 */
#include "game_kit/media/spoken_words.h"

#include <array>

namespace pellomar {

namespace {
/// What a written word names: an instrument a child knows by its look, or a sign of music whose name is what the
/// child learns.
enum class Names { Instrument, Sign };

struct SpokenWord {
    std::string_view written, sound;
    Names names;
};

// The size is written by hand and must follow the rows. One too small does not compile; one too
// large leaves a blank row, which blank text would match, and which would count as an instrument.
constexpr std::array<SpokenWord, 19> kSpokenWords{{
    {"钢琴", "mp3/Words/piano.mp3", Names::Instrument},
    {"小号", "mp3/Words/trumpet.mp3", Names::Instrument},
    {"鼓", "mp3/Words/drum.mp3", Names::Instrument},
    {"小鼓", "mp3/Words/snare_drum.mp3", Names::Instrument},
    {"小提琴", "mp3/Words/violin.mp3", Names::Instrument},
    {"吉他", "mp3/Words/guitar.mp3", Names::Instrument},
    {"笛子", "mp3/Words/dizi.mp3", Names::Instrument},
    {"二胡", "mp3/Words/erhu.mp3", Names::Instrument},
    {"高音", "mp3/Words/high.mp3", Names::Sign},
    {"低音", "mp3/Words/low.mp3", Names::Sign},
    {"全音符", "mp3/Words/whole_note.mp3", Names::Sign},
    {"二分音符", "mp3/Words/half_note.mp3", Names::Sign},
    {"四分音符", "mp3/Words/quarter_note.mp3", Names::Sign},
    {"八分音符", "mp3/Words/eighth_note.mp3", Names::Sign},
    {"十六分音符", "mp3/Words/sixteenth_note.mp3", Names::Sign},
    {"全休止符", "mp3/Words/whole_rest.mp3", Names::Sign},
    {"二分休止符", "mp3/Words/half_rest.mp3", Names::Sign},
    {"四分休止符", "mp3/Words/quarter_rest.mp3", Names::Sign},
    {"八分休止符", "mp3/Words/eighth_rest.mp3", Names::Sign},
}};

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // Positions are in bytes: " 鼓 " has first = 1 and last = 3, so three bytes are kept, the whole
    // UTF-8 sign.
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

const SpokenWord* spokenWord(std::string_view words) {
    const std::string_view word = trimmed(words);
    // Only the whole word matches, so "小鼓" never finds "鼓" and the order of rows does not matter.
    for (const SpokenWord& spoken : kSpokenWords)
        if (spoken.written == word) return &spoken;
    return nullptr;
}
} // namespace

std::string_view spokenWordSound(std::string_view words) {
    const SpokenWord* spoken = spokenWord(words);
    return spoken ? spoken->sound : std::string_view{};
}

bool spokenWordNamesInstrument(std::string_view words) {
    const SpokenWord* spoken = spokenWord(words);
    return spoken && spoken->names == Names::Instrument;
}

} // namespace pellomar
