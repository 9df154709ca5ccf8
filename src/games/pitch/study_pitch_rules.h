// The study-pitch game's rules as plain functions: the share of the notes eaten and its stars, the pass rule, which
// answer a tap or a heard pitch is, which bell a note wants, how the keyboard's window follows a hint, and the
// frequencies a heard note may have.
#pragma once

#include <string_view>
#include <vector>

namespace pellomar::studypitch {

inline constexpr int kNotePoints = 10;
/// A bell note sounds two octaves above the written one.
inline constexpr int kBellOffset = 24;
/// Shown keys when the window moves.
inline constexpr int kWindowKeys = 14;

/// The share of the full score, in whole percent, capped at 100; 0 for a score of no beats.
int percentageOf(int scoreNum, int beatLength);
/// Lit stars of five: none for 0, then 2, 3 (from 45), 4 (from 70), 5 (from 85).
int litStars(int percentage);
/// The stars the end card lights: a passed run's from its share (`litStars`); a run that did not pass lights no more
/// than a lost card of the host, so that its stars never look like a pass.
int cardStars(int percentage, bool won);
/// How a game over ends. The run is won at the pass mark, with at least one note eaten (a mark of 0 is no mark
/// that nothing reaches). After `clearTimes` failed attempts the child may go on whatever the share, but the run is
/// not won for that: its words say so, and only a won run is praised. A failed run is told it came close only when
/// it reached half the mark. The way on names the next level only after a win: a run let through says only that
/// the child goes on.
struct StudyEnding {
    bool won = false;
    bool goesOn = false;
    std::string_view words;
    /// The word on the card's way on; empty where the game plays again by itself.
    std::string_view goOnWord;
    bool operator==(const StudyEnding&) const = default;
};
StudyEnding endingOf(int percentage, int passRate, int gameIndex, int clearTimes);

/// What a tapped key or bell `tapped` says of the note wanting `pitch`: right (once the note moves), wrong, or
/// nothing (no answer, or a wrong answer already being handled, or a right one already seen). A note `missed`, once
/// answered wrong, is never right: a child running over the keys would find every note before it burns. `tapped`
/// `kKeysTogether` is several keys pressed at once, which answers with none of them: wrong.
enum class Tap { None, Right, Wrong };
inline constexpr int kKeysTogether = -1;
/// Keys or bells pressed this close together in time are pressed at once.
inline constexpr double kTogetherSeconds = 0.1;
/// The key a press leaves for the judge: `pressed`, or `kKeysTogether` when another key (`held`, not yet judged) was
/// pressed within `kTogetherSeconds` before it.
int keyTaken(int held, int pressed, double sinceLastPress);
Tap compareTap(int pitch, int tapped, bool beatStartMove, bool isPitchError, bool isRight, bool missed);

/// Whether a heard frequency is a wrong note: more than 35 Hz from the note's and above 100 Hz.
bool heardWrong(float expected, float heard);
/// Whether a held frequency takes the note: within 10 Hz of its own.
bool heardRight(float expected, float heard);
/// The frequency the game takes from a tuner reading: the reading itself when it lies on the note due, as one such
/// reading takes the note; otherwise the steady window's frequency (0 when it has none), as only a pitch that holds
/// may be judged a wrong note.
float takenFrequency(float expected, float reading, float steady);

/// The note and its octaves the bell-kind hearing accepts: up by 12 while at most 96, down while at least 36, each
/// once; `Deal` accepts a frequency within 10 Hz (10 included) of any.
std::vector<float> dealCandidates(int pitch);
bool Deal(int pitch, float fre);

/// The frequency the recogniser is given for a numbered note (1 to 7; 1 with an octave mark is high Do): the bell
/// pitches 84 ... 96; 0 Hz for any other digit.
float NormalFree(int digit, int octaveMark);

/// The keyboard's window of white keys, `minKey` to `maxKey`, moved so that white key `w` shows: up to end at it,
/// or down to start at it.
struct KeyWindow {
    int minKey = 16, maxKey = 29;
    bool operator==(const KeyWindow&) const = default;
};
KeyWindow followHint(KeyWindow window, int w, int keyboardStartIndex);

} // namespace pellomar::studypitch
