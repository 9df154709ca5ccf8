// The moving-picture game: every beat of a score's first track is a picture on a strip that runs from right to left
// under a fixed cursor, saying what to play (a black-key group as faces or note values, a white key as its degree
// and note value, for the left or the right hand). The child plays each note as its picture reaches the cursor, on
// a real piano heard through the microphone or on the screen keys; a right beat laughs and earns 10 points.
//
// The strip is played in one of seven modes: a demonstration of a part or of the whole piece, follow (the strip
// stops at each note until it is heard), slow (over a slow backing track, recorded), the whole piece, one segment,
// or hidden behind a video. Only the beats in view are drawn: the strip is the content of a scroll view, and its
// change event moves the window of drawn beats and the pointer of the beat at the cursor.
//
// The layer is not a game by itself: the practice (`MovePicturePlayGamePractice`) feeds it, picks the mode of each
// part and hears its ends; the stand-alone scene drives it through the practice too.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "engines/score/render_tree.h"
#include "game_kit/pictures/key_groups.h"
#include "game_kit/recording/audio_take_recorder.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/pictures/move_picture_rules.h"
#include "games/pictures/single_picture_node.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>
#include <set>

#include "platform/base/color.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class CountDownPanel;
class JsonNode;
class Image;
class KeyboardManager;
class Sprite;
class Text;
class Timer;
template <class T>
class Type;
struct GameScore;

namespace pictures {

class MovePictureResultPanel;

/// The picture of one beat on the strip: a pooled "ccNode-<index>" with its picture "imageNode" and small digits
/// on it for the keys of a group. One drawer serves every beat.
class MovePictureNode {
public:
    PictureBeatData beat;
    KeyData keyData;
    int index = 0;
    float x = 0, height = 60;
    int pictureType = 0;
    int curHandFlag = 1;
    std::shared_ptr<Sprite> pictureSprite, changeSprite;
    /// Beat index → status, for the review after the game.
    const std::map<int, int>* resultDic = nullptr;

    /// Takes the node from the pool, places it at `x` and draws the picture; null for a rest.
    Node* draw(Node& parent);
};

/// One lyric syllable under the strip: a pooled "ccNode-<index>" with its text "lyricsNode", which after the game
/// takes the colour of its beat's verdict. One drawer serves every syllable.
class MovePictureLyricsNode {
public:
    static constexpr float kFontSize = 30;

    LyricsRender lyricsRender;
    int lyricsIndex = 0;
    float cursorOffsetWidth = 0;
    /// The screen's height, for the lift of the syllables.
    float screenHeight = 750;
    /// Beat index → status; none while the game runs.
    const std::map<int, int>* beatResultDict = nullptr;
    Color rightColor = palette::grass;
    float radius = 0;

    /// Takes the root from the pool and places it under `parent` at the syllable's start.
    Node* initLyricsNode(Node& parent);
    /// Hangs the text under `root`: with `clearMode` coloured by its beat's verdict (none transparent, 1 right,
    /// 0 red), with `verticalMode` centred on the root.
    void drawLyricsNode(Node& root, bool clearMode, bool verticalMode);
};

class MovePicturePlayGameLayer final : public Behaviour, public RectListener {
public:
    static void describe(Type<MovePicturePlayGameLayer>& type);

    static constexpr int kRightPoints = 10;
    static constexpr float kDefaultWait = 10;
    static constexpr float kFollowHintSeconds = 2;
    static constexpr float kHintSeconds = 0.1f;
    static constexpr float spaceHeight = 16;
    /// The keyboard shows 15 keys from this white index.
    static constexpr int kKeyboardStart = 16, kKeyboardKeys = 15;

    /// The one live layer, for the audio callbacks.
    static inline Ref<MovePicturePlayGameLayer> picturePlayGameInstance;

    // ---- The template's parts.
    Ref<Node> keyboardObj, maskObj, resultPanelObj, playBackHearPanelObj, pianoSelectButton, selectbgRect;
    Ref<Image> keyboardImg, pianoImg;
    std::shared_ptr<Sprite> notSelectKeyboardSprite, selectKeyboardSprite, notSelectPianoSprite, selectPianoSprite;
    /// Behind the strip: the band under a demonstration's video, and the whole screen in every other mode.
    std::shared_ptr<Sprite> videoBgSprite, fullScreenSprite;
    /// The picture files, in the order of `pictureNames()`; loaded when a beat first shows one.
    std::vector<std::string> picturePaths;
    static const std::vector<std::string>& pictureNames();
    // Set by the host.
    Ref<Node> bitPauseBtnObj, bitBackBtnObj;

