// The rules of the song path's chord games, as plain functions: how fast the strip scrolls at a tempo and how wide
// its judging window is, where a diagram stands against the judging line, laps and their early pass, shares and
// their per-cent texts, and the clock's text.
#pragma once

#include <string>

namespace pellomar::chordgames {

/// The steady scroll of the precision games: one diagram lasts four beats.
struct ScrollMotion {
    float speed = 0;       // strip units a second, to the left when moving (the strip's x falls)
    float beginDis = 150;  // the window before the judging line
    float overDis = 30;    // the window after it
};
/// The motion for cells `itemWidth` wide at `tempo` beats a minute; a tempo of 0 or less stands still, with the
/// default window.
ScrollMotion scrollMotion(float itemWidth, int tempo);

/// Where a diagram stands against the judging line, `p` strip units ahead of it (negative: past it).
enum class JudgeWindow { Ahead, Approaching, Past, Gone };
JudgeWindow judgeWindow(float p, float beginDis, float overDis);

/// The distance the judging window is measured in: world x difference × 100 on a canvas whose world scale is
/// `canvasScale` units per strip unit, as if that scale were the app camera's 1/100.
float judgeDistance(float itemWorldX, float lineWorldX, float canvasScale);

/// Whether a lap finished in `lapSeconds` passes a step-by-step game at once: within 3 seconds per chord, with more
/// laps still to play.
bool lapPassesEarly(float lapSeconds, int chordsInLap, int lapsDone, int lapsToPlay);

/// The share of `total` that `right` is, 0 for no total.
float shareOf(int right, int total);
/// Whether a precision game passed: the share in per cent reaches `precision`. No diagram judged never passes.
bool precisionPassed(int right, int total, int precision);
/// A row of the detailed result: min(1, right / total) in whole per cent and "%"; "0%" without a total.
std::string rowPercent(int right, int total);

/// The count-down of a timed game: "01:30" for 90 seconds; "00:00" below 0.
std::string minutesSeconds(int seconds);
/// The lap text, the laps done large: "<size=70>2</size>/3".
std::string lapText(int done, int total);

/// How often a sequence of `chords` is repeated to reach about `target` entries: target / chords, at least 2; none
/// for no chords.
int sequenceRepeats(int chords, int target);

} // namespace pellomar::chordgames
