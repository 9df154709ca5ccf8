/*
 * Plain functions that settle a drag-bar-line round without touching the scene. usableLineIndexes
 * filters the listed measures, dragSpans turns them into right and error spans, calPosition uses
 * the error spans to settle a dropped piece, and claimSpans matches settled pieces with the right
 * spans. gradeAnswer scores the result by time, and modeProcess then moves the caller's
 * DragBarProgress on and says which question follows. No state is kept here between calls, so the
 * caller must hand the same progress back after every answer. dragBarEnd words the finished run.
 */
#include "games/barlines/drag_bar_line_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// The test against this share is inclusive: five questions with two still wrong give 3/5 = 0.6 and
// pass.
constexpr float kPassShare = 0.6f;
// Wrong answers forgiven on one question: with 2, the third wrong answer in Short mode is final.
// DragBarProgress starts with the same number, so change both together.
constexpr int kChances = 2;
} // namespace

std::vector<int> usableLineIndexes(const std::vector<int>& lineIndexArr, int measureCount, std::vector<int>* dropped) {
    std::vector<int> out;
    for (int index : lineIndexArr) {
        // Looking the index up in `out` keeps the first of two equal entries. With 4 measures, {2,
        // 0, 2, 4} gives {2}, and 0, 2, 4 go to `dropped`.
        const bool usable = index >= 1 && index < measureCount && std::find(out.begin(), out.end(), index) == out.end();
        if (usable) out.push_back(index);
        else if (dropped) dropped->push_back(index);
    }
    return out;
}

DragSpans dragSpans(const std::vector<float>& pre, const std::vector<float>& measureStart,
                    const std::vector<int>& lineIndexes, float offset) {
    DragSpans spans;
    const std::size_t n = std::min(pre.size(), measureStart.size());
    // Measure 0 gets no span, since no earlier head could begin it. The shorter array ends the
    // loop, so uneven input is never read past its end.
    for (std::size_t i = 1; i < n; ++i) {
        const BarSpan span{pre[i] + offset, measureStart[i] + offset, static_cast<int>(i)};
        const bool listed = std::find(lineIndexes.begin(), lineIndexes.end(), static_cast<int>(i)) != lineIndexes.end();
        (listed ? spans.correct : spans.error).push_back(span);
    }
    return spans;
}

bool isErrorInterval(float x, const std::vector<BarSpan>& error) {
    return std::any_of(error.begin(), error.end(), [x](const BarSpan& s) { return s.contains(x); });
}

bool calHasMore(float start, float end, const std::vector<float>& otherXs, const std::vector<BarSpan>& error) {
    for (float x : otherXs)
        if (start <= x && x <= end) return true;
    // Only the middle is tested, so an error span that merely overlaps an edge of the gap does not
    // take it: for 100 to 200 the point asked about is 150.
    return isErrorInterval((start + end) / 2, error);
}

Placement calPosition(float x, const std::vector<float>& beats, float leftLimit, float contentWidth,
                      const std::vector<BarSpan>& error, const std::vector<float>& otherXs) {
    // NaN fails every comparison below and would fall through to the final Accept, so it is turned
    // away first.
    if (!std::isfinite(x) || x < leftLimit || isErrorInterval(x, error)) return {Placement::Reject, x};
    const std::size_t n = beats.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float b = beats[k];
        // Beats must ascend, as each gap runs from the end of the previous head zone to this beat.
        // Beats 100 and 200 with a left limit of 50 give the gaps 50–100 and 140–200.
        const float before = k == 0 ? leftLimit : beats[k - 1] + kHeadZone;
        const float after = k + 1 < n ? beats[k + 1] : contentWidth;
        if (b <= x && x <= b + kHeadZone) {
            const bool beforeTaken = calHasMore(before, b, otherXs, error);
            const bool afterTaken = calHasMore(b + kHeadZone, after, otherXs, error);
            if (beforeTaken && afterTaken) return {Placement::Reject, x};
            // With those beats and both gaps free, x = 110 is nearer to 100 and snaps to 75, while
            // 130 snaps to 170. At 120 the distances are equal and the strict test picks the gap
            // after.
            if (!beforeTaken && std::abs(x - b) < std::abs(x - (b + kHeadZone))) return {Placement::Snap, (before + b) / 2};
            if (!afterTaken) return {Placement::Snap, (b + kHeadZone + after) / 2};
            // Reached only when the gap after is taken and the one before is free, so the piece
            // goes back even if it was let go nearer the far side.
            return {Placement::Snap, (before + b) / 2};
        }
        if (before <= x && x <= b) {
            if (calHasMore(before, b, otherXs, error)) return {Placement::Reject, x};
            return {Placement::Accept, x};
        }
    }
    // An empty beat list ends here too, accepting any x that passed the first test.
    return {Placement::Accept, x};
}

std::vector<bool> claimSpans(const std::vector<float>& pieceXs, const std::vector<BarSpan>& correct,
                             std::vector<BarSpan>* unclaimed) {
    std::vector<bool> taken(correct.size(), false);
    std::vector<bool> right;
    for (float x : pieceXs) {
        bool ok = false;
        // Stops at the first span claimed, so two pieces inside one lone span give true, then
        // false. `right` keeps the order of `pieceXs`.
        for (std::size_t s = 0; s < correct.size() && !ok; ++s)
            if (!taken[s] && correct[s].contains(x)) taken[s] = ok = true;
        right.push_back(ok);
    }
    if (unclaimed)
        for (std::size_t s = 0; s < correct.size(); ++s)
            if (!taken[s]) unclaimed->push_back(correct[s]);
    return right;
}

