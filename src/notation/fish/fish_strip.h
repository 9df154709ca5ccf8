// The cursor fish's tablature strip: one long strip of string lines, beats with their frets, chord diagrams, bar lines
// and lyrics that moves to the left under a fixed cursor where a big fish waits. Each beat that reaches the fish is
// judged: the listening strip sends it to the audio engine and colours it by the verdict, the demo strip takes every
// beat as played with its fixed status `rat`. A right beat swims away with stars; a wrong one stays in the error
// colours. Only the beats, bars, chords and lyrics in view exist, drawn from the strip's pools.
//
// The two strips are one class and a table of their differences (`FishStripLook`); `CourseFishGameLayer` and
// `CourseFishDemoGameLayer` keep their given names as thin subclasses.
//
// Verdicts reach the strip through the main-thread queue only, and only the strip that last came on screen hears
// them; a verdict for a beat the strip did not send, or one that arrives after a restart, is dropped.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "notation/chords/chord_node.h"
#include "notation/judge/status_scorer.h"
#include "notation/rules/fret_lights.h"
#include "notation/strip/kind_pools.h"
#include "notation/strip/lead_in_accompaniment.h"
#include "notation/strip/strip_clock.h"
#include "notation/strip/strip_pools.h"
#include "notation/window/node_window.h"
#include "platform/anim/tween.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace pellomar {

namespace ZIR {
struct PracticeStaveData;
}
template <class T>
class Type;
class Slider;
class Text;
class RawImage;
class Template;

using OnStaveGameScoreChangedEvent = Event<const GameScore&>;
using OnStaveGameOverEvent = Event<const GameScore&>;
/// The ten numbers of a mini-game result: status, score, level, passCut, allCut, mode, jsonData, liveResultData,
/// showIntegralTime, integral.
using FishResultCallback = std::function<void(int, int, int, int, int, int, const std::string&, const std::string&,
                                              int, int)>;

/// How the listening strip and the demo strip differ.
struct FishStripLook {
    const char* templatePath;
    /// Sends reached beats to the engine and scores the verdicts; else judges each at once with `rat`.
    bool listens;
    /// The run ends when the strip reaches its end (demo) rather than once it is past it.
    bool endsAtExactEnd;
    /// The result the run reports: the score's pass and its run counter, or the demo's fixed report.
    bool demoReport;
};

class FishStrip : public Behaviour {
public:
    static void describe(Type<FishStrip>& type);
    /// The pool kinds and their templates.
    static const std::array<KindTemplate, 4>& FishGamePrefabsObjManager();

    /// The strip that came on screen last; verdicts go to it.
    static inline Ref<FishStrip> _panelLayer;

    // ---- Data hand-over.
    /// A score and its accompaniment, outside a lesson.
    void SetData(const std::string& _qvtPath, const std::string& _musicPath);
    /// A lesson's game data: the score "qvt", the accompaniment "bgMusic", the guide "video" and the pass rate.
    void setData(const std::string& jsonData);
    /// Parses, lays out and restarts the strip on a score; a missing score leaves an empty strip.
    void AccessController(const std::string& qvtPath, const std::string& bgMusicPth);
    bool loaded() const { return clock.size() > 0; }

    // ---- Playing.
    void Play();
    void BranchPlay() { Play(); }
    void Pause();
    void BranchPause() { Pause(); }
    void PauseOrStart();
    void Restart();
    bool GetRunStatus() const { return isRun; }
    /// Whether the count-in before a run is on.
    bool countingIn() const { return isTimer != 0; }
    void ResetIndex() { collisionIndex = 0; }
    void SliderController(float value);
    /// A press on the slider while the strip stands: the cursor's beat follows the strip again.
    void SliderOnclick();
    /// Follows a scroll view's position (x 0..1) while the strip stands, and lays the view out in every case.
    void ScrollViewController(glm::vec2 position);
    void setContentHeight(float) {}
    void setRecognizeEnable(bool) {}
    void SetScrollEnable(bool) {}
    void SetProgress(float) {}
    void initAudioProcess() {}
    void setSelectedBeatIndex(int) {}

