// The drag-bar-line game's rules as plain functions: which measures take a bar line, the spans where a bar line
// belongs or does not, where a dropped bar line may rest, which bar lines are right, the score of an answer by its
// time, and how the game goes on after an answer in each of its modes.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

/// A stretch of the staff content between a measure's last note head and the next measure's start.
struct BarSpan {
    float start = 0;
    float end = 0;
    int measure = 0;
    bool contains(float x) const { return start <= x && x <= end; }
};

/// The measures whose leading bar line the child places, from the data: in order, each once, and only measures
/// that have a leading bar line (1 … count − 1). `dropped` hears the indices left out.
std::vector<int> usableLineIndexes(const std::vector<int>& lineIndexArr, int measureCount,
                                   std::vector<int>* dropped = nullptr);

/// The spans of a score: for every measure i from 1, from `pre[i]` (after the previous measure's last head) to
/// `measureStart[i]`, both shifted by `offset`; a span of a listed measure is a right one, any other an error one.
struct DragSpans {
    std::vector<BarSpan> correct;
    std::vector<BarSpan> error;
};
DragSpans dragSpans(const std::vector<float>& pre, const std::vector<float>& measureStart,
                    const std::vector<int>& lineIndexes, float offset);

bool isErrorInterval(float x, const std::vector<BarSpan>& error);
/// A span is taken when another bar line lies in it, or its middle lies in an error span.
bool calHasMore(float start, float end, const std::vector<float>& otherXs, const std::vector<BarSpan>& error);

/// Where a bar line let go at x on the staff comes to rest.
struct Placement {
    enum Kind { Reject, Snap, Accept } kind = Reject;
    float x = 0;
};
/// The head zone of a beat, right of its x.
inline constexpr float kHeadZone = 40;
/// The placing rule: never left of `leftLimit` nor in an error span; on a note head it snaps into the free gap
/// beside it (the one before when nearer and free); in a gap before a beat it stays when the gap is free; right of
/// the last head it stays.
Placement calPosition(float x, const std::vector<float>& beats, float leftLimit, float contentWidth,
                      const std::vector<BarSpan>& error, const std::vector<float>& otherXs);

/// What a drop does before the placing rule is asked. A piece from the tray let go this far or more below where
/// pieces rest on the staff goes home; one taken from the staff and let go lower than this far above its home in
/// its slot goes back into the tray; every other drop is placed by the rule.
enum class DropLeg { Rule, Home, BackToTray };
inline constexpr float kTrayHomeBelowRest = 190;
inline constexpr float kBackToTrayAboveHome = 210;
/// `onStaff`: the piece was on the staff; `belowRest`: how far below the staff's resting line it was let go (in the
/// staff's units); `aboveHome`: how far above its home in its slot (in the slot's units).
DropLeg dropLeg(bool onStaff, float belowRest, float aboveHome);

/// Which bar lines are right: each, in order, claims the first right span that holds it and no earlier one claimed.
/// `unclaimed` hears the right spans left without a bar line.
std::vector<bool> claimSpans(const std::vector<float>& pieceXs, const std::vector<BarSpan>& correct,
                             std::vector<BarSpan>* unclaimed = nullptr);

/// An answer's score and picture (1 perfect, 2 great, 3 good, 4 wrong) by the seconds it took for n bar lines.
struct AnswerGrade {
    int score = 0;
    int resultMode = 4;
};
AnswerGrade gradeAnswer(bool right, float seconds, int n);

/// How the game is played: a lesson with fewer than three questions, one with three or more, a mini-game.
enum class DragBarMode { Short = 1, Long = 2, MiniGame = 3 };
DragBarMode dragBarMode(bool miniGame, int questions);

/// Where a run stands.
struct DragBarProgress {
    DragBarMode mode = DragBarMode::Short;
    int totalNumber = 0;
    int currNumber = 0;
    int chances = 2;
    int levelScoreCount = 0;
    std::deque<int> errorNumberList;
};
/// What follows an answer.
struct DragBarStep {
    enum Kind { Next, Retry, End } kind = Next;
    /// Next: the question to load.
    int question = 0;
    /// End: the status (0 passed, 2 the last question failed with no retry left), the score and the wait.
    int status = 0;
    int score = 0;
    float delay = 0;
};
DragBarStep modeProcess(DragBarProgress& progress, bool isRight, int score);

/// How a run ends on its card, from the status of the play (0, or 2: the last question failed), the tries at the
/// questions, the questions ever right and what their right answers scored together. A run passed only by trying
/// again and again reports 2. The card's number is what was earned: that total in a mini-game (its reported score),
/// its mean over every question in a lesson (whose reported score is the last answer's).
struct DragBarEnd {
    int status = 0;
    GameVerdict verdict;
};
DragBarEnd dragBarEnd(int status, const TriedRun& tries, int rightQuestions, int earned, bool miniGame);

/// The questions of the data in order, one per score: a score named again keeps its first place and takes the
/// later bar lines.
std::vector<std::pair<std::string, std::vector<int>>>
numberDataOf(const std::vector<std::pair<std::string, std::vector<int>>>& questions);

} // namespace pellomar
