// The grand-staff play-along games: a score scrolls past a cursor and the child plays it on a real piano heard
// through the microphone or, in the newer game, on the screen keys below it. A game is a list of parts from the
// material: videos, a video with the score, wait-for-each-note, follow-the-score and audio interludes; the rule
// control chooses the next part from the points of a scored one. Each right note is coloured and earns 10 points,
// and the end shows four rows of stars and a total (the older game on its own panel, the newer one through the
// host's result panel, after its recording has been previewed, saved, uploaded or handed in).
//
// The two generations are one implementation and a table of their differences (`PlayAlongLook`); the score, its
// judge line and its colours belong to the notation layer and its practice engine.
#pragma once

#include "core/audio/audio_manager.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/rule_control.h"
#include "platform/video/video_player.h"
#include "games/piano/playalong/play_along_rules.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Button;
class CountDownPanel;
class Image;
class KeyboardManager;
class MediaPlayer;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class PianoGameEndPanel;
class PlayAlongRecording;
class Sprite;
class Text;
struct GameScore;
struct TrackRender;

/// Where the two generations differ.
struct PlayAlongLook {
    PlayAlongRules::Generation generation;
    int gameType;
    /// The newer game reads "is_max_stave" and judges the screen keys when the child chooses them; the older one
    /// always draws the grand staff and its keys only hint.
    bool newer;
    float cursorOffset;
    /// Lyrics below the grand staff.
    float grandLyricsOffset;
    /// The older game flies a star on every right note and shows the mask when a score ends.
    bool starOnHit;
    /// Pause resumes through the count-down (older) or at once (newer).
    bool resumesThroughCountDown;
};

inline constexpr PlayAlongLook kOlderPlayAlong{PlayAlongRules::Generation::Older, 88, false, 260, 30, true, true};
inline constexpr PlayAlongLook kNewerPlayAlong{PlayAlongRules::Generation::Newer, 109, true, 220, -120, false, false};
/// How long a wrong note must be held while the score waits for its note before it counts as a wrong try.
inline constexpr float kWrongToneSeconds = 0.4f;
/// Seconds a waiting note goes unplayed before the game calls the child to it again, and how long the call's words
/// sound (the game does not listen meanwhile).
inline constexpr float kCallAfter = 10, kCallSeconds = 3;

/// The pictures of one colour theme.
struct ChangeThemeMode {
    std::shared_ptr<Sprite> sliderBgSprite, sliderSprite, pauseSprite, lineSprite, scoreSprite;
};

enum class PlayMode { none = 0, playFollow = 1 };

class PianoPlayAlongGame : public LittleGameBase {
public:
    static void describe(Type<PianoPlayAlongGame>& type);

    struct PitchInfo {
        float fre = 0;
        int beatIndex = 0, trackIndex = 0, pitch = 0;
    };
    using GameAudioTrack = PlayAlongRules::TrackResult;

    explicit PianoPlayAlongGame(const PlayAlongLook& look);
    ~PianoPlayAlongGame() override;
    const PlayAlongLook& look() const { return look_; }

