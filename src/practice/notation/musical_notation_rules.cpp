#include "practice/notation/musical_notation_rules.h"

#include "notation/judge/beat_judgement.h"
#include "notation/judge/score_judge.h"

#include <algorithm>

namespace pellomar {

ModeSound modeSound(MNGameMode mode) {
    switch (mode) {
    case MNGameMode::Play:
    case MNGameMode::Study: return {false, true, false, false};
    case MNGameMode::Listen: return {true, false, false, true};
    case MNGameMode::BITEditor: return {false, std::nullopt, true, true};
    case MNGameMode::BITMaster: return {false, std::nullopt, false, false};
    case MNGameMode::BITBranch: return {false, true, false, false};
    }
    return {};
}

JudgeWay judgeWay(MNGameMode mode, MNPlayMode playMode, bool teacherPlays) {
    if (teacherPlays) return JudgeWay::AtOnce;
    switch (mode) {
    case MNGameMode::Listen:
    case MNGameMode::BITEditor:
    case MNGameMode::BITMaster: return JudgeWay::AtOnce;
    case MNGameMode::Play:
    case MNGameMode::BITBranch: return isKeyboard(playMode) ? JudgeWay::TimedKeys : JudgeWay::Recogniser;
    case MNGameMode::Study: return isKeyboard(playMode) ? JudgeWay::WaitForKeys : JudgeWay::Recogniser;
    }
    return JudgeWay::Recogniser;
}

int timedKeyStatus(const std::vector<KeyPress>& presses, float judgeTime, const std::vector<int>& pitches) {
    std::size_t matched = 0;
    // How far the beat came after the last matching key: positive for a key pressed before its beat.
    float lead = -kKeyJudgeDelay;
    for (const KeyPress& p : presses) {
        if (judgeTime - p.time >= kKeyWindow) continue;
        if (std::find(pitches.begin(), pitches.end(), p.note) == pitches.end()) continue;
        ++matched;
        lead = judgeTime - p.time - kKeyJudgeDelay;
    }
    if (pitches.empty() || matched != pitches.size()) return beatstatus::wrong;
    if (lead < -kKeyOnTime) return beatstatus::late;
    if (lead > kKeyOnTime) return beatstatus::early;
    return beatstatus::onTime;
}

BeatCounts beatCountsOf(const ScoreJudge& judge) {
    BeatCounts c;
    c.early = judge.count(beatstatus::early);
    c.late = judge.count(beatstatus::late);
    c.perfect = judge.count(beatstatus::onTime) + judge.count(2) + judge.count(3);
    c.judged = judge.judged();
    return c;
}

} // namespace pellomar
