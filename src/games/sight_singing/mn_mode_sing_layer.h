// Sight-singing (game type 14): a one- or two-staff score scrolls under a fixed cursor while the child sings it.
// The game counts in, listens (pitch or rhythm), records the singing, colours every beat by the verdict and grades
// the attempt on its result panel. A piece is sung whole, in segments ("第1段" …), or first whole and then in
// segments; a teacher's demo voice and a model voice play as audio tracks under the score.
//
// The staff is the games' notation layer and the listening its practice engine (notation/): this class holds the
// game's own flow around them. Its work is spread over a few files by subject: set-up and data
// (mn_mode_sing_layer.cpp), play and count-in (sing_play.cpp), segments (sing_segments.cpp), results
// (sing_results.cpp), recording and syllables (sing_recording.cpp) and the lesson entry points (sing_lesson.cpp).
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/recording/audio_take_recorder.h"
#include "games/sight_singing/mn_segment_tip_image_node.h"
#include "games/sight_singing/sing_asr_queue.h"
#include "games/sight_singing/sing_rules.h"
#include "lesson/model/lesson_records.h"
#include "lesson/model/timed_moves.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/data/json.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class Button;
class UIButton;
class ItemOperate;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class MNMSResultPanel;
class MNSpriteSet;
using ZIR::BITEvent;
using ZIR::BITEvent_Scroll;
using ZIR::BITEventData_Move;
struct GameScore;

/// The index of a segment button.
struct ButtonInfo {
    int id = 0;
    Ref<Node> buttonObj;
};

class MNModeSingLayer final : public LittleGameBase {
public:
    enum class RecognizeMode { Pitch = 0, Rhythm = 1 };
    enum class ASRMode { BaiduASR = 0 };
    enum class PlayMode { TeacherDemo = 0, Sing = 1 };
    enum class PlayAudioMode { TeacherDemo = 0, SingAll = 1, SingSegment = 2, replaySing = 3 };
    using onReplay = Callback<void()>;
    using onNextGame = Callback<void()>;
    using onShowPanelCountinePlay = Callback<void()>;
    using onPlayAllDelegate = Callback<void()>;
    /// A resource callback of the lesson player: the lesson resource hosting the game comes first.
    using ScrollCallback = std::function<void(Node* resource, float x, float y)>;
    using StaveDataCallback = std::function<void(Node* resource, int beat, int status, int score, int mode)>;

    static void describe(Type<MNModeSingLayer>& type);
    static constexpr const char* kTemplate = "games/sight_singing/mn_mode_sing_layer.lua";
    /// How long the end of a piece waits for missing syllable answers, and a segment for its last verdict.
    static constexpr int kAsrWaitSeconds = 10;
    static constexpr float kVerdictWaitSeconds = 2;

    // ---- Statics.
    /// The live game: engine callbacks reach it through this, and are dropped once it is gone.
    static inline Ref<MNModeSingLayer> mnLayer;
    static inline std::string recordFileId, recordFileDirectory, wavFilePath, mp3FilePath;
    static inline int COUNTDOWN_TIME = 4;

    // ---- Template.
    Ref<MusicalNotationGameLayer> staff;
    Ref<MusicalNotationGamePractice> practice;
    Ref<Node> countdownContentNode;
    Ref<Text> countdownTextNode;
    Ref<Image> microImage;
    Ref<MNMSResultPanel> resultPanel;
    Ref<Node> pointContentNode;
    Ref<Node> gameScoreObj;
    Ref<Text> gameScoreText;
    Ref<Node> playDemoButton, playDemoBtn;
    Ref<UIButton> segmentPlayTeacherBtn;
    Ref<Node> videoPlayBtn;
    Ref<Image> gameBgImage;
    std::shared_ptr<Sprite> segmentWhiteBtnBg, segmentGreenBtnBg;
    /// The tab of a segment's label; the paper laid under the staff lines over a replaced background.
    std::shared_ptr<Sprite> segmentTabSprite, staveBgSprite;
    bool isAlone = true;
    bool isMiniGame = false;
    RecognizeMode recognizeMode = RecognizeMode::Pitch;
    int headNum = 0;
    float spaceHeight = 30;
    float baseNoteWidth = 100;
    float cursorOffsetWidth = 0;
    bool enableWritePcmFile = false;
    bool useCRecord = true;