    // ---- The contract.
    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    // ---- Operations of the end panel and the scene.
    void backView();
    void GameSceneMode();
    void SetParent(Node* parent);
    void SetStaveLayer(Node* parentObj, float scale);
    void Reset(bool isPlay);
    void DealGameData(int index, int previousMode, int mode);
    void InitUI();
    void SetGameEndPanel();
    void CountDownEnd();
    void onPauseButtonClick();
    void Play();
    void Pause();
    /// Starts the three-second count-down panel; it ends in `Play`.
    void startCountDownPanel();
    bool countDownRunning() const;
    void stopCountDownPanel();
    Routine KeyName();
    void SetUrl(const std::string& bgUrl, const std::string& xiangKuangUrl, const std::string& bgMusicUrl,
                const std::string& starMusicUrl, const std::string& themeModeUrl);
    void SetThemeMode(const std::string& theme);
    void ClickSwithType(bool isInit);
    void ShowPianoResultPanel();
    void Replay();
    /// The audio recorder of the older game and of the scene: created and started unless it runs.
    void startSceneRecorder();
    /// Resumes after a pause (newer game).
    void PlayGame();
    /// Shows the keys of the starting window after 0.4 s.
    void InitkeyBorad();
    /// The short tempo rule: 60 takes the slow track, 70 or 0 the normal one; the speed stays as it is.
    void SetMusic();
    /// Shifts the two staff-head measures right by the given amounts.
    void SetNodePosition(float Node1x, float Node2x);
    /// Show and hide the child "ModePanel" of a template's mode button.
    void OnEnterModeButton(Ref<Node> go);
    void OnExitModeButton(Ref<Node> go);
    /// A count-down of pictures on `countDownBg`, a second each, that ends in `Play`; the panel's count-down is the
    /// one the parts use.
    Routine PlayCountDown();
    void startPictureCountDown() { startRoutine(PlayCountDown(), "PlayCountDown"); }
    /// The end of a video from a player other than the game's own.
    void VideoPlayerEnd(MediaPlayer& video);
    /// Runs `action` after `time` seconds while the game lives.
    void waitForSomeTimes(float time, Callback<void()> action);

