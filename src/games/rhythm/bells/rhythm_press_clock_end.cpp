// The end of a press-the-bell play-through: the scores, the pass rules, the one record of the play for the host, the
// spoken comment with its second attempt, and the end panel with the recorded video or the result.
//
// A filmed play hands its record over once its video is there: at the game over for the camera, when the kit has
// completed its file for the screen. The report a second later then hands nothing over, so the host hears this
// play's status once.
#include "games/rhythm/bells/rhythm_press_clock_new2.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_recorder.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/panels/count_down_panel.h"
#include "games/rhythm/bells/press_clock_game_over.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "recording/capture/record_video.h"
#include "utils/engine/platform_util.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr float kEndDelay = 1;
/// How long a challenge waits for the host's camera file, and how long elsewhere before it hands the file on.
constexpr float kRecordFinishWait = 10, kCameraFileDelay = 1.2f;
constexpr int kRecognitionIntegral = 3;
constexpr int kProcessingToast = 2;

const char* yesNo(bool on) { return on ? "True" : "False"; }
} // namespace

void RhythmPressClockNew2::OnGameOver(const GameScore& gameScore) {
    log("OnGameOver.......。。。。。mode2=" + std::to_string(mode2) + ".");
    ApplicationData::Instance().isGameEnd = true;
    playOver = true;
    auto count = [&](std::size_t i) {
        return i < gameScore.statusExclusiveCountArr.size() ? gameScore.statusExclusiveCountArr[i] : 0;
    };
    const bells::RecognitionScore r = bells::recognitionScore(gameScore.involveCount, count(0), count(1), count(2));
    ResultData& data = ResultData::Instance();
    data.pitchRightPercent = r.pitchRightPercent;
    data.rhythmRightPercent = r.rhythmRightPercent;
    data.totalScore = r.totalScore;
    heardTake = r.pitchRightPercent > 0;
    integral = kRecognitionIntegral;
    invoke("OnEndGame", kEndDelay);
    // The kit completes its file and then tells of it (Available). A camera that gave no picture does not keep the
    // recording from ending.
    if (screenFilming()) {
        stopAllFilming();
        // The camera has stopped: its last picture does not stay over the end.
        if (previewPanel) previewPanel->setActive(false);
    } else if (filming()) {
        Temp_EndGameMode();
    }
}

void RhythmPressClockNew2::OnEndGame() {
    clockController().gameStatus = RhythmClockGameStatus::End;
    hideAllHints();
    GetGameOverData();
    OnReportPlayData();
}

void RhythmPressClockNew2::GetGameOverData() {
    gameOverData.score = static_cast<float>(score);
    gameOverData.totalScore = static_cast<float>(totalScore);
    gameOverData.correctRate = bells::correctRate(gameOverData.score, gameOverData.totalScore);
    resultStatus = bells::commentResult(gameOverData.correctRate, passRate);
    log("GetGameOverData.............正确率==" + std::to_string(gameOverData.correctRate) + ".......通过率==" +
        std::to_string(passRate));
}

int RhythmPressClockNew2::normalScore() const {
    return bells::normalScore(score, static_cast<int>(beatRenderIdList_changeColor.size()), totalScore);
}

int RhythmPressClockNew2::GetNormalScore() {
    integral = bells::integralFor(ResultData::Instance().totalScore);
    return normalScore();
}

GameResult RhythmPressClockNew2::playRecord() {
    GameResult result(ResultChannel::Record);
    GameResultInfo& info = result.info;
    info.status = status;
    info.isPostToServer = true;
    info.lessonId = lesson_id;
    info.passCut = status;
    info.score = normalScore();
    info.allCut = 1;
    return result;
}

void RhythmPressClockNew2::challengeRecord(GameResultInfo& info, const std::string& video) {
    info.status = 0;
    stopAudioRecording(false);
    VideoInfoCallBack(videoInfoOf(video));
    info.showIntegralTime = 0;
    info.integral = 0;
    info.isDoReMi = true;
}

GameResult RhythmPressClockNew2::endRecord(EndVideo video, bool withNewPanel) {
    // The play is scored already: its record carries its own status, not the one of the play before.
    status = bells::reportStatus(normalScore(), passRate);
    GameResult result = playRecord();
    GameResultInfo& info = result.info;
    stopAudioRecording(true);
    if (!overMgr) overMgr = std::make_unique<PressClockGameOver>(this);
    ResultData::Instance().totalScore = static_cast<float>(GetNormalScore());
    info.isShowDefaultPanel = false;
    info.endAct = bind(this, [this, video, withNewPanel] {
        if (isGameOver) {
            log("死循环.....resultInfo.endAct()");
            return;
        }
        openEndPanel(withNewPanel, video);
    });
    info.isCanNext = false;
    info.integral = integral;
    info.showIntegralTime = showIntegralTime;
    return result;
}