    // ---- Beat pointers and play state.
    int curBeatIndex = 0, nextBeatIndex = 0, preBeatIndex = 0, endBeatIndex = 0;
    int isRun = 0;
    bool isPlay = false, isPause = false, isCollision = false, isGameEnd = false, isPlayDemo = false;
    int isPlayAudio = 0;
    PlayMode playMode = PlayMode::none;
    bool isSegment = false;
    int curSegmentIndex = 0;
    int isShowResult = 1;
    bool isMusic = false, isInBranchTimeLine = false;
    float curPlayTime = 0, speedValue = 1, waitTime = kDefaultWait;
    bool toggleIsOn = false, isHavePiano = true, isDoTunering = true, isCorrectKeyDown = false;
    std::string musicUrl;
    bool hasBackAudioFile = false, enableBackAudioPlay = true, needSkipBgAudio = false;
    bool enableAudioRecord = false;
    int pictureType = 2;
    bool isStave = false;
    std::string bgImgUrl, cursorUrl, curJsonStr;

    // ---- Results.
    int score = 0, correctBeatNum = 0, allScore = 0, correctScore = 0, starNum = 1, totalScore = 0;
    /// Right beats that had no wrong key or note before them: the ones that earn points, and what the end card's
    /// verdict and stars go by, so that pressing keys at random until one is right does not pass.
    int firstTryBeatNum = 0;
    /// Wrong keys, notes and beats let go by in the run: a run with more of them than beats was found by trying.
    int wrongTries = 0;
    std::map<int, int> resultIndexDic;

    // ---- Segments.
    int isNeedNoteSection = -1;
    std::vector<int> eachSegmentNumsArr{17, 11};
    int startBeatIndex = 6;
    std::vector<float> eachSegmentWidthArr, eachSegmentContentPosXArr;

    // ---- Callbacks set by the host.
    Callback<void(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                  std::string liveResultData, int showIntegralTime, int integral)>
        gameResultCallback;
    Callback<void()> gameOverAction, onResetVideoCallback, onPauseVideoCallback, onPlayVideoCallback;
    /// Told true when the result panel opens over a finished run, and false when a run is set up again: the
    /// host hides its own controls of the run (the camera) while the result shows.
    Callback<void(bool shown)> onResultShown;
    /// A video lies behind the whole-screen layer (watch and follow): the backdrop lets it through, and it plays
    /// while the strip moves and holds while the strip waits at a note, so that it keeps step with the pictures.
    bool videoBehind = false;
    /// Told the points of a run or a segment at its end.
    using gameOverDele = Callback<void(float score)>;
    gameOverDele onGameOverCallback;
    Callback<void()> rePlayCallBack, nextCallBack;
    Event<const GameScore&> onGameScoreChanged, onStaveGameOverEvent;

    // ---- Set-up.
    /// The stand-alone scene: a score and its music from files, played whole and slowly, recorded.
    void setData(const std::string& qvtPath, const std::string& musicPath, const std::string& bgPath,
                 const std::string& coursePath, const std::string& material_type);
    void setData(const JsonNode& data, int part_type, std::vector<int> partArr);
    void InitData(const JsonNode& data);

    // ---- A part.
    void FingGameMode(int mode, int part_index, const std::string& bgMusic, int showResult, float speed,
                      const std::string& video_path);
    void SetGame(PlayMode mode, int part_index, const std::string& bgMusic, float speed);
    /// The same, then the strip put at the start of segment `segmenIndex` (-1: the whole piece).
    void SetGame(PlayMode mode, int segmenIndex, float speed, const std::string& bgMusic);
    void SetGamePlaySegment(int segmentIndex);

    // ---- Play.
    void BranchPlay();
    void Play();
    void Pause();
    void BranchPause() { Pause(); }
    void BranchBack() {}
    bool GetRunStatus() const { return isRun == 1; }
    void ResetData();
    void onGameOver();
    void addAudioTrackName(const std::string& path);
    bool BgMusicOn() const { return enableBackAudioPlay && hasBackAudioFile; }
    void setBackAudioEnable(bool enable);
    void SelectPianoCallBack(bool fromCode);
    void UpdateSelectPianoButton();
    void SetBeatContent(Node* parent, bool isSlider);

    // ---- The strip.
    void InitPanel();
    void initData(const std::string& qvtPath, const std::string& backAudioPath);
    void spreadMusicScore(int trackIndex);
    void reload(glm::vec2 point);
    void onScrollviewChanged(glm::vec2 value);

    // ---- Judging.
    void initAudioWarp();
    void startAudioProcess();
    void startTune();
    void stopTune();
    void testChange(float fre);
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void changeBeatNode(int status, int index);
    void tuneCallBack(float fre, float amp);
    void JudgeCurFre(float fre);
    void OnKeyDownCallBack(std::vector<int> pitchArr);
    /// Draws the pictures the score's beats will show, side by side, before the first of them is made.
    void drawPicturesAhead();
    void JudgePictureType(int index);