    // ---- Judging entries (public for the hooks and the tests of the flow).
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& collisionBeatRenders);
    void OnBeatCollision(float x, int trackIndex, int beatIndex);
    void GameAudioTrackCall(int status, int beatIndex, int track, int offsetTime);
    void OnGameAudioCall(int state, int reserve);
    void OnAudioTune(float fre);
    void KeyDownPitch(std::vector<int> pitch);
    void KeyUp();
    void OnGameOver(const GameScore& gameScore);
    void ruleGameover(bool GameOver, bool isShowResult);
    void OnGameKeyDown(int hand, int beatIndex, const std::vector<int>& pitchArr);
    void DelayStartTune();
    void OnAudioChord();
    /// A chord heard right: 10 points, the score runs on and nothing waits any more.
    void OnPianoIsTuneSure1(int state);

    // ---- Template objects.
    Ref<Node> MnLayerMask, keyborad, keyboardMaskObj, backButton, pauseButton, againButton, leftHand, bothHands,
        rightHand, gameOverPanel, countDownBg, maskPanel, staveLayer, staveBackGround, starposition, starEndPoint,
        VideoPanel, videoMask, display, title, yinfuMask, staveleft, starPanel, mnLayerParent;
    Ref<KeyboardManager> keyboardManager;
    Ref<Text> scoreText;
    Ref<Image> countNum, maskPanelBg, maskPanelBg1, gameBg, pianoBg, slider, sliderBg, pauseBg, resetBg, scoreBg;
    std::vector<std::shared_ptr<Sprite>> countSpriteArr, pauseSprite, spaceMode, maskbgSprite;
    std::shared_ptr<Sprite> starSprite, selectPianoSprite, notSelectPianoSprite, selectKeyboardSprite,
        notSelectKeyboardSprite;
    /// The five pictures of the four themes, theme by theme; `ChangeThemeModeList` is made from them.
    std::vector<std::shared_ptr<Sprite>> sliderBgSprites, sliderSprites, themePauseSprites, lineSprites, scoreSprites;
    std::vector<ChangeThemeMode> ChangeThemeModeList;
    std::vector<Ref<Node>> imageNode1Arr, imageNode2Arr;

    // ---- State the end panel and the scene read or set.
    int curMode = -1;
    int nextIndex = 0, videoNextIndex = 0;
    int startIndex = 0;
    PlayMode playMode = PlayMode::none;
    bool isMaxStave = true, gameMode = false;
    bool isSelectPiano = true, isVirtualPiano = false;
    int pianoOrKey = -1;
    float Playspeed = 0, qvtSpeed = 0, speedValue = 1;
    int scoreNum = 0;
    bool isGamePlay = false, isPause = false, isCountDown = false, isInitMnlayer = false;
    int trackIndex = 0, trackNum = 0;
    int maxKey = 29, minKey = 16;
    float lineSpaceHeight = 52, cursorOffset = 220, beatNoteWidth = 100, trackSpace = 150;
    float offsetY = -30;
    float starSpeeed = 4.5f;
    float waitTime = 0;
    /// How long the waiting note has gone unplayed, and until when the game is calling (it does not listen then).
    float waitedFor = 0;
    double deafUntil = 0;
    /// The keys lit for the notes the score waits at: they stay lit until the notes are played.
    std::vector<int> waitLitPitches;
    std::string themeMode;
    std::string gameBgPath, xiangKuangPath, bgMusicPath, startMusic;
    bool isHaveRecord = false;
    bool isSceneGameOver = false, isAllGameOver = false;
    bool isRePlay = false;
    bool audioRecorad = false;
    bool inGuideAudio = false;
    // An interlude whose end starts the next part is awaited, and its play.
    bool awaitingInterlude = false;
    AudioManager::PlayId interlude = 0;
    bool emptyIsDog = false;
    int curGameMode = 0;
    float totalScore = 0;
    int rhythmStar = 0, pitchStar = 0, completionStar = 0, totalStar = 0;
    int totalBeat = 0, rigthBeat = 0;
    /// The notes right and judged in the play that ended, and the points its counter showed: its end card.
    int runRight = 0, runJudged = 0, runPoints = 0;
    /// The ended play is won with half its notes right or more.
    bool runWon() const { return runJudged > 0 && runRight * 2 >= runJudged; }
    /// The ended play's verdict (`runWon`); `score` the number the card shows.
    GameVerdict playVerdict(std::optional<int> score) const;
    std::vector<PitchInfo> pitchList;
    /// A wrong note held while the score waits: the waiting notes are tried wrong and, found after it, earn nothing.
    PlayAlongRules::HeldTone wrongTone{kWrongToneSeconds};
    bool waitingTriedWrong = false;
    /// On the screen keys in time: a key came with no note due, and the next note a key catches is forfeited: no
    /// key catches it after that.
    bool strayKeyOwed = false;
    void wrongKeyWhileWaiting(const std::vector<PitchInfo>& waiting);
    void strayKey(int pitch);
    /// Whether the note a key catches now was forfeited by a stray key (the owed one is taken by this note).
    bool forfeits(int track, int beatIndex);
    std::vector<GameAudioTrack> gameAudioTrackList;
    std::map<int, int> Dic_beatResult;
    std::map<int, Ref<Node>> beatObjDic;
    /// Single staff: the beat of track 0 last at the judge line.
    BeatRender curBeatRender;
    std::vector<int> curPitchArr;
    bool hasCurPitchArr = false;
    int curPitch = 0;
    bool isModePause = false, isRight = false, isStartTune = false;
    int curKeyDownPitch = 0;
    bool isOnKeyDown = false;
    std::string localStartMp3, localBgMusicpath, slowBgMusic, videoPath, audioPath;
    std::string centerKeyName;
    std::string score_id_, lessonId_;

    /// The results are shown: beat nodes drawn now take their result colours. One flag for both generations.
    static inline bool isGameOver = false;
    static inline Ref<MusicalNotationGamePractice> mnPractice;
    static inline std::string localqvtPath;

    MusicalNotationGamePractice* practice() const { return practice_.get(); }
    MusicalNotationGameLayer* layer() const;
    PlayAlongRecording* recording() const { return recording_.get(); }
    /// The points the host sees for this game: the game's own, or the scene's when it runs in the scene.
    bool inScene() const;
    bool inStage() const { return IsEnterStageShow(); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend class PlayAlongRecording;
    // Set-up and parts.
    void prepare();
    void layOutStaveArea();
    void readPart(const JsonNode& part);
    void startVideoPart(bool withScore);
    void startScorePart(bool waitForNotes);
    void startInterlude();
    void SetQvtSpeed();
    void addBackingTrack(const std::string& path, float lengthShare);
    void onVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void videoEnded();
    void openPartVideo(bool autoPlay);
    void stopVideo();
    void applyHandChoice(Node* ring, int track, int handMode);
    void showPlayingPauseSprite();
    void showLessonControlBar(bool show);
    void setThemebyId(int index);
    void setNativeSized(Node* n);
    void SetNode();
    void HideNode();
    void moveRing(Node* to);
    // Judging.
    void WaitTimeModeNote();
    void DelWaitTime();
    void SetGameStatus();
    /// The waiting notes' time ran out: they are missed, earn nothing, and the score plays on.
    void noteWaitedOut();
    /// While a note waits unplayed, shows it and calls the child to it now and then.
    void callToWaitingNote();
    void lightWaitingKeys(bool waiting);
    /// Keeps a beat's first verdict, and records it as the child's answer.
    void judgeBeat(int beatIndex, int status);
    void OnPianoIsTuneSure(int state);
    void ShowEffect(int beatIndex);
    void StaveOnClickClockObj(int pitch);
    void OnClickClockObj(int pitch);
    void DelError_Beat();
    void startErrorBeat(int track, int beatIndex);
    void colour(int status, int beatIndex, int track);
    void addPoints();
    void creditRight(int track, int beatIndex);
    void ChangeBeatColor();
    void GameOverChangeColor();
    void CreateBeatNodeOver(const TrackRender& tr, int index, Node* go, const BeatRender& br);
    void RestGame();
    void GetStar();
    void moveStar();
    void removeStar();
    void hookPractice();
    void setResultButtons();
    void resultButton(int index);
    void playRecording();
    void reportMode(int mode, int showIntegral, int integralValue);
    /// Holds the accompaniment and the score where they are; the pause button and the lesson's bar show it.
    void holdPlay();
    BeatRender beatOf(int track, int beatIndex) const;
    float beatUnitsPerSecond(int track, int beatIndex) const;
    /// A press of `pitch` held against a beat: how far the beat stands from the judge line, and whether it sounds
    /// that pitch.
    PlayAlongRules::PressCandidate pressCandidate(int track, int beatIndex, int pitch);

    const PlayAlongLook& look_;
    JsonNode jsonNode;
    RuleControl ruleControl;
    Ref<MusicalNotationGamePractice> practice_;
    Ref<MediaPlayer> mediaPlayAudio;
    Ref<CountDownPanel> countDownPanel;
    Ref<PianoGameEndPanel> pianoGameEnd;
    Ref<Node> yellowCircle, resultParentObj, musicScoreParentObj, recordObj, bgBtnObj, switchBgObj, videoResultObj;
    Ref<Image> pianoImg, keyboardImg;
    Ref<Node> starObj;
    Ref<Node> measureContentNode, measureContentNode2;
    bool staffHeadsTaken = false;
    float starClock = 0;
    std::unique_ptr<PlayAlongRecording> recording_;
    std::set<std::pair<int, int>> creditedBeats, forfeitedBeats;
    bool prepared = false;
    bool recordSetUpDone = false;
    std::string curMaterialText;
};

/// Type 88 "钢琴大谱表": the older play-along game with its own end panel.
class PianoGameMusicPlay final : public PianoPlayAlongGame {
public:
    static void describe(Type<PianoGameMusicPlay>& type);
    static constexpr int kGameType = 88;
    PianoGameMusicPlay() : PianoPlayAlongGame(kOlderPlayAlong) {}
};

/// Type 109 "素养五线谱": the newer play-along game, with the screen keys, the single staff and recording.
class NewPianoGameMusicPlay final : public PianoPlayAlongGame {
public:
    static void describe(Type<NewPianoGameMusicPlay>& type);
    static constexpr int kGameType = 109;
    NewPianoGameMusicPlay() : PianoPlayAlongGame(kNewerPlayAlong) {}
    /// The live game.
    static inline Ref<NewPianoGameMusicPlay> newPianoGameMusicPlay;
};

} // namespace pellomar