void RhythmPressClockNew2::Temp_EndGameMode() {
    log(std::string("Temp_EndGameMode....关闭录屏003......") + yesNo(isGameOver) + "..");
    if (isGameOver) return;
    if (RecordVideo* r = _recordVideo.get()) replayPath = r->getPath();
    // A challenge hands the camera's file on once the host has finished it (the report).
    if (LoadNextGameData::isChallenge) return;
    GameResult result = endRecord(EndVideo::Camera, true);
    log("关闭录屏013........:" + std::to_string(result.info.status));
    report(std::move(result));
}

void RhythmPressClockNew2::endWithoutVideo() {
    if (!isGameOver) report(endRecord(EndVideo::None, newOverPanel));
}

void RhythmPressClockNew2::OnReportPlayData() {
    SetBaseGameCtrlObj(true);
    status = bells::reportStatus(GetNormalScore(), passRate);
    if (!overMgr) overMgr = std::make_unique<PressClockGameOver>(this);
    GameResult result = playRecord();
    GameResultInfo& info = result.info;
    if (LoadNextGameData::isChallenge) {
        info.status = 0;
        // The screen's record comes with its file.
        if (screenFilming()) {
            stopAllFilming();
            return;
        }
        log(std::string("isRecordCamera:") + yesNo(_isRecordCmera) + " isRecord:" + yesNo(isRecord) +
            " isEnterStageShow:" + yesNo(isEnterStageShow));
        if (_isRecordCmera && isRecord && !isEnterStageShow) {
            RecordVideo* r = _recordVideo.get();
            PanelManager::Instance().ShowToast(kProcessingToast, "处理中。。。");
            if (PlatformUtil::isAndroid()) {
                if (r) r->stopVideoCapture();
                log("视频录制结束");
                NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(this, &RhythmPressClockNew2::VideoSaveOk));
                Timer::DelTimer("RecordFinishWaitingFlag");
                Timer::AddTimer(kRecordFinishWait, "RecordFinishWaitingFlag", false, false)
                    ->OnCompleted(bind(this, [this] { VideoSaveOk(""); }));
                return;
            }
            if (r) r->stopVideoProcess();
            after(kCameraFileDelay, bind(this, [this] {
                      GameResult late = playRecord();
                      challengeRecord(late.info, replayPath);
                      report(std::move(late));
                  }));
            return;
        }
        info.passCut = status;
        info.showIntegralTime = 0;
        info.integral = 0;
        info.isDoReMi = true;
        log("resultInfo.statue:" + std::to_string(info.status));
        report(std::move(result));
        return;
    }
    if (IsEnterStageShow()) {
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        isPlayGame = false;
        if (OnCaptureResultCallBack) OnCaptureResultCallBack();
        return;
    }
    OnShowIntegralCallBack = bind(this, [this](int total, int count, bool has) {
        if (overMgr) overMgr->ShowIntegralCount(total, count, has);
    });
    stopAudioRecording(true);
    info.status = 0;
    info.endAct = bind(this, &RhythmPressClockNew2::GameEnd);
    info.isShowDefaultPanel = false;
    info.isCanNext = false;
    info.integral = integral;
    info.showIntegralTime = showIntegralTime;
    // A filmed play's record goes with its video.
    const bool filmed = screenFilming() || (filming() && _recordVideo);
    if (filmed) {
        if (screenFilming()) stopAllFilming();
    } else if (isJob) {
        report(std::move(result));
    } else if (isPass()) {
        log("resultInfo.statue:" + std::to_string(info.status));
        report(std::move(result));
    }
    isEndRecord = true;
}

bool RhythmPressClockNew2::isPass() {
    log("isPass........" + std::to_string(static_cast<int>(resultStatus)) + "...." + std::to_string(playTimes) +
        "......" + notPassAudioUrl);
    isPlaySecond = true;
    ++playTimes;
    if (bgMaskObj) bgMaskObj->setActive(true);
    auto comment = [this](const std::string& url) {
        AudioManager::Instance()->PlayUrl(url, {}, bind(this, [this] {
                                              if (bgMaskObj) bgMaskObj->setActive(false);
                                              Again();
                                          }));
    };
    if (mode2 == 0) {
        if (resultStatus == RhythmResultStatus::Passed || playTimes > 1 || notPassAudioUrl.empty()) {
            if (bgMaskObj) bgMaskObj->setActive(false);
            return true;
        }
        comment(notPassAudioUrl);
        return false;
    }
    if (mode2 == 1) {
        if (playTimes > 1 || notPassAudioUrl.empty() || passAudioUrl.empty()) {
            if (bgMaskObj) bgMaskObj->setActive(false);
            return true;
        }
        if (MusicalNotationGameLayer* layer = mnLayer.get())
            layer->isGameMode = resultStatus == RhythmResultStatus::NotPassed;
        comment(resultStatus == RhythmResultStatus::NotPassed ? notPassAudioUrl : passAudioUrl);
        return false;
    }
    // Any other comment rule plays no comment and goes on to the end panel.
    if (bgMaskObj) bgMaskObj->setActive(false);
    return true;
}