    // ---- Sound and lights.
    void startAudioProcess();
    void addAudioTrackName(const std::string& path);
    bool BgMusicOn() const { return accompaniment.BgMusicOn(); }
    void setBackAudioEnable(bool enable);
    void turnOnMetronome();
    void turnOffMetronome();
    static void recordVolumeCallback(float volume);

    // ---- Judging.
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    /// `heard`: a sound began in the beat's window (a wrong chord, not silence, where the status is 0).
    void dealAudioCallBack(int status, int reserve, bool heard);
    void changeBeatNode(int status, int beatIndex);
    /// Colours a judged beat: a right one shows the stars and swims away, a wrong one turns to the error pictures.
    void ChangeNoteColor(int status, int beatIndex);

    // ---- Hooks of the hosts.
    Callback<void()> playAfterCountdownCallback, onPlayVideoCallback, onPauseVideoCallback, onResetVideoCallback,
        gameOverAction;
    FishResultCallback gameResultCallback;
    OnStaveGameScoreChangedEvent onGameScoreChanged;
    OnStaveGameOverEvent onStaveGameOverEvent;

    // ---- State the hosts read or set.
    bool isRun = false;
    bool isBranchTimeLine = false, isRecording = false, isHomeWork = false;
    bool isInBranchTimeLine = false;
    bool enableAudioProcess = true, enableBackAudioPlay = true;
    int inRun = 0;
    int rat = 2;
    float speedValue = 1;
    float passPercentage = 0;
    std::string videoUrl, musicUrl;
    int rightBeatNum = 0, playTimes = 0, totalScore = 0, collisionIndex = 0;
    float displacement = 0, curPlayTime = 0, qvtHeadTime = 0;
    const GameScore& gameScore() const { return _curGameScore; }
    /// A run's score record graded by the strip's own level rows; nothing judged grades as such.
    GradedTake grade(const GameScore& score) const { return scorer.grade(score); }
    const MusicScoreRender& score() const { return musicScoreRender; }
    const TrackRender* track() const;
    float totalWidth() const { return clock.totalWidth(); }
    /// Where the strip stands, 0 at its start and 1 at its end (the progress slider's value).
    float progress() const;
    /// The beats judged right, by index.
    const std::set<int>& rightBeats() const { return right_; }
    const std::set<int>& wrongBeats() const { return wrong_; }
    /// The beats in whose window a sound began, right or wrong.
    const std::set<int>& heardBeats() const { return heard_; }
    /// Nodes of each kind in view now (beats, bars, chords, lyrics).
    std::size_t nodesInView() const;
    /// Strip units a second of each beat.
    const std::vector<float>& BeatSpeedArr() const { return clock.beatSpeeds(); }
    /// Where each small fish started, before it was moved to its waiting place at the strip's left.
    const std::vector<glm::vec2>& fishPositionList() const { return fishPositions_; }

protected:
    explicit FishStrip(const FishStripLook& look);
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    const FishStripLook& look_;
    LeadInAccompaniment accompaniment;
    Slider* progressSlider() const { return slider.get(); }

private:
    enum Row { RowMeasure = 0, RowBeat = 1, RowChord = 2, RowLyrics = 3, RowCount = 4 };

