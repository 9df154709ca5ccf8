// Press the bell (types 91 and 96): the bell board of `PressClockGame` with the current game's data, modes, beat
// colours, recordings, comment rule and end panel. The game reads its layout and its rules from the material; what
// differs between the two types comes from their game data.
#pragma once

#include "engines/score/game_score.h"
#include "games/rhythm/bells/press_clock_game.h"
#include "platform/base/color.h"
#include "recording/screen/screen_recording_kit.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class BITVideoPlayer;
class CountDownPanel;
class OnFrameAvailableCallback;
class PressClockGameOver;
class RawImage;
class RecordVideo;
class Sprite;
class Texture;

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
    /// Shows or hides what stands beside the score only during play: the bells, the score badge, the cursor and its
    /// band.
    void showBesideScore(bool shown);
    /// The end of the report: opens the end panel.
    void GameEnd();
    /// The camera starts filming the child (the start and the video switch).
    void OpenRecord();
    /// The camera stops filming; the file goes too when `deleteVideo` (the switch), and stays for the preview when
    /// the play is over.
    void DownRecord(bool deleteVideo);
    /// The host's word that it finished the camera file of a challenge ("1" when it did), or its time-out.
    void VideoSaveOk(const std::string& notice);
    /// The video switch: shows or hides the screen recording's camera picture, or films or stops filming with the
    /// camera (and throws the take away).
    void ChangeVideo();
    RecordVideo* recordVideo() const { return _recordVideo.get(); }
    /// Whether this play films the child with the camera; setting it is logged.
    bool isRecordCmera() const { return _isRecordCmera; }
    void setRecordCmera(bool on);
    /// Whether this play records the screen: the material wants it and screen recording is on for games.
    bool isHaveRecord() const;

    // The screen recording: the kit films the screen with the microphone while the camera's small picture shows.
    void InitReplayKit();
    void DidInitialise(InitialiseState state, const std::string& message);
    void DidRecordingStateChange(RecordingState state, const std::string& message);
    void StartReplay();
    void StopReplay();
    /// The camera process behind the small picture: made once, started, stopped, freed.
    void createVideoProcess();
    void OpenVideoProcess();
    void StopVideoProcess();
    void FreeVideoProcess();

    /// The share of points gained (of the student beats, or of the beats reached); sets the points level from the
    /// result panel's score before the caller stores the new one.
    int GetNormalScore();
    /// The end of a camera-filmed play, at the game over: this play's record, whose end opens the preview.
    void Temp_EndGameMode();
    /// The saved singing of the play: its name (the milliseconds it began) and folder.
    const std::string& recordAudioFileId() const;
    const std::string& recordAudioFileDirectory() const;

    // Set with the template.
    std::shared_ptr<Sprite> cursorSprite;
    Color rightColor{0.3f, 0.8f, 0.4f, 1};
    /// Where the score sits, from the top, while the result is reviewed.
    float overMusicScoreTop = 450;
    Ref<Node> bgMaskObj, noteBg, videoBtnObj, previewPanel, videoPanel;
    /// The light that flashes on a note played right (copied once at set-up).
    Ref<Node> effectImgRectTrans;
    /// The section strips of a lesson with a teacher: their pictures and the singer's picture holder.
    std::shared_ptr<Sprite> studentSectionBgTipSprite, teacherSectionBgTipSprite;
    Ref<Node> sectionHeadImg;
    /// The camera's picture and caption while the camera films.
    Ref<RawImage> videoRawImg;
    Ref<Text> videoUserText;
    /// The video switch's pictures: shown (element 0) and hidden (element 1).
    std::vector<std::shared_ptr<Sprite>> videoSwitchSprArr;

    // Read-outs for tests and benchmarks.
    int normalScore() const;
    const RhythmClockGameOverData& gameOver() const { return gameOverData; }
    int reportStatusValue() const { return status; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;
    void onFocus(bool focused) override;
    bool hearsNow(int status) const override;
    void onTouchRight(int beat) override;
    void onTouchWrong(int beat) override;

private:
    void parseData(const JsonNode& root);
    void InitDataPlay();
    void OnDrawStaveUI();
    void InItMusicalNatation();
    void InitCurGameModeUI();
    void InitSection();
    /// The score shown, and the hint at the first note's bell (the bouncing hints).
    void InitUIElementStatus();
    void StartGame();
    void showRecordTip();
    void OnThinkAgainCall();
    void OnRecordBeginCall();
    void InitRecordCanvas();
    /// Shows the child's small picture; one standing over the staff's start moves that start right of it, so that
    /// the clef kept there stays in sight. A picture filling the screen leaves the staff as it is.
    void showCornerPicture(Node* picture);
    bool filming() const { return _isRecordCmera && !IsEnterStageShow(); }
    /// The screen is recorded for this play, and the game records it itself.
    bool screenFilming() const { return isHaveRecord() && !IsEnterStageShow(); }
    void deleteTake();
    void showSwitch(bool on);
    /// The screen recording's end, once its file is complete.
    void onScreenRecordingAvailable();
    void onScreenRecordingFailed(const std::string& message);
    /// The end of a play whose recording gave no video: the end panel without one.
    void endWithoutVideo();
    /// The record of this play for the host, as the report makes it.
    GameResult playRecord();
    /// A challenge takes the video itself, with a zero status and no points.
    void challengeRecord(GameResultInfo& info, const std::string& video);
    void stopAllFilming();
    /// The child agreed to be filmed: the screen with the camera's small picture, or the camera alone.
    void beginScreenRecording();
    void beginCameraRecording();
    /// Lets go of the kit: its notices, and a recording this game began and will not end.
    void leaveReplayKit();
    VideoInfo videoInfoOf(const std::string& path) const;
    void onGameStart();
    int GetPitchChangeValue(int beatRenderId) const;
    void ChangeBeatColor(int status, Node& beatTrans, const BeatRender& br);
    void OnCreatBeat(const TrackRender& tr, int index, Node* beatobj, const BeatRender& br);
    void OnGameOver(const GameScore& gameScore);
    void OnEndGame();
    void GetGameOverData();
    void OnReportPlayData();
    bool isPass();
    /// Which video the end panel offers.
    enum class EndVideo { None, Camera, Screen };
    void openEndPanel(bool withNewPanel, EndVideo video);
    /// This play's record once its recording has ended, whose end act opens the end panel once.
    GameResult endRecord(EndVideo video, bool withNewPanel);
    void startAudioRecording();
    void stopAudioRecording(bool encode);
    bool studentBeat(int beat) const;

    // Game data.
    std::string _qvtPath, _mp3Path, _videoPath, curbgMp3Url;
    bool isAgain = false;
    /// The stave has been laid out by a play of this game.
    bool staveLaidOut = false;
    int mode2 = 0;
    bool needRecordAudio = true;
    bool newOverPanel = false;
    bool fullScreenRecord = false;
    bool emptyIsDog = true;
    float dogScale = 0.7f;
    float musicScoreTop = 0, musicScoreBottom = 350;
    float startMusicScoreBottom = 0;
    int startSiblingIndex = 0;
    /// Where the score area's pivot and the layer stood in play, while the result reviews the score.
    struct LayerPlace {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    glm::vec2 areaPivot{0.5f};
    /// The area's side offsets in play: the review widens it so that, shrunk, it still spans the screen.
    float areaLeft = 0, areaRight = 0, layerMargin = 0;
    std::optional<LayerPlace> layerPlace;
    bool bellsWereShown = true, cursorWasHidden = false;
    float beatNoteWidth = 120;
    float cursorOffset = 420;
    float lyricsOffset = -40;
    bool drawPosLine = false;
    bool isDrawNoteTail = true;
    bool isKouFengQin = false;
    bells::BeatRanges clockTypeArr, melodicaTypeArr, voiceTypeArr;
    std::vector<int> beatRenderIdList_changeColor;
    std::map<int, int> hideNoteIndexDic;
    std::vector<int> startNoteIndexArr, endNoteIndexArr;
    std::string teacherHeadUrl;
    bool haveSectionTip = false;
    float sectionBgHeight = 0, sectionBgPos = 0;
    std::string notPassAudioUrl, passAudioUrl;
    bool isHaveRecordInitData = false, isRecordCmeraInitData = false;
    bool _isreplayKit = false, _isRecordCmera = false;
    bool isFirstInGame = true;
    bool hasScore = false;

    // Play and end.
    std::map<int, std::vector<int>> Dic_Result;
    Ref<Node> effectImgCloneRect;
    void flashRight(Node& note, Node& beat);
    void putEffectBack();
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
    // The screen recording's camera picture.
    bool isCreateVideoProcess = false, isCreateVideo = false, isOpenPhone = false;
    std::shared_ptr<Texture> videoRecordTexture;
    Ref<RawImage> rawImage;
    std::unique_ptr<OnFrameAvailableCallback> frameProxy;
    /// The play-through is over (game over seen): a recording's end goes on to the end panel.
    bool playOver = false;
    /// The microphone's recognition heard some of the take's bells right.
    bool heardTake = false;
    /// Some of the take's bells were rung right on the screen.
    bool rungOnScreen = false;
    glm::vec2 videoPanelHome_{0}, previewPanelHome_{0};
    std::string replayPath;
    std::unique_ptr<PressClockGameOver> overMgr;
    Ref<CountDownPanel> countDownPanel;
    Ref<Node> videoContentObj, resultObj;
    Ref<BITVideoPlayer> videoPlayer;
    bool videoExists = false;
};


} // namespace pellomar
