// The bell-spirit game's rules as plain functions: the turns a score gives, the answer a turn wants, the short window
// in which the taps of one answer are gathered, the comparison of taps with the answer, the pitch the microphone
// listens for, and the caption over the camera picture.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/game_result.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar::instruments::bell_spirits {

/// The turns: every beat of the first track that is not empty, in score order.
std::vector<BeatRender> turnsOf(const TrackRender& track);
/// The lowest and highest beat octave of the track, widened from `low` and `high`.
void widenOctaves(const TrackRender& track, int& low, int& high);
/// The bell numbers a turn is answered with: the degree of each of its notes, in order.
std::vector<int> answerOf(const BeatRender& beat);
/// The frequencies the recogniser listens for in a turn, one a note (0 for a note of no bell).
std::vector<float> referenceFrequencies(const BeatRender& beat, int minOctave, int maxOctave);

/// Whether the bells tapped are the answer, as a multiset: order does not count, repeats do. Nothing tapped is wrong.
template <class T>
bool IsCorrectOrWrong(const std::vector<T>& selection, const std::vector<T>& answer) {
    if (selection.empty() || selection.size() != answer.size()) return false;
    std::map<T, int> left;
    for (const T& a : answer) ++left[a];
    for (const T& s : selection) {
        auto it = left.find(s);
        if (it == left.end()) return false;
        if (--it->second == 0) left.erase(it);
    }
    return left.empty();
}

/// The taps of one answer. The first tap opens the window; a later tap counts while the window has time left, and
/// each takes the time since the first tap off what is left again, so the window closes sooner the more is tapped.
class ClickWindow {
public:
    static constexpr float CheckClockClickTime = 0.4f;

    /// Records a tap at `now` (seconds); true when it opened the window, so that the caller schedules the judgement.
    bool tap(int bell, float now);
    bool open() const { return StartClickTime >= 0; }
    const std::vector<int>& taps() const { return List_ClockClick; }
    void reset();

private:
    float StartClickTime = -1;
    float LeftCheckClockClickTime = CheckClockClickTime;
    std::vector<int> List_ClockClick;
};

/// What the end card says of a run, in which every beat is struck in the end: `firstTry` of the `beats` were struck
/// right at the first try, and the child saw `score`. Passed when at least half were, stars from that share, and
/// the beats first struck wrong are named: striking bells at random plays the tune through, but does not pass.
GameVerdict runVerdict(int firstTry, int beats, int score);

/// The caption over the camera picture: a text longer than `length` characters becomes its first four and "...".
std::string SplitByLength(const std::string& text, std::size_t length);

} // namespace pellomar::instruments::bell_spirits