void RhythmPressClockNew2::GameEnd() {
    if (isGameOver) return;
    log("展示结束界面");
    if (isPass()) {
        if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->isGameMode = true;
        ResultData::Instance().totalScore = static_cast<float>(normalScore());
        log("录音音频路径：" + AudioRecordManager::mp3FilePath);
        openEndPanel(newOverPanel, EndVideo::None);
    }
    isGameOver = true;
    if (onPostToServer) onPostToServer(0, score, 0, status, 0, 0, "", 0, "", {}, 0);
    isEndRecord = true;
}

void RhythmPressClockNew2::openEndPanel(bool withNewPanel, EndVideo video) {
    if (noteBg) noteBg->setActive(false);
    // The count's layer lies above the game's own: out of the way of the end panel's buttons.
    if (CountDownPanel* c = countDownPanel.get()) c->Hidden();
    if (!overMgr) overMgr = std::make_unique<PressClockGameOver>(this);
    isGameOver = true;
    const bool camera = video == EndVideo::Camera;
    const bool screen = video == EndVideo::Screen;
    const std::string path = camera || screen ? replayPath : std::string();
    overMgr->Init(ValueList{Value(camera && isRecord), Value(), Value(camera ? _isRecordCmera : screen),
                            Value(path), Value(gameName), Value(withNewPanel), Value(AudioRecordManager::mp3FilePath)});
}

void RhythmPressClockNew2::ShowPianoResultPanelNew() {
    GameResult result(ResultChannel::Normal);
    GameResultInfo& info = result.info;
    info.status = 0;
    info.mode = 0;
    info.passCut = 0;
    info.isShowPlayBgMusic = needRecordAudio;
    info.isShowShare = !replayPath.empty() && (isHaveRecord() || filming());
    info.resultPanelParent = &node();
    info.ResulType = 1;
    const ResultData& data = ResultData::Instance();
    info.score = static_cast<int>(data.totalScore);
    info.pitchRightPercent = data.pitchRightPercent;
    info.rhythmRightPercent = data.rhythmRightPercent;
    // Bells rung on the screen are judged by the game alone: the microphone hears none of them. Where any were, or the
    // microphone heard no bell right, the shares the card shows are the game's own, the share of bells rung right on
    // their beat, as its points are; the microphone's shares beside points that count the rung bells would read 46
    // points over 13 % and 13 %.
    if (!heardTake || rungOnScreen)
        info.pitchRightPercent = info.rhythmRightPercent = std::clamp(info.score, 0, 100) / 100.f;
    info.isPostToServer = false;
    info.isCanShowResultPanel = true;
    info.OnShowResultComplete = bind(this, [this] { SetmnPracticeHierarchy(0.5f); });
    info.reviewsScoreUnderCard = true;
    info.BtnOnClickCallBack = bind(this, [](int index) {
        ResultData& d = ResultData::Instance();
        const ResultData::ButtonCallback* cb = index == 0   ? &d.shareButtonCallBack
                                               : index == 1 ? &d.playBackMusicButtonCallBack
                                               : index == 2 ? &d.playAgainButtonCallback
                                                            : &d.playNextButtonCallback;
        if (*cb) (*cb)();
    });
    // The panel is a second report of the same play: it shows the result and posts nothing.
    beginRun();
    report(std::move(result));
}

void RhythmPressClockNew2::ReStartGame2() {
    log("Again2.....游戏重新开始2...");
    if (screenFilming() && !isNeedAloneVideo) {
        leaveReplayKit();
        FreeVideoProcess();
    }
    deleteTake();
    if (needRecordAudio) {
        stopAudioRecording(false);
        AudioRecordManager::Instance().freeAudioRecorder();
    }
    isGameOver = false;
    playOver = false;
    if (onReplayCallback) onReplayCallback();
}

void RhythmPressClockNew2::Again() {
    log("Again.........游戏重新开始...");
    if (screenFilming()) {
        leaveReplayKit();
        FreeVideoProcess();
    }
    if (needRecordAudio) {
        stopAudioRecording(false);
        AudioRecordManager::Instance().freeAudioRecorder();
    }
    deleteTake();
    isGameOver = false;
    playOver = false;
    // The host the game hangs under hands the same data over again.
    SetData(game_Type, jsonDataStr, node().parent(), littleGameMode);
    if (filming())
        if (RecordVideo* r = _recordVideo.get()) {
            log("Again...开始录像");
            r->Init();
            OpenRecord();
        }
    BranchPlay();
}

void RhythmPressClockNew2::SubmitJob(const std::string& videoTypekey, Callback<void(bool)> done) {
    OnSubmitJobCallBack(videoTypekey, std::move(done));
}

void RhythmPressClockNew2::JobSubmitStatistics(int s) { StatisticsJobSubmit(s); }

} // namespace pellomar
