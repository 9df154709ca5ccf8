/*
 * Holds the decisions of notation practice without keeping any state: a mode picks the sound and
 * scroll settings, and mode, play mode and teacher flag together pick how a beat is judged. When
 * that way is TimedKeys, timedKeyCheck compares key events with the beat's pitches. A ScoreJudge's
 * tallies are finally folded into the counts that a take is graded from.
 */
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
    // A demonstrating teacher outranks the mode, so even Study on a keyboard is then judged at
    // once.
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

// Worked example: a beat at 2.0 is judged at 2.3. A matching key at 2.15 lies 0.15 back, inside
// the window, and gives a delay of -0.15, which is past -0.1 and therefore late.
KeyCheck timedKeyCheck(const std::vector<KeyPress>& presses, float judgeTime, const std::vector<int>& pitches) {
    KeyCheck check;
    // How far the beat came after the last matching key: positive for a key pressed before its beat.
    check.delay = -kKeyJudgeDelay;
    for (const KeyPress& p : presses) {
        if (judgeTime - p.time >= kKeyWindow) continue;
        if (std::find(pitches.begin(), pitches.end(), p.note) == pitches.end()) continue;
        ++check.matched;
        check.delay = judgeTime - p.time - kKeyJudgeDelay;
    }
    // The count is tested before the timing, so a beat with a key missing is wrong however
    // punctual the others were.
    if (pitches.empty() || static_cast<std::size_t>(check.matched) != pitches.size()) check.status = beatstatus::wrong;
    else if (check.delay < -kKeyOnTime) check.status = beatstatus::late;
    else if (check.delay > kKeyOnTime) check.status = beatstatus::early;
    else check.status = beatstatus::onTime;
    return check;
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