    // ---- Read by the practice and the tests.
    int beatCount() const { return curTrackRender.beatRenderArr.count(); }
    int allBeatNum = 0;
    float totalWidth = 0;
    float contentX() const;
    /// The drawn beat nodes now.
    std::size_t drawnBeats() const { return beatWindow.visibleCount(); }
    const std::string& recordingPath() const { return mp3FilePath; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    /// The screen turns after a screen drawn for landscape opens upright: the strip and the cursor follow it.
    void onRectChanged() override;

private:
    void moveContent();
    void Collision();
    void collisionKeys();
    void dispatchBeat(const BeatRender& beat);
    void DealWholeResult();
    void DealSegmentResult();
    void ShowResult();
    void onResultButton(int button, int score);
    void CutPlayMode();
    void setContentX(float x);
    void layoutWindow();
    /// The beats' and syllables' places on the strip, behind the cursor.
    void placeWindowItems();
    /// A new width of the layer: the cursor and the beats behind it move to their places in it.
    void followWidth();
    void takePointers(float x);
    Node* createBeatNode(int index);
    Node* createLyricsNode(int index);
    Node* beatNode(int index) const;
    Image* beatImage(int index) const;
    void award(int index, float pulse);
    /// The laughing picture of a right beat, pulsed, with no points.
    void showRight(int index, float pulse);
    void markWrong(int index);
    /// Records a wrong try, as the trace and the run's count of wrong tries see it.
    void judgedWrong(const std::string& what);
    void SetResultIndex(int index, int status);
    void lightKeys(float after);
    void clearLights(const std::vector<int>& keys);
    void startWait();
    void DelWaitTime();
    void WaitTimeModeNote();
    void resumeFollow();
    void playBackground();
    void stopBackground();
    void floatScore();
    void showScore();
    /// The score badge and its rising points belong to the play: a result card shows only its own numbers.
    void showScoreBadge(bool shown);
    void resetScores();
    void computeSegments();
    void startRecording();
    void pauseRecording();
    void stopRecording(bool keep);
    void playSad();
    void layOut(bool videoLayout);
    void applyLayout();
    void showBackground(const std::shared_ptr<Sprite>& sprite);
    float screenHeightNow() const;
    std::shared_ptr<Sprite> spriteNamed(const std::string& name) const;

    MusicScoreRender musicScoreRender;
    TrackRender curTrackRender;
    int firstTempo = 60;
    std::vector<float> beatSpeedArr;
    std::vector<PictureBeatData> beats;
    std::vector<KeyData> keyDatasArr;
    std::vector<int> curPitchArr;
    std::vector<int> heldKeys;
    /// Beats of this run that had a wrong try.
    std::set<int> wrongTried;
    /// The beats of this run handed to the listening engine: a verdict it sends for another (one asked before the
    /// strip started again) is dropped.
    std::set<int> heardBeats;
    // The beat last asked of the listener in this run: the last beat is met again after it is passed.
    int lastAskedBeat = -1;
    /// A note is sung once held, however many readings of it the listener reports: a wrong one is one wrong try, and
    /// the one asked for plays the note. The readings are already steady (three of four within a hertz), so 0.15 s of
    /// them is a note sung, not the scoop into one: a scale sung at a note every 0.4 s tries each of its wrong notes,
    /// and a voice babbling through the notes holds none of them.
    static constexpr float kHeldToneSeconds = 0.15f;
    HeldTone wrongTone{kHeldToneSeconds};
    HeldTone rightTone{kHeldToneSeconds};
    float cursorOffsetWidth = 0, viewWidth = 1334;
    NodeWindow beatWindow, lyricsWindow;
    std::vector<std::size_t> entering, leaving;
    MovePictureNode _ddMovePictureNode;
    MovePictureLyricsNode _mnLyricsNode;
    Array<LyricsRender> lyricsRenderArr;
    int hasLyrics = 0;
    std::shared_ptr<Sprite> laughSprite, errorSprte, crySprite, defaultSprte;
    int curHandFlag = 1;
    float needFre = 0;
    std::map<std::string, std::string> pathsByName;
    mutable std::map<std::string, std::shared_ptr<Sprite>> spritesByName;
    std::shared_ptr<Timer> waitTimer_, lightTimer_;
    ToneDataFilter toneDataQueue{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    PitchSubscription listening;
    AudioTakeRecorder recorder;
    std::string mp3FilePath;
    bool panelReady_ = false;
    bool gameOverDone_ = false;

    Ref<CountDownPanel> _countDownPanel;
    Ref<MovePictureResultPanel> movePictureResultPanel;
    Ref<KeyboardManager> keyboardManager;
    Ref<Node> contentNodePanel, contentNode, beatContentNode, lyricsContentNode, cursorObj;
    Ref<Text> scoreText, toggleText;
    bool badgeHidden = false, badgeWasShown = true, badgeInBand = false;
    /// The layout last asked for (the band under a video, or the whole screen), and the screen's height it used.
    bool bandLayout_ = false, laidOut_ = false, layingOut_ = false;
    float laidOutScreen_ = 0;
    Ref<Image> bgImg, cursorImg;
};

} // namespace pictures
} // namespace pellomar