    void AccessGameObject();
    void AnalysisData(const std::string& path);
    void CreateLiner();
    /// The lyrics' middle: under the bottom string, however many strings the track has.
    float lyricsY() const;
    void prepareSmallFish();
    void buildWindows();
    void reload();
    void layoutAll();
    /// Re-lays one row's nodes out for its parent's local position `point` (the strip's left edge is at -x).
    void layoutRow(Row row, glm::vec2 point);
    void layoutMeasureWithPoint(glm::vec2 point) { layoutRow(RowMeasure, point); }
    void layoutBeatWithPoint(glm::vec2 point) { layoutRow(RowBeat, point); }
    void layoutChoreWithPoint(glm::vec2 point) { layoutRow(RowChord, point); }
    void layoutLyricsWithPoint(glm::vec2 point) { layoutRow(RowLyrics, point); }
    glm::vec2 rowPoint() const;
    Node* createNode(Row row, int index);
    Node* CreateBeat(int index);
    void CreateNote(Node& beatNode, int index);
    /// The fret a note item shows: its digits, the chord-tone mark, or nothing; none on a strum or arpeggio.
    void ShowFret(Node& item, int beatIndex, int fret, bool stroke);
    /// The arrow of a strum or arpeggio item `height` tall.
    void StrokeOrArrpeggioArrow(Node& item, const BeatRender& beat, float height);
    /// The fret numbers beside a strum or arpeggio, for the notes off the beat's own chord; `middle` is the item's y.
    void ShowStrokeOrArrpeggioFret(Node& item, const BeatRender& beat, float middle);
    /// A chord's card above the strip: its name over the shared chord diagram of the track's four or six strings.
    Node* CreateChore(int index);
    /// The diagram drawer of a card, made on the card's first use; a pooled card keeps its drawer.
    ChordNode* chordNodeOf(Node& card);
    Node* CreateLyrics(int index);
    Node* CreateMeasure(int index);
    void removeNode(Row row, int index);
    void removeAllChildren();
    void placeParents();
    void moveStrip(float dt);
    void SetBubbleMove(float dt);
    /// The beat and lyrics templates, kept for the strip's life (the listening strip; the demo loads them as used).
    void LoadGameObject();
    const Template* beatTemplate();
    const Template* lyricsTemplate();
    void reachBeat();
    void _dispatchGameBeatRender(const BeatRender& beat);
    void endOfRun();
    void ShowResult();
    void ShowStar();
    void Timer(float dt);
    void startCountdown();
    void stopCountdown();
    void _updateCurBeatIndex();
    void initGameScore();
    void _resetGameScore();
    void OnGameScoreUpdate(const GameScore& score);
    void lights(int beatIndex);
    /// Looks ahead from beat `k` to the next sounding beat and lights it flashing.
    void _findAndTurnOnNextBeatToFlash(int k);
    /// Lights beat `i` against the chord the fretboard holds.
    void _turnOnBeatRenderLight(int i, bool flash);
    void applyLight(const LightCommand& command);
    const Template* prefab(const char* path);

    // The score.
    MusicScoreRender musicScoreRender;
    int trackIndex = 0, headNum = 1, curStringNum = 4, hasChord = 2, hasLyrics = 2;
    StripClock clock;
    SliderMapping slider_;
    std::string curJson;
    StatusScorer scorer{StatusScorer::fishLevels()};
    GameScore _curGameScore;
    FretLights fretLights;
    std::vector<LightBeat> lightBeats_;
    AudioEvent audioEvent;

    // Play state.
    int isTimer = 0, curTime = 3;
    float currentTime = 0;
    bool isSlider = true;
    bool ended_ = false;
    float bubbleY = 1;
    std::set<int> awaiting_, right_, wrong_, heard_;
    bool audioStarted_ = false;
    bool sliderSubscribed_ = false, buttonsBound_ = false;
    // The slider's own change while the strip plays, not the child's drag.
    bool movingSlider_ = false;

