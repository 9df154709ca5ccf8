#include "game_kit/media/spoken_words.h"

#include <array>
#include <utility>

namespace pellomar {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kSpokenWords{{
    {"钢琴", "mp3/Words/piano.mp3"},
    {"小号", "mp3/Words/trumpet.mp3"},
    {"鼓", "mp3/Words/drum.mp3"},
    {"小鼓", "mp3/Words/snare_drum.mp3"},
    {"小提琴", "mp3/Words/violin.mp3"},
    {"吉他", "mp3/Words/guitar.mp3"},
    {"笛子", "mp3/Words/dizi.mp3"},
    {"二胡", "mp3/Words/erhu.mp3"},
    {"高音", "mp3/Words/high.mp3"},
    {"低音", "mp3/Words/low.mp3"},
    {"全音符", "mp3/Words/whole_note.mp3"},
    {"二分音符", "mp3/Words/half_note.mp3"},
    {"四分音符", "mp3/Words/quarter_note.mp3"},
    {"八分音符", "mp3/Words/eighth_note.mp3"},
    {"十六分音符", "mp3/Words/sixteenth_note.mp3"},
}};

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

std::string_view spokenWordSound(std::string_view words) {
    const std::string_view word = trimmed(words);
    for (const auto& [written, sound] : kSpokenWords)
        if (written == word) return sound;
    return {};
}

} // namespace pellomar
