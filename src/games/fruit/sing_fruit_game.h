// The sing fruit game (type 93): a score scrolls under a fixed cursor with its accompaniment, and the child sings
// along. Notes outside the teacher's stretches can wear fruits by their value; a note sung right pulses and flies up
// while the volume column glows green, one sung wrong turns grey. A play ends in its result, or first in an
// announcement and a second try; a material with parts is played part by part, `RuleControl` choosing the next. The
// child can be filmed while singing, and the take is previewed, saved, handed in and shared through `TakeShare`.
#pragma once

#include "core/audio/audio_manager.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/recording/audio_take_recorder.h"
#include "game_kit/rules/rule_control.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/fruit/fruit_looks.h"
#include "recording/capture/take_share.h"
#include "games/fruit/sing_fruit_rules.h"
#include "engines/audio/pitch_listener.h"
#include "recording/capture/record_video.h"
#include "recording/capture/take_finish.h"
#include "recording/screen/screen_recording_kit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AspectRatioFitter;
class AudioClip;
class Canvas;
class CountDownPanel;
class Image;
class MediaPlayer;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class OnFrameAvailableCallback;
class PlayPreviewVideo;
class RawImage;
class Sprite;
class Text;
class Texture;
class Template;
struct GameScore;

class SingFruitGameLayer final : public LittleGameBase {
public:
    enum class PlayMode { TeacherDemo = 0, Sing = 1 };
    enum class ShowUIType { none = 0, sectionBgTip = 1 };
    enum class PlayTimesMode { none = 0, singleTimesMode = 1, moreTimesMode = 2 };

    static void describe(Type<SingFruitGameLayer>& type);
    static inline Ref<SingFruitGameLayer> singFruitGameLayer;