AnswerGrade gradeAnswer(bool right, float seconds, int n) {
    if (!right) return {0, 4};
    // Thirty seconds per bar line, with n below 1 counted as 1. For n = 2, up to 60 seconds scores
    // 100, up to 90 scores 80, and later scores 60.
    const float base = 30.0f * static_cast<float>(std::max(n, 1));
    if (seconds <= base) return {100, 1};
    if (seconds <= base + 30) return {80, 2};
    // A right answer later than the table reaches still scores the lowest grade, not nothing.
    return {60, 3};
}

DragBarMode dragBarMode(bool miniGame, int questions) {
    if (miniGame) return DragBarMode::MiniGame;
    return questions < 3 ? DragBarMode::Short : DragBarMode::Long;
}

namespace {
DragBarStep next(DragBarProgress& p) {
    ++p.currNumber;
    p.chances = kChances;
    // Once the first pass is over, the oldest failed question is named but left in the list;
    // modeProcess removes it when its answer arrives.
    const bool redo = p.mode == DragBarMode::Long && p.currNumber > p.totalNumber - 1 && !p.errorNumberList.empty();
    return {DragBarStep::Next, redo ? p.errorNumberList.front() : p.currNumber};
}

DragBarStep passTest(DragBarProgress& p, int score) {
    // The list holds the questions still wrong, so a redone one counts as right again. Zero
    // questions give 0 instead of a division by zero.
    const float ratio = p.totalNumber > 0 ? static_cast<float>(p.totalNumber - static_cast<int>(p.errorNumberList.size())) /
                                                static_cast<float>(p.totalNumber)
                                          : 0;
    if (ratio >= kPassShare) return {DragBarStep::End, 0, 0, score, 0};
    return next(p);
}
} // namespace

// Call this once per answer, because each call spends a chance, edits the error list or adds to
// the score total.
DragBarStep modeProcess(DragBarProgress& p, bool isRight, int score) {
    switch (p.mode) {
    case DragBarMode::Short: {
        const bool last = p.currNumber >= p.totalNumber - 1;
        if (!isRight && p.chances > 0) {
            --p.chances;
            return {DragBarStep::Retry};
        }
        // Running out of chances on an earlier question only moves the run on; the last question
        // alone can end it with status 2.
        if (!last) return next(p);
        return {DragBarStep::End, 0, isRight ? 0 : 2, score, 1};
    }
    case DragBarMode::Long: {
        if (p.currNumber < p.totalNumber) {
            // In the first pass a wrong answer is noted and the run goes on without a retry. With
            // three questions all wrong, the list is {0, 1, 2} and question 0 comes again.
            if (!isRight) p.errorNumberList.push_back(p.currNumber);
            if (p.currNumber < p.totalNumber - 1) return next(p);
            return passTest(p, score);
        }
        if (!p.errorNumberList.empty()) {
            const int head = p.errorNumberList.front();
            p.errorNumberList.pop_front();
            // A question failed again goes to the back, so the others get their turn first. From
            // {0, 1, 2}, right answers to 0 and 1 leave {2}, a share of 2/3, and the run ends.
            if (!isRight) p.errorNumberList.push_back(head);
        }
        return passTest(p, score);
    }
    case DragBarMode::MiniGame:
        // Added before the check for the last question, so the final answer counts in the total.
        // `isRight` plays no part in this mode.
        p.levelScoreCount += score;
        if (p.currNumber < p.totalNumber - 1) return next(p);
        return {DragBarStep::End, 0, 0, p.levelScoreCount, 0};
    }
    return {DragBarStep::End};
}

DragBarEnd dragBarEnd(int status, const TriedRun& tries, int rightQuestions, int earned, bool miniGame) {
    DragBarEnd end;
    const int all = std::max(tries.items, 1);
    // A lesson that earned 250 over 3 items shows 83. `all` is at least 1, which keeps an empty
    // run from dividing by zero.
    const int shown = miniGame ? earned : static_cast<int>(std::lround(static_cast<float>(earned) / static_cast<float>(all)));
    const std::string tunes = std::to_string(rightQuestions) + "首歌的小节线，一共" + std::to_string(tries.items) + "首";
    if (status != 0) {
        end.status = status;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt, "最后一题的小节线没有放对，三次机会都用完了");
        return end;
    }
    if (!knewAnswers(tries)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, shown, "放错了" + std::to_string(tries.wrong) + "次，放对了" + tunes);
        return end;
    }
    const std::string words = rightQuestions >= tries.items ? "每一条小节线都放对了！" : "你放对了" + tunes;
    end.verdict = triedVerdict(tries, shown, words + wrongTriesWords(tries.wrong));
    return end;
}

std::vector<std::pair<std::string, std::vector<int>>>
numberDataOf(const std::vector<std::pair<std::string, std::vector<int>>>& questions) {
    std::vector<std::pair<std::string, std::vector<int>>> out;
    for (const auto& [path, lines] : questions) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& q) { return q.first == path; });
        if (it == out.end()) out.emplace_back(path, lines);
        else it->second = lines;
    }
    return out;
}

DropLeg dropLeg(bool onStaff, float belowRest, float aboveHome) {
    // The two limits treat equality differently: a staff piece exactly 210 above its home is still
    // placed by the rule, while a tray piece exactly 190 below goes home.
    if (onStaff) return aboveHome < kBackToTrayAboveHome ? DropLeg::BackToTray : DropLeg::Rule;
    return belowRest >= kTrayHomeBelowRest ? DropLeg::Home : DropLeg::Rule;
}

} // namespace pellomar