    // ---- Configuration and mode.
    std::string curJsonData;
    bool enableAudioProcess = true;
    bool enableMIDIPlay = false;
    bool enableBackAudioPlay = true;
    bool enableAudioRecord = false;
    bool enableASR = false;
    PlayMode curPlayMode = PlayMode::Sing;
    PlayAudioMode curPlayAudioMode = PlayAudioMode::TeacherDemo;
    bool enableScroll = false;
    ASRMode currentAsrMode = ASRMode::BaiduASR;
    /// Judged status and timing offset per beat, per part (0 upper staff, 1 lower).
    std::array<std::map<int, int>, 2> beatStatusResultDict, beatPitchResultDict;
    std::array<float, 21> standradFreArr{}, standradPositionYArr{};
    bool isCountingDown = false;
    Color rightColor = palette::grass;
    int isNolinear = 0;

    // ---- Play state.
    float curPlayTime = 0;
    float curContentX = 0, curContentMoveDistance = 0;
    float qvtHeadTime = 0;
    bool hasBackAudioFile = false;
    bool isGameEnd = false;
    int curTrackIndex = 0, combineTrackIndex = -1;
    float speedValue = 1;
    float modePlaySpeed = 1;
    int videoClickCount = 0;
    std::string guideVideo;
    std::map<int, bool> audioTrackStatus;
    int trackNum = 0;
    float totalWidth = 0, totalTime = 0;

    // ---- Segments.
    std::vector<int> segmentSectionNumsArr{28, 49};
    std::vector<float> eachSegmentWidthArr, eachSegmentContentPosXArr, eachSegmentpercentageArr;
    float currenctSegmentPercentage = 0, segmentPassPercentage = 0;
    std::vector<Ref<Node>> tipImgArr, tipImgArr2;
    /// The label strips over the upper and the lower staff, the labels made last and where the next one goes.
    Ref<Node> subsectionTipPanel, subsectionTipPanel2, tipImgObj, tipImgObj2;
    float tipImgX = 0;
    std::vector<std::array<float, 3>> eachSegmentPercentageList;
    /// The play time the segment being sung ends at: the onset of the first beat after it (none after the last).
    float segmentStopTime = std::numeric_limits<float>::infinity();
    std::vector<int> curNotStandardSegmentIndexList, notStandardSegmentIndexArr;
    int notStandardIndex = 0;
    std::vector<std::string> segmentAudioPathArr;
    int isNeedNoteSection = 0, isSection = 1, isCurSection = 1, isFirstInitSegment = 1;
    int playSegmentNumber = 0;
    int curNumber = 0, isReplay = -1, curPlaySegmentNumbers = 0, correctSegmentNums = 0, segmentPosXIndex = 0,
        eachSegmentPlayTimes = 0, previousPointColorIndex = 0, curSegmentIndex = 0, segmentNums = 0, startBeatIndex = 4;
    float eachSegmentPercentage = 0, tempoTime = 1;
    int emptyNumber = 0;
    bool isAudioPlaying = true, isStopTeacher = false, isOpenTeacher = false, isWholeSection = true,
         isFirstPlaySegment = true, isFirst = true, isPlayAll = false, isFirstPlay = true, isResultBack = false,
         isSelectSegment = false;
    std::vector<Ref<Node>> pointImgArr;
    onReplay OnReplayCallBack;
    onNextGame OnNextGameCallBack;
    onShowPanelCountinePlay OnShowPanelCountineCallBack;
    onPlayAllDelegate OnPlayAllCallBack;
    int twoSegmentStandsrd = 0, touchSegment = 0, touchTeacher = 0;
    float teachePlayStartTime = 0;
    std::vector<float> teachePlayTimeList;
    bool isMoveMusicScore = false;
    bool isFollowTeacher = false;
    bool isPassCurSegment = false;

    // ---- Host, lesson and live-class links.
    Callback<void(bool)> onSetStatusAction;
    int bitPlayTimes = 0;
    float bitPassPrecent = 0.6f;
    int gameType = 14;
    bool isChangeBg = false;
    std::string newBgUrl;
    std::string qvt_url;
    float qvt_totaltime = 0;
    float resultScore = 0;
    int playStatus = 0, recongnizeMode = 2;
    bool inSyncByStudentFlag = false, showPlaybackData = false, isApplicationPause = false;
    ScrollCallback scrollCallback;
    StaveDataCallback staveDataCallback;
    std::function<void(Node* resource, const BITEvent& event, int curTime, bool isPlay, float speed)>
        onPlayEventCallback;
    std::function<void(Node* resource, const BITEvent& event, float x)> onPauseEventCallback;
    std::function<void(Node* resource)> removeCallback;
    std::function<void(Node* resource, int resourceType, int recognizeMode)> recognizeClickCallback;
    Ref<ItemOperate> curItemOperate;
    ZIR::TimedMoves scrollMoves_;