    // The view.
    NodeWindow windows[RowCount];
    std::map<int, Ref<Node>> live_[RowCount];
    std::vector<std::size_t> enter_, leave_;
    std::vector<glm::vec2> fishPositions_;
    std::vector<Sequence> fishSequenceArr;
    const Template* beatItemObj = nullptr;
    const Template* lyricsPrefabObj = nullptr;
    // The pools of the strip's own template (or made on it when the template has none).
    StripGameObjectPool& pools();
    StripObjectPool& beatPool();
    Ref<StripGameObjectPool> gamePool_;
    Ref<StripObjectPool> beatPool_;
    float gameScreenWidth = 1334, gameScreenHeight = 750;
    Ref<Node> beatParent, measureParent, choreParent, lyricsParent, LineParent, collisionPoint, cursorObj, bigFishObj,
        spotImage, fishParentTran, showTime, sliderObj, buttonParent, EffectBGObj, starParent;
    Ref<RawImage> bubbleRawImage;
    Ref<Node> bubbleNode;
    /// The diagram drawer of each chord card the pool has made, by the card's diagram.
    std::vector<std::pair<Ref<Node>, std::unique_ptr<ChordNode>>> chordNodes_;
    Ref<Slider> slider;
    Ref<Text> showTimeText;
};

/// The listening strip of the cursor-fish practice and scene.
class CourseFishGameLayer final : public FishStrip {
public:
    static inline const std::string kTemplate = "GRhythm_CursorFishGame/Prefabs/Prefabs/CourseFishGame";
    static void describe(Type<CourseFishGameLayer>& type);
    CourseFishGameLayer();
    /// A hidden strip from its template.
    static CourseFishGameLayer* Create();
};

/// The demo strip: the lesson resource of type 28 and the demo practice's view. It listens to nothing; every beat
/// is judged with `rat` as it reaches the fish.
class CourseFishDemoGameLayer final : public FishStrip, public ZIR::IBITResourceStaveObject {
public:
    static inline const std::string kTemplate = "GRhythm_CursorFishGame/Prefabs/Prefabs/CourseDemoFishGame";
    static void describe(Type<CourseFishDemoGameLayer>& type);
    CourseFishDemoGameLayer();
    static CourseFishDemoGameLayer* Create();

    void InitData(const std::string& json) { setData(json); }
    void setGameOver(bool b);
    void setPlayProgress(float progress);
    void setEnableScroll(bool enable);
    /// While the lesson leads, the child cannot move the score.
    void setInSyncFlag(bool inSync) { setEnableScroll(!inSync); }
    void setSpeed(float speed);
    /// The play picture of the lesson's button strip: 1 playing, 0 stopped.
    void setPlayStatus(int status);
    /// Records a judged beat of the lesson's playback (track 0 or 1) and colours it.
    void setStaveData(const ZIR::PracticeStaveData& data);
    void addStaveData(int beatIndex, int status, int trackIndex);
    void clearStaveData(bool isClearStave);
    bool isGameEnd = false;
    float totalTime = 0;
    bool enableScroll = false;
    bool showPlaybackData = false;
    int inLiveMode = 0;
    std::array<std::map<int, int>, 2> beatStatusResultDict;

    // The lesson resource.
    void registerStaveDataCallback(ZIR::onStaveDataCallBack c) override { staveDataCallback = std::move(c); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack c) override { setIndexCallback = std::move(c); }
    void setRecognizeEnable(bool) override {}
    void setRecognizeMode(int mode) override;
    void BITPlay(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) override;
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack c) override { removeCallback = std::move(c); }
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack removeCb,
                                 ZIR::onRecognizeClickCallback recognizeCb) override;
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override;

    // The lesson's button strip over the score.
    void onPlayClick();
    void onRecognizeClick();
    void onRemoveClick() { onClose(); }

protected:
    void onFrame() override;

private:
    void StartScrollDataMove(const std::vector<ZIR::BITEventData_Move>& moves, int eventTime, int curTime);
    void scrollToTime(const std::vector<ZIR::BITEventData_Move>& moves, int eventTime, int curTime);
    void _updateScrollMove();
    Routine applyMoves(std::vector<ZIR::BITEventData_Move> moves);

    ZIR::TimedMoves scrollMoves_;
    ZIR::BITResourcePtr _curBITResource;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    Ref<ItemOperate> curItemOperate;
};

} // namespace pellomar
