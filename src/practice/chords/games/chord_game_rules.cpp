/*
 * Turns tempo, positions, counts and times into the numbers, verdicts and texts of the chord
 * games. The functions keep no state and can be called in any order, though the window from
 * scrollMotion is meant for judgeWindow, with judgeDistance giving the position to test.
 */
#include "practice/chords/games/chord_game_rules.h"
#include "utils/text/percent.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace pellomar::chordgames {

namespace {
constexpr float kBeatsPerDiagram = 4;
/// The window before the line and after it, as shares of a second's motion.
constexpr float kBeginShare = 0.0256f, kOverShare = 1.024f;
/// The app's camera puts this many world units in one strip unit.
constexpr float kCameraScale = 0.01f;
constexpr float kSecondsPerChord = 3;
} // namespace

ScrollMotion scrollMotion(float itemWidth, int tempo) {
    ScrollMotion m;
    // Written as a negation so that a NaN width also stands still.
    if (tempo <= 0 || !(itemWidth > 0)) return m;
    // At tempo 60 a diagram lasts 4 seconds; a width of 400 then gives speed -100, beginDis 2.56
    // and overDis 102.4.
    const float secondsPerDiagram = 60.0f / static_cast<float>(tempo) * kBeatsPerDiagram;
    const float x = itemWidth / secondsPerDiagram;
    m.speed = -x;
    m.beginDis = x * kBeginShare;
    m.overDis = x * kOverShare;
    return m;
}

// The tests run from far ahead to far past, so each limit belongs to the earlier state: p equal to
// beginDis is Ahead, 0 is Approaching and -overDis is Past.
JudgeWindow judgeWindow(float p, float beginDis, float overDis) {
    if (p >= beginDis) return JudgeWindow::Ahead;
    if (p >= 0) return JudgeWindow::Approaching;
    if (p >= -overDis) return JudgeWindow::Past;
    return JudgeWindow::Gone;
}

float judgeDistance(float itemWorldX, float lineWorldX, float canvasScale) {
    // At a canvas scale of 0.02 the factor is 0.5, so one world unit becomes 50 strip units. An
    // unusable scale falls back to a factor of 1.
    const float toCamera = canvasScale > 0 && std::isfinite(canvasScale) ? kCameraScale / canvasScale : 1;
    return (itemWorldX - lineWorldX) * toCamera * 100;
}

bool lapPassesEarly(float lapSeconds, int chordsInLap, int lapsDone, int lapsToPlay) {
    return lapSeconds <= kSecondsPerChord * static_cast<float>(chordsInLap) && lapsDone < lapsToPlay;
}

float shareOf(int right, int total) { return total > 0 ? static_cast<float>(right) / static_cast<float>(total) : 0; }

bool precisionPassed(int right, int total, int precision) {
    // Cross-multiplied in 64 bits to avoid rounding and overflow: 2 of 3 passes at 66 (200 against
    // 198) but not at 67 (200 against 201).
    return total > 0 && static_cast<long long>(right) * 100 >= static_cast<long long>(precision) * total;
}

std::string rowPercent(int right, int total) {
    if (total <= 0 || right <= 0) return "0%";
    return std::to_string(std::min(100, flooredPercent(right, total))) + "%";
}

std::string minutesSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string lapText(int done, int total) { return fmt::format("<size=70>{}</size>/{}", done, total); }

// Whole division: 3 chords with a target of 12 give 4 rounds, while 7 chords give 1, raised to 2.
int sequenceRepeats(int chords, int target) { return chords > 0 ? std::max(2, target / chords) : 0; }

} // namespace pellomar::chordgames