    static constexpr const char* kFolder = "GRhythm_SingFruitGame/Prefabs/SingFruitGamePrefabs/";
    static constexpr const char* kBeatPool = "SingFruitBeat";
    static constexpr const char* kEmptyPool = "SingFruitEmptyBeat";
    static constexpr const char* kRollCallPool = "RollCall";
    static constexpr const char* kVoiceTubePool = "voiceTube";

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}

    // Play control.
    void PlayGame();
    void Play();
    void Pause();
    void OnThinkAgainCall();
    void OnRecordBeginCall();
    void OnBackClick();

    // The demonstration video and the teacher's video beside the score.
    void InitDemoVideo(const std::string& url);
    void PlayDemoVideo();
    void PauseDemoVideo();
    void ResetDemoVideo();
    void InitVideoPath(const std::string& path);
    void PlayBitVideo();
    void PauseBitVideo();
    void ResetBitVideo();
    void SetGameMode();

    // The end.
    void SubmitGameResult();
    void ShowResult();
    void ShowPianoResultPanelNew();
    void Replay();
    void ChallengeResult(const std::string& videoPath);

    // Listening.
    void recordVolumeCallback(float db);
    void startTune();
    void stopTune();
    void dealWithFre(float fre, float amp);

    // Template fields.
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<RawImage> rawImage;
    Ref<Node> bgMaskObj;
    std::shared_ptr<Sprite> onSprite, offSprite, onSingSprite, offSingSprite, cursorSprite;
    std::shared_ptr<Sprite> studentSectionBgTipImg, teacherSectionBgTipImg;
    std::vector<std::shared_ptr<Sprite>> rollCallSpriteArr;
    Ref<Node> sectionHeadImg;
    float videoOffsetTime = 0;
    /// The lesson's video player that shows the teacher, and what sizes it to the part of the screen it takes.
    Ref<MediaPlayer> bitVideoPlayer;
    Ref<Node> bitVideoPlayerObj;
    Ref<AspectRatioFitter> aspectRatioFitter;

    // What the run has come to; scenarios read it through the screen, tests through these.
    int score = 0, playTimes = 0, mode = 0;
    float passRate = 0;
    bool isPlaying = false, isPause = false, isGameEnd = false, isPlaySecond = false, isDoTunering = false;
    bool isHaveRecord = false, isHaveRecordemporary = false, isFollowSing = false, isShowFruit = false;
    PlayMode curPlayMode = PlayMode::Sing;
    PlayTimesMode playTimesMode = PlayTimesMode::none;
    std::map<int, int> beatResultDic;
    const fruit::SingScore& lastScore() const { return lastScore_; }

    // Named steps of the stave and the chick; some are entry points that no step of the game takes.
    /// The solfège name of a degree, 1 "do" to 7 "si"; any other number gives "".
    std::string ChangeRollCall(int number) const { return fruit::rollCallName(number); }
    /// Whether the teacher sings this beat (the same test as the stave's).
    bool IsShowFollowNote(int beatIndex) const { return IsFollow(beatIndex); }
    /// Gives `rollImg` the numbered-note picture of degree `numbered1` (an upper do for any other number).
    void SetRollCall(int numbered1, Image* rollImg) const;
    /// The chick's height for a sung frequency against the note `pitch`; a caught note stops listening until the
    /// next beat, a note off the mark paints the microphone and the column red.
    float GetOffset(float fre, int pitch, float chickStandardOffset);
    /// The chick's height for a sung frequency against the note of a beat, measured from where that beat's note stands
    /// on the screen rather than from the column's middle; `contentX` is not read.
    float GetCursorOffset(float fre, int pitch, int trackIndex, int beatIndex, float contentX);
    /// Moves the chick to `GetCursorOffset` of a sung frequency for a beat, the cursor held at the column's middle.
    void MoveChick(float fre, int pitch, int trackIndex, int beatIndex, float contentX);
    /// Hangs the singer's head (the child's for head type 1, else the teacher's) on `parentObj`; none on measure 0.
    Node* ShowVoideTubeIcon(int measureIndex, Node* parentObj, int headType);
    /// A test entry: moves the chick for a frequency as a filtered report would.
    void testChange(float fre);
    /// The share of the beats sung right in a scorer's counts (0 when nothing was judged).
    float CalculateRightPercentage(const GameScore& score) const;
    static void TestDebug(const std::string& message);
    static void DebugLogErr(const std::string& str, bool needTimestamp);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    // Set-up.
    void InitParams();
    void InitSprites();
    void InitEvent();
    void readMaterial(const JsonNode& game, const JsonNode& material);
    void OnDrawStaveUI();
    void DealGameData(int index, int previousMode, int mode);
    void SetSpeedAndMusic(float speed);
    void SetBgMusic(const std::string& bgMusic, const std::string& teacherDemoMusic);
    void SetmnPracticeHierarchy(int hierarchy, float practiceTop, float scale, Node* parent);
    /// The volume column and its chick wait for the song: while the count plays they would stand over the time
    /// signature, with nothing sung yet to show.
    void showVolume(bool shown);
    void ResetData();
    void reseuAudioTrackSlient();
    void showStave();
    void loadHeads();
    void layoutBeside(MusicalNotationGameLayer& l);
    void showSectionStrips(MusicalNotationGameLayer& l);
    void fitBackground(MusicalNotationGameLayer& l);
    /// Moves the badges of the top row into the band at the screen's foot that the teacher's video takes.
    void placeBesideVideo();
    void PlayGuideVideo();
    void setRecognizeMode();
    MusicalNotationGameLayer* layer() const;

    // The fruits on the stave.
    bool IsFollow(int beatIndex) const { return follow_.contains(beatIndex); }
    bool IsCreateBeatNodeEvent(const TrackRender& tr, int index, const BeatRender& br);
    void OnCreateBeatNodeEvent(const TrackRender& tr, int index, Node* beatobj, const BeatRender& br);
    bool IsCreateMeasureNodeEvent(const TrackRender& tr, int index, const MeasureRender& measure);
    /// Shows nothing: a measure node laid out again hands back the singer's heads it still carries.
    void OnCreateMeasureNodeEvent(const TrackRender& tr, int index, Node* measureObj, const MeasureRender& measure);
    void ChangeBeatColor(int status, Node& beatTrans, const BeatRender& br);
    std::shared_ptr<Sprite> GetNoteSprite(int duration, int beatIndex);
    void SetBeatSize(Node& obj, int duration);
    void SetNoteColor(Image* noteImg, const BeatRender& btRender, Image* rollCallImg);
    void dressFruit(Node& fruitObj, const BeatRender& br);

    // Judgement.
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats);
    void onGameAudioCallBackEvent(int status, int beatIndex);
    void ShowEffect(float xValue, int beatIndex);
    void setChickY(float y);
    void columnTo(float fill);
    void columnColor(const char* hex);
    void enableLevel(bool on);

    // The end.
    void OnGameOver(const GameScore& gameScore);
    void RuleGameover(bool isGameOver, bool isShowResult);
    void GameResult(float rightpercent);
    void announce(const std::string& url);
    void announcementOver();
    void stavesBack();
    void onResultPanelButton(int index);

    // Recording.
    void createVideoProcess();
    void stopVideoProcess();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    void showCamera(bool shown);
    void StartRecording();
    void PauseRecording();
    void DidRecordingStateChange(RecordingState state, const std::string& message);
    void onTakeReady(const FinishedTake& take);
    void SetVideo(const std::string& path);
    void PauseVdieo();
    void startAudioRecorder();
    void pauseAudioRecorder();
    void deleteRecordVideoFile();
    bool inStage() const { return isEnterStageShow || isNeedAloneVideo; }

    // Scene parts.
    Ref<Node> mnPracticeObj, mnLayerObj, bgImgObj, cursorObj, chickObj, recordObj, resultObj, nextObj, saveObj,
        contineObj, submitObj, shareObj, replayObj, recordSwitchBtnObj, teacherSingButtonObj, topTipObj,
        demoVideoObj, videoPreviewObj, scoreBadge;
    Ref<Image> bgImg, columnImg, microphoneImg, switchImg, teacherSingButtonImg, videoRecordDot;
    Ref<Text> scoreText;
    Ref<PlayPreviewVideo> _playPreviewVideo;
    Ref<MediaPlayer> demoVideoMediaPlayer;
    Ref<Image> teacherHeadImg, studentHeadImg;
    Ref<Canvas> bgCanvas;
    Ref<Node> timerBG;
    Ref<Text> timerText;
    Ref<CountDownPanel> _countDownPanel;
    std::shared_ptr<Sprite> peachSprite, pearSprite, cherrySprite, twoSprite, fourSprite, setSprite;
    Ref<Node> singFruitSpriteObj;
    float columnHeight = 636;
    /// The column's holder as the template draws it, with no teacher's video beside the stave.
    float columnFullHeight = 0;
    /// The stave's bottom edge as the template places it, once read, and how far it rises over a teacher's video.
    static constexpr float kNotRead = -1e9f;
    float practiceBottom = kNotRead, practiceRise = 0, practiceScale = 1;
    int mnPracticeSiblingIndex = 0;
    bool stageCursorRaised_ = false;

    // Material.
    std::string curJsonNodeStr, qvtUrlPath, mp3UrlPath, teacherDemoMp3UrlPath, _qvtPath, _mp3Path,
        _teacherDemoMp3Path, restImgUrl, teacherHeadUrl, guideVideoUrl, demoVideoUrl, notPassAudioUrl, passAudioUrl, bgMusicPath;
    JsonNode moreTimesJsonNode;
    fruit::FollowRanges follow_;
    ShowUIType showUiType = ShowUIType::none;
    bool haveSectionTip = false;
    /// The teacher-sung sections' strips: their height and where they stand.
    float sectionBgHeigh = 460, sectionBgPosY = 80;
    std::map<int, int> hideNoteIndexDic;
    std::vector<int> beatRenderIdList_changeColor;
    float beatNoteWidth = 120, cursorOffset = 420, lineSpaceHeight = 72, lyricsPosY = 0, curSpeed = 0;
    int _curGameMode = 0;
    bool curGameMode = false, isChick = false, isShowStave = false, isShowAddLine = false, isDrawNoteTail = true;
    bool isShowNewResult = false, isFirstEnter = true, hasBackAudioFile = false, isTrialClass = false,
         isFollowNote = false, isOpenRecord = false, hasVideo = false;

    // Play.
    RuleControl ruleControl;
    int currentModeIndex = 0, nextIndex = 0, currentPitch = 0, curBeatIndex = 0, currenttrackIndex = 0;
    // A listening part's tune, whose end starts the next part, is awaited, and its play.
    bool awaitingListen = false;
    AudioManager::PlayId listening_ = 0;
    float curCollisionContentX = 0, contentHeight = 0, part1ContentNodeHeight = 0, part2ContentNodeHeight = 0;
    std::map<int, std::map<int, Ref<Node>>> customObjDic;
    fruit::SingCounts curGameScore_;
    /// The teacher's beats the scorer judged this play, taken out of the child's share.
    fruit::SingCounts teacherJudged_;
    fruit::SingScore lastScore_;
    bool resultShown_ = false;
    Ref<Node> pianoResultObj;
    ToneDataFilter toneFilter_{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    PitchSubscription tune_;
    std::shared_ptr<AudioClip> announcement_;

    // Recording.
    TakeShare recording{kSingFruitShare};
    AudioTakeRecorder voice_;
    /// The camera, driven by the game itself: one process while the game lives, one take a play.
    TakeRecorder camera_{kRecordVideoManagerLooks};
    TakeFinish takeFinish_;
    bool isVideoRecordEnable = false, isVideoRecording = false, isInitVideoProcess = false, enableAudioRecord = false,
         isRecordingAPIAvailable = false, captureEnded_ = false, submitWaiting_ = false;
    std::string mp3FilePath;
};

} // namespace pellomar