    // ---- Record stream and syllables.
    bool canRecordStream = false;
    /// Measures already cut for the syllable queue, and the one being sung.
    int curMeasureIndex = 0, nextMeasureIndex = 1;
    std::vector<float> measureWidthOffsetArr1;

    // ---- Creation and data.
    static MNModeSingLayer* Create(Node* parent);
    void InitData(const JsonNode& data) override;
    void SetGameData(const JsonNode& jsonNode);
    void setData(const JsonNode& jsonNode);
    void _dealGameData(const JsonNode& jsonNode);
    void Reset();
    void setRecognizeMode(RecognizeMode mode);
    void setRecognizeModeValue(int mode);
    void initAudioProcess();
    void startAudioProcess();
    void freeAudioProcess();
    void initGameScore();
    void createAudioRecorder();
    void freeAudioRecorder();
    void creatASR() {}
    void freeASR() {}
    void GetVoiceTipPath();
    void clearAllTracks();
    void addAudioTrackName(int index, const std::string& audioPath);
    void reseuAudioTrackSlient();
    void VideoRePlay();
    void SettingSubsectionState(bool isActive);

    // ---- Staff.
    void initData(const std::string& qvtPath, const std::string& backAudioPath1, const std::string& backAudioPath2);
    /// The beaming rule handed to the score engine (`singrules::standardGroups`); null for metres it leaves alone.
    static Array<int> standardGroupCallback1(const Array<int>& numArr, const Array<int>& denArr,
                                             const Array<int>& emptyArr, int length, int num, int den, int& outLen);
    void ComputeTime();
    static bool isEmptyMeasure(const MeasureRender& measure, const TrackRender& track);
    TrackRender getTrackRender(int index) const;
    void initStandardFrePosition();
    void changeBeatNodeColor(int status, int reserve, int tackdIndex, bool doTween);
    void resetBeatsColor();
    void addStaveData(int beatIndex, int status, int trackIndex);
    void setStaveData(int beatIndex, int status, int trackIndex);
    void clearStaveData(bool isClearStave);
    bool combineFlag() const;

    // ---- Play, count-in and sound.
    void Play();
    void Pause();
    void resetPlaySpeed();
    void setSpeed(float speed);
    void setPlayProgress(float progress);
    float getPlayProgress() const;
    void setEnableScroll(bool enable);
    void setHiddenCursor();
    void CountdonwStart(int countTime);
    void CountdownStop();
    void initMIDIPlayer();
    void turnOnMetronome();
    void turnOffMetronome();
    bool IsMetronomeOn() const { return isMetronomeOn; }
    int IsRun() const;
    int Tempo() const;
    static void recordVolumeCallback(float level);
    void setRecognizeEnable(bool enable);
    void stopAudioProcess();

    // ---- Recording and syllables.
    void startAudioRecorder();
    void pauseAudioRecorder();
    void stopAudioRecorder();
    void encodeAudioWavToMp3();
    static void deleteAudioRecordFile(const std::string& filePath);
    static void recordStreamCallback(const void* dataArrPtr, int length);
    void startAudioStreamRec();
    void stopAudioStreamRec();
    void startRecordStream();
    void stopRecordStream();
    void processRecordStream();
    void clearAudioBytes();
    void startASR(int index, const std::vector<std::uint8_t>& bytes, bool isCallback);
    void stopASR() {}
    void writeFile(const std::string& fileName, const std::vector<std::uint8_t>& datas);
    static void baiduAsrCallback(const std::string& json);
    void dealSpeechCallback(const std::string& json);
    const SingAsrQueue& asrQueue() const { return *asr; }

