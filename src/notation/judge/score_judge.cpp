/*
 * Lists the beats to listen for in a rendered track, then books the run's answers. The static
 * functions keep no state; judge feeds the counts and points, and the shares and the grade are
 * worked out from them on every call.
 */
#include "notation/judge/score_judge.h"

#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "game_kit/rhythm/rhythm_cursor.h"

namespace pellomar {

std::vector<ExpectedBeat> ScoreJudge::expectedBeats(const TrackRender& track, int trackIndex) {
    std::vector<ExpectedBeat> out;
    for (int i = 1; i < track.beatRenderArr.count(); ++i) {
        const BeatRender& b = track.beatRenderArr[static_cast<std::size_t>(i)];
        if (b.isEmpty || b.noteRenderLinearArr.empty()) continue;
        // One untied note is enough to expect the beat, and then its whole pitchArr is listed.
        bool allTied = true;
        for (const NoteRender& n : b.noteRenderLinearArr) allTied = allTied && n.isTied == 1;
        if (allTied) continue;
        ExpectedBeat e{trackIndex, i, b.beatOffsetTime, {}};
        for (int p : b.pitchArr) e.pitches.push_back(p);
        out.push_back(std::move(e));
    }
    return out;
}

int ScoreJudge::statusFor(int status, int offsetTime) {
    if (status == 0) return 0;
    // With a window of 3, offsets from -3 to 3 are on time, 4 is late and -4 early.
    if (offsetTime > kOnTimeWindow) return 4;
    if (offsetTime < -kOnTimeWindow) return 1;
    return 5;
}

int ScoreJudge::pointsFor(int status) { return rhythm::scorerValue(status); }

void ScoreJudge::reset() { *this = ScoreJudge{}; }

void ScoreJudge::judge(int status) {
    if (status >= 0 && status < static_cast<int>(counts_.size())) ++counts_[static_cast<std::size_t>(status)];
    ++judged_;
    points_ += pointsFor(status);
}

int ScoreJudge::count(int status) const {
    return status >= 0 && status < static_cast<int>(counts_.size()) ? counts_[static_cast<std::size_t>(status)] : 0;
}

float ScoreJudge::rightShare() const {
    // With 8 judged, 2 of them wrong, the share is 0.75; before the first judged beat it is 0, not
    // a division by zero.
    return judged_ ? static_cast<float>(judged_ - counts_[0]) / static_cast<float>(judged_) : 0.f;
}

float ScoreJudge::perfectShare() const {
    return judged_ ? static_cast<float>(counts_[5]) / static_cast<float>(judged_) : 0.f;
}

std::string ScoreJudge::grade() const {
    int level = 0;
    return GameScoreClass::CalGameLevel(rightShare(), perfectShare(), level);
}

} // namespace pellomar
