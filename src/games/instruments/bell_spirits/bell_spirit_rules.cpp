/*
 * Turns score beats into the plain lists and numbers the bell game works with, and words its final
 * verdict. The free functions keep no state; only the tap window remembers anything between calls,
 * from its first tap until it is reset.
 */
#include "games/instruments/bell_spirits/bell_spirit_rules.h"

#include "game_kit/rules/bell_notes.h"
#include "utils/text/utf.h"

#include <algorithm>

namespace pellomar::instruments::bell_spirits {

std::vector<BeatRender> turnsOf(const TrackRender& track) {
    std::vector<BeatRender> turns;
    for (const BeatRender& beat : track.beatRenderArr)
        if (beat.isEmpty == 0) turns.push_back(beat);
    return turns;
}

void widenOctaves(const TrackRender& track, int& low, int& high) {
    for (const BeatRender& beat : track.beatRenderArr) {
        // The caller's bounds are the starting point, so a track without beats leaves them as they
        // were.
        low = std::min(low, static_cast<int>(beat.octave));
        high = std::max(high, static_cast<int>(beat.octave));
    }
}

std::vector<int> answerOf(const BeatRender& beat) {
    std::vector<int> answer;
    for (const NoteRender& note : beat.noteRenderArr) answer.push_back(note.numbered);
    return answer;
}

std::vector<float> referenceFrequencies(const BeatRender& beat, int minOctave, int maxOctave) {
    std::vector<float> frequencies;
    for (const NoteRender& note : beat.noteRenderArr)
        frequencies.push_back(bells::degreeFrequency(bells::noteDegree(note.numbered, note.octave, minOctave, maxOctave)));
    return frequencies;
}

// Taps at 0, 0.1, 0.2 and 0.3 seconds leave 0.4, 0.3, 0.1 and -0.2, so the fourth is not recorded.
// The window still counts as open until reset, and a late tap never starts a new one.
bool ClickWindow::tap(int bell, float now) {
    if (!open()) {
        reset();
        StartClickTime = now;
        List_ClockClick.push_back(bell);
        return true;
    }
    LeftCheckClockClickTime -= now - StartClickTime;
    if (LeftCheckClockClickTime > 0) List_ClockClick.push_back(bell);
    return false;
}

void ClickWindow::reset() {
    // A negative start marks the window as closed, so the times given to tap must not be negative.
    StartClickTime = -1;
    LeftCheckClockClickTime = CheckClockClickTime;
    List_ClockClick.clear();
}

std::string SplitByLength(const std::string& text, std::size_t length) {
    const std::u16string units = toUtf16(text);
    if (units.size() <= length) return text;
    constexpr std::size_t kKept = 4;
    return toUtf8(units.substr(0, kKept)) + "...";
}

GameVerdict runVerdict(int firstTry, int beats, int score) {
    const int missed = beats - firstTry;
    // Doubling avoids the rounding of an integer half: of 7 beats 3 give 6 and fail, while 4 give
    // 8 and pass.
    const bool passed = firstTry * 2 >= beats;
    std::string words = "你敲完了整首曲子！";
    if (missed > 0 && passed) words = "你敲完了整首曲子！有" + std::to_string(missed) + "拍第一次敲错了";
    if (!passed) words = "有" + std::to_string(missed) + "拍第一次敲错了，再来一次吧！";
    return GameVerdict::of(passed, firstTry, beats, score, words);
}

} // namespace pellomar::instruments::bell_spirits