    // ---- Segments.
    void initSegment();
    void SetTipImg();
    std::vector<float> GetEachSegmentWidth();
    void setEachSegmentContentX();
    void GetPointObj();
    void NextGame();
    void InitFirstSegment();
    void InitPointBtn();
    void PointBtnCallBack(ButtonInfo info);
    void onPlayDemoClick();
    void ChangePointColor(int colorIndex);
    void ShowTipImg(int tipImgIndex);
    void SetSegmentUI();
    void ResetSegment(float contentPosX);
    void RePlay();
    int GetCurSegmentIndex() const;
    bool IsPassCurrentSegment(float curMoveDistance);
    void ComputeCurrentSegmentResult(float curMoveDistance, bool isPass);
    void DealResult();
    /// At the end of a segment sung: the beats a long frame carried the cursor into past it are not judged.
    void forgetPastSegment();
    /// The beat of a track whose verdict a segment's result waits for: the one under the cursor, or the segment's
    /// last when the cursor was carried past the segment's end.
    int beatToAwait(int track) const;
    void SettingRule(int playSegmentNum, int totalBeatNums, int correctBeatNums, float percentage);
    void PlayAll();
    void ReplayCallBack();
    void NextGameCallBack();
    void PassGameCallBack();
    void SetPlaySegmentNumber();
    void PlayAudio(const std::string& audioPath);
    void HandleOnMp3PlayEnd();
    int ComputeEmtyNumbers() const;
    float calSplitX(int index) const;
    float GetFrontSegmentWidth(const TrackRender& track, int startIndex, int endIndex) const;
    void doMove(const BITEvent& bitEvent, int curTime, bool isPlay);
    void StartScrollDataMove(const std::vector<BITEventData_Move>& moveData, int eventTime, int curTime);
    void scrollToTime(const BITEvent_Scroll& finalEvent, int eventTime, int curTime);

    // ---- Results.
    void onGameOver();
    void showResultPanel();
    /// Judges the notes of the attempt that got no verdict as not sung.
    void judgeUnsung();
    void showResultDialog(int status);
    void onResultButton(int buttonType, int score);
    void onResultPanelClosed();

    // ---- Hosts and lessons.
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void BranchPlay(bool pauseStatus);
    void setGameOver(bool b);
    void setInSyncFlag(bool b);
    void setPlayStatus(int s);
    void registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, std::function<void(Node*)> remove,
                                 std::function<void(Node*, int, int)> recognize);
    void onPlayClick();
    void onRemoveClick();
    void onRecognizeClick();
    void onClose();
    void BITPlay(const BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed);
    void BITPause(const BITEvent* bitEvent, bool userPaused);
    void DoEvent(const BITEvent& bitEvent, int curTime);
    void Hidden() { Pause(); }

    // ---- For the figures and the tests.
    int liveNodes() const;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    friend struct MNModeSingLayerAccess;

    MusicalNotationGameLayer* layer() const;
    Node* resourceNode() const;
    void hookStaff();
    void showStaveBackground();
    void onVerdict(int status, int beat, int track, int offsetTime);
    void onScore(const GameScore& score);
    void onPlayTime(float time);
    void onMeasureReached(float x, int measure);
    void rebuildSegments();
    void clearSegmentLabels();
    Node* createSegmentTipImage(int number, Node& strip, float x, float width);
    void paintPoint(int index, bool green);
    void setPointsInteractable(bool interactable);
    void setDemoSelected(bool selected);
    void applyScrollPermission();
    void playTip(const std::string& path, Callback<void()> then = {});
    void reportNumbers(int status, int score, int mode, const std::string& json, const std::string& live);
    bool teacherPlaying() const;
    singrules::AttemptGrade gradeNow() const;
    Routine DisplayGameStartCountDown(int beats);
    Routine WaitResultBack();
    Routine DealyDealASR();
    Routine doScrollMove(std::vector<BITEventData_Move> moves);
    void _updateScrollMove();

    MNSegmentTipImageNode _mnSegmentTipImgNode;
    AudioTakeRecorder recorder;
    std::string currentTakeId;
    std::shared_ptr<SingAsrQueue> asr;
    bool isMetronomeOn = false;
    bool ownsAudioEngine = false;
    bool audioReady = false;
    bool hooked = false;
    bool cursorHiddenBeforePanel = false;
    Ref<Node> staffHome;
    /// Where the staff stood in its card before the result panel took it, to stand there again.
    struct StaffPlace {
        int siblingIndex = -1;
        glm::vec2 anchorMin{0}, anchorMax{1}, pivot{0.5f}, sizeDelta{0}, position{0};
    } staffPlace;
    std::string shareInfoText;
    std::string teacherDemoTip, singAllTip, replayTip, singTip, againTip, passTip, segmentTip, segmentPassTip,
        segmentNotPassTip;
    /// The engine's track of the model voice (0) and of the teacher's voice (1); -1 when the file was missing.
    std::array<int, 2> engineTrack{-1, -1};
    std::string curTip, successAudio, runOutAudio, demoAudio, allNotPassAudio;
};

} // namespace pellomar
