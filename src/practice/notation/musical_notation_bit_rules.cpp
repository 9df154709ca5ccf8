/*
 * Decides from plain arguments how the notation lesson resource starts, pauses, places and ends a
 * take, and where its score is posted. No function here keeps state, so equal arguments give equal
 * answers. The result of playEventStart is meant to be fed to playEventAction, and the live-mode
 * limit kLiveDriven is shared by the play, button and ending rules, which therefore switch over
 * together.
 */
#include "practice/notation/musical_notation_bit_rules.h"

#include "lesson/model/lesson_records.h"

#include <cmath>

namespace pellomar {

namespace {
/// The staff's bottom inset over a teacher's video, raised further for the scores that show their lower edge higher.
constexpr float kOverVideo = 290, kOverVideoRaised = 390;
constexpr int kRaisedShowType = 5;
/// The live-class modes from which the class, not the child, drives the score.
constexpr int kLiveDriven = 2;
} // namespace

PlayStart playEventStart(int absoluteTime, int curTime, float x, int countdown, float totalSeconds) {
    // With absoluteTime 10000, a count-in of 4 and 100 seconds of score, curTime 16000 gives 6
    // seconds elapsed: 2 past the count-in, so x 0.1 becomes 0.12.
    const float elapsed = curTime < 0 ? 0 : static_cast<float>(curTime - absoluteTime) / 1000;
    const float countIn = static_cast<float>(countdown);
    if (elapsed > countIn) {
        const float moved = totalSeconds > 0 ? (elapsed - countIn) / totalSeconds : 0;
        return {x + moved, std::nullopt};
    }
    // At 2.5 of 4 seconds, 1.5 remain and 1 is returned. At exactly 4 the answer is a count-in of
    // 0, not none, so playEventAction still says CountIn outside a live class.
    return {x, static_cast<int>(std::trunc(countIn - elapsed))};
}

PlayEventAction playEventAction(const PlayStart& start, bool isPlay, int inLiveMode) {
    if (!isPlay) return PlayEventAction::Place;
    if (start.countIn && inLiveMode < kLiveDriven) return PlayEventAction::CountIn;
    return PlayEventAction::Play;
}

PlayButtonAction playButtonAction(int inLiveMode, int recognizeMode, bool inSyncByStudent, bool running) {
    PlayButtonAction a;
    if (inLiveMode < kLiveDriven) {
        if (running) {
            a.pause = a.raisePause = true;
            a.playStatus = 0;
        } else {
            a.restart = a.raisePlay = a.play = true;
            a.playStatus = 1;
        }
        return a;
    }
    // Neither pause nor play is set here and playStatus stays empty, so the overlay keeps its
    // status.
    if (recognizeMode == 1) {
        if (inSyncByStudent) a.raisePause = true;
        else a.restart = a.raisePlay = a.raiseClearData = true;
        return a;
    }
    if (running) {
        a.pause = true;
        a.playStatus = 0;
    } else {
        a.restart = a.raiseClearData = a.play = true;
        a.playStatus = 1;
    }
    return a;
}

bool recognizeSwitchAllowed(int recognizeMode, int playStatus, bool running, bool isGameOver) {
    std::optional<int> guard;
    // In other modes the guard stays empty, which never equals 1, so the switch is allowed.
    if (recognizeMode == 1) guard = playStatus;
    else if (recognizeMode == 0) guard = running ? 1 : 0;
    return !(guard == 1 && !isGameOver);
}

float branchLayerBottom(bool hasVideo, int showType) {
    if (!hasVideo) return 0;
    return showType == kRaisedShowType ? kOverVideoRaised : kOverVideo;
}

float timelineLayerBottom(bool isNotationType, int showType) {
    if (!isNotationType) return kOverVideoRaised;
    return showType == kRaisedShowType ? kOverVideoRaised : kOverVideo;
}

TakeEnd takeEnd(int inLiveMode, bool isTeacherPlayMode) {
    if (inLiveMode >= kLiveDriven) return TakeEnd::Live;
    if (isTeacherPlayMode) return TakeEnd::TeacherDemo;
    return TakeEnd::Graded;
}

ScoreRoute scoreRoute(const std::string& lessonId, int resourceId, int practiceMode, bool loggedIn,
                      const std::string& scoreId) {
    // A resource id of -1 means no resource, and such a take falls through to the sign-in checks
    // even with a lesson id.
    if (!lessonId.empty() && resourceId != -1) {
        if (practiceMode == 1) return ScoreRoute::PracticeList;
        if (practiceMode == 2) return ScoreRoute::PracticeListAsLesson;
        return ScoreRoute::LessonBranch;
    }
    if (!loggedIn) return ScoreRoute::None;
    if (!scoreId.empty()) return ScoreRoute::PlayResult;
    return ScoreRoute::None;
}

} // namespace pellomar
