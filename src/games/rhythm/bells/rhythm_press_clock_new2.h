// Press the bell (types 91 and 96): the bell board of `PressClockGame` with the current game's data, modes, beat
// colours, recordings, comment rule and end panel. The game reads its layout and its rules from the material; what
// differs between the two types comes from their game data.
#pragma once

#include "engines/score/game_score.h"
#include "games/rhythm/bells/press_clock_game.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class BITVideoPlayer;
class CountDownPanel;
class PressClockGameOver;
class RecordVideo;
class Sprite;

/// Applies the app's screen adjustment on the first frame of its scene.
class RhythmScene : public Behaviour {
public:
    static void describe(Type<RhythmScene>& type);

protected:
    void onFirstFrame() override;
};

class RhythmPressClockNew2 : public PressClockGame {
public:
    static constexpr int kGameType = 91, kBlowGameType = 96;
    static void describe(Type<RhythmPressClockNew2>& type);
    RhythmPressClockNew2();
    ~RhythmPressClockNew2() override;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void OnResultCallBack() {}

    void setData(const JsonNode& node);
    void OnStartPlayGame();
    void OnStopPlayGame();
    void PlayGame();
    /// Plays the play-through again from the end panel.
    void ReStartGame2();
    /// Plays the play-through again after the spoken comment.
    void Again();
    /// Hands the uploaded video in; `done` hears the server's answer.
    void SubmitJob(const std::string& videoTypekey, Callback<void(bool)> done = {});
    void JobSubmitStatistics(int status);
    void ShowPianoResultPanelNew();
    void RewindmnPracticeHierarchy();
    void SetmnPracticeHierarchy(float scale);
    /// The end of the report: opens the end panel.
    void GameEnd();
    /// The camera starts filming the child (the start and the video switch).
    void OpenRecord();
    /// The camera stops filming; the file goes too when `deleteVideo` (the switch), and stays for the preview when
    /// the play is over.
    void DownRecord(bool deleteVideo);
    /// The host's word that it finished the camera file of a challenge ("1" when it did), or its time-out.
    void VideoSaveOk(const std::string& notice);
    /// The video switch: films or stops filming (and throws the take away).
    void ChangeVideo();
    RecordVideo* recordVideo() const { return _recordVideo.get(); }

    // Set with the template.
    std::shared_ptr<Sprite> cursorSprite;
    Color rightColor{0.3f, 0.8f, 0.4f, 1};
    /// Where the score sits, from the top, while the result is reviewed.
    float overMusicScoreTop = 450;
    Ref<Node> bgMaskObj, noteBg, videoBtnObj, previewPanel, videoPanel;

    // Read-outs for tests and benchmarks.
    int normalScore() const;
    const RhythmClockGameOverData& gameOver() const { return gameOverData; }
    int reportStatusValue() const { return status; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;
    void onFocus(bool focused) override;
    bool hearsNow(int status) const override;
    void onTouchRight(int beat) override;

private:
    void parseData(const JsonNode& root);
    void InitDataPlay();
    void OnDrawStaveUI();
    void InItMusicalNatation();
    void InitCurGameModeUI();
    void StartGame();
    void showRecordTip();
    void OnThinkAgainCall();
    void OnRecordBeginCall();
    void InitRecordCanvas();
    bool filming() const { return _isRecordCmera && !IsEnterStageShow(); }
    void deleteTake();
    void onGameStart();
    int GetPitchChangeValue(int beatRenderId) const;
    void ChangeBeatColor(int status, Node& beatTrans, const BeatRender& br);
    void OnCreatBeat(const TrackRender& tr, int index, Node* beatobj, const BeatRender& br);
    void OnGameOver(const GameScore& gameScore);
    void OnEndGame();
    void GetGameOverData();
    void OnReportPlayData();
    bool isPass();
    void openEndPanel(bool withNewPanel);
    void startAudioRecording();
    void stopAudioRecording(bool encode);
    bool studentBeat(int beat) const;

    // Game data.
    std::string _qvtPath, _mp3Path, _videoPath, curbgMp3Url;
    bool isAgain = false;
    std::string gameName;
    int passRate = 0;
    bool isShowStringLine = false, isShowBeatNote = false, isShowMeasureNote = false, isShowSplit = false,
         isShowLyrics = false;
    int mode2 = 0;
    bool needRecordAudio = true;
    bool newOverPanel = false;
    bool fullScreenRecord = false;
    bool emptyIsDog = true;
    float dogScale = 0.7f;
    float musicScoreTop = 0, musicScoreBottom = 350;
    float startMusicScoreBottom = 0;
    int startSiblingIndex = 0;
    float beatNoteWidth = 120;
    float cursorOffset = 420;
    float lyricsOffset = -40;
    bool drawPosLine = false;
    bool isDrawNoteTail = true;
    bool isKouFengQin = false;
    bells::BeatRanges clockRanges, melodicaRanges, voiceRanges;
    std::vector<int> beatRenderIdList_changeColor;
    std::map<int, int> hideNoteIndexDic;
    std::string notPassAudioUrl, passAudioUrl;
    bool isHaveRecordInitData = false, isRecordCmeraInitData = false;
    bool _isreplayKit = false, _isRecordCmera = false;
    bool isFirstInGame = true;
    bool hasScore = false;

    // Play and end.
    std::map<int, std::vector<int>> Dic_Result;
    bool IsGameEnd = false;
    int status = 0;
    RhythmResultStatus resultStatus = RhythmResultStatus::NotPassed;
    RhythmClockGameOverData gameOverData;
    int playTimes = 0;
    bool isPlaySecond = false;
    bool isGameOver = false;
    bool isEndRecord = false;
    bool isRecord = true;
    Ref<RecordVideo> _recordVideo;
    glm::vec2 videoPanelHome_{0};
    std::string replayPath;
    std::unique_ptr<PressClockGameOver> overMgr;
    Ref<CountDownPanel> countDownPanel;
    Ref<Node> videoContentObj, resultObj;
    Ref<BITVideoPlayer> videoPlayer;
    bool videoExists = false;
};


} // namespace pellomar
