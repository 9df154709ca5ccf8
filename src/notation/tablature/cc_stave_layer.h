// The scrolling tablature band of the guitar and ukulele lessons: one line per string, the score's beats, bar lines,
// chord diagrams and lyrics on it, a fixed cursor and a ball that hops from note to note while the band scrolls
// under it. It loads a score (parsed here or taken from the lesson's cache of rendered slices), draws only the
// measures, beats, chords and lyrics in view, plays the score's MIDI and the lesson's accompaniment in step, sends
// every beat that reaches the cursor to the audio engine and colours it by the verdict, and serves the lesson player
// as its stave resource.
//
// Verdicts reach the layer through the main-thread queue only, and only the layer that last came on screen hears
// them; a verdict for a beat the layer did not send, or one that arrives after a reset, is dropped.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "lesson/model/live_class_records.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "notation/tablature/chord_node_infor.h"
#include "notation/rules/ball_arc.h"
#include "notation/rules/fret_lights.h"
#include "notation/tablature/cc_beat_node.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/cc_measure_node.h"
#include "notation/tablature/tab_accompaniment.h"
#include "notation/tablature/tab_drawers.h"
#include "notation/transport/score_transport.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class ScrollRect;
class Text;
class CCStaveSpriteSet;
class ItemOperate;

enum class StaveShowStyle { Unset = 0, FullScreen = 1, BottomHalfScreen = 2 };

enum GameMode {
    GameMode_Practice = 0,
    GameMode_Score = 1,
    GameMode_Listen = 2,
    GameMode_Challenge = 3,
    GameMode_ErrorWait1 = 4,
    GameMode_ErrorWait2 = 5,
    GameMode_TeacherPlay = 6,
};

struct BeatStatus {
    int index = 0;
    int status = 0;
};

using OnStaveGameScoreChangedEvent = Event<const GameScore&>;
using OnStaveGameOverEvent = Event<const GameScore&>;
using OnChordClickDelegate = Callback<void(const ChordNodeInfor&)>;

class CCStaveLayer final : public Behaviour, public ZIR::IBITResourceStaveObject {
public:
    static void describe(Type<CCStaveLayer>& type);

    static inline const std::string kTemplate = "prefabs/stave/stavelayer.lua";
    /// Seconds of the start count-down.
    static inline int COUNTDOWN_TIME = 4;
    /// The layer that came on screen last; verdicts go to it.
    static inline Ref<CCStaveLayer> staveLayer;

    /// A hidden band from the template, resources made.
    static CCStaveLayer* Create(Node* parent = nullptr);

    // ---- Switches.
    bool initFromStart = false;
    bool enableScroll = false, enableMIDIPlay = true, enableBackAudioPlay = true, enableAudioProcess = false;
    bool _enableSelectBeat = false;
    int EmptyMeasureNum = 1;
    int MeasureStartIndex = 0, MeasureEndIndex = 0;
    bool isMetronomeOn = false;

    // ---- Loading and layout.
    void initResource();
    /// Loads a score: `qvtName` names it (its last path segment keys the lesson's cache), `qvtPath` is the file.
    void initData(const std::string& qvtName, const std::string& qvtPath, const RenderInfor& renderInfor);
    /// A score from its text (tests and samples), laid out as a file would be.
    void initDataFromText(const std::string& scoreText, const RenderInfor& renderInfor);
    void setStaveShowStyle(StaveShowStyle style);
    void setStaveContentSize(glm::vec2 size);
    void changeScrollViewSize();
    void setBackgroundAlpha(float alpha);
    void ChangeTrack(int trackIndex);
    int getMeasureCount() const;
    int getInstrument() const;
    float getBeatIndexOffsetTime(int beatIndex) const;
    void Clear();
    bool loaded() const { return beatCount > 0; }
    /// The score's tracks as parsed (a slot per track), and the one shown.
    const Array<TrackRender>& tracks() const { return musicScoreRender.trackRenderArr; }
    int shownTrack() const { return curTrackIndex; }

    // ---- View.
    void reload(glm::vec2 point);
    float getPlayProgress() const;
    void setPlayProgress(float progress);
    void SetScrollEnable(bool enable);
    void OnScrollChange(glm::vec2 value);
    void OnSliderChange(float value);
    bool enableSelectBeat() const { return _enableSelectBeat; }
    void setEnableSelectBeat(bool enable);
    /// A tap on the band at a screen point.
    void onScrollClick(glm::vec2 screenPoint);
    void setSelectedBeatIndex(int beatIndex);
    void setSelectedBeatOffset(float x, int beatIndex);
    void OnChordClick(Node& node);
    OnChordClickDelegate onChordClickEvent;
    /// The ball's height over the band's bottom at the score point (tests and the frame).
    float ballHeightAt(float scorePoint) const;

    // ---- Playback.
    void Play(bool countdownFlag, float xPercent, float speed);
    void Pause();
    void Reset();
    void setSpeed(float speed);
    void setGameMode(GameMode mode);
    void setCycleSelectFromTo(int fromMeasure, int toMeasure);
    void clearCycleSelect();
    void clearAllTracks();
    void addAudioTrackName(const std::string& audioPath, TrackAudioType type);
    void setBackAudioEnable(bool enable);
    bool BgMusicOn() const { return accompaniment.BgMusicOn(); }
    void turnOnMetronome();
    void turnOffMetronome();
    void OnStartClick();
    void CountdonwStart(int seconds);
    void CountdontWithTime(float seconds);
    void CountdownStop();
    bool isPlaying() const { return isRun == 1; }
    bool countingDown() const { return isCountingDown; }

    // ---- Recognition and scoring.
    void initAudioWarp();
    void startAudioProcess();
    void stopAudioProcess();
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void dealAudioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime);
    void dispatchGameAudioEvent(const AudioEvent& event);
    static void changeBeatNode(CCStaveLayer& layer, int status, int beatIndex);
    void clearBeatNodeStatus();
    void initGameScore();
    void updateGameScore(int status);
    void OnGameScoreUpdate(const GameScore& score);
    OnStaveGameScoreChangedEvent onGameScoreChanged;
    OnStaveGameOverEvent onStaveGameOverEvent;
    int beatResult(int beatIndex) const;
    int getTotalScore() const { return totalScore; }

    // ---- The lesson resource.
    void registerStaveDataCallback(ZIR::onStaveDataCallBack callback) override { staveDataCallback = std::move(callback); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack callback) override { setIndexCallback = std::move(callback); }
    void setRecognizeEnable(bool enable) override;
    void setRecognizeMode(int mode) override;
    void BITPlay(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) override;
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node* closeButton, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* operateObject, ItemOperate* overlay, ZIR::onResRemoveCallBack removeCallback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    /// The overlay as a lone close button over the top-right corner, in place of an earlier "itemOprateObj"; its tap
    /// hides the layer without telling the lesson.
    void setOperater(ItemOperate* overlay);
    /// A close control of the caller's own at the top-right corner; its tap closes as the overlay's does.
    void setOperaterObj(Node* closeObject);
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override;
    void registerPlayCallback(ZIR::onPlayCallBack callback) { playCallback = std::move(callback); }
    void registerPauseCallback(ZIR::onPauseCallBack callback) { pauseCallback = std::move(callback); }
    void registerScrollCallback(ZIR::onScrollCallBack callback);
    void registerEndCallback(ZIR::onEndCallBack callback) { endCallback = std::move(callback); }
    void registerPlayAfterCountdownCallback(ZIR::onPlayCallBack callback) {
        playAfterCountdownCallback = std::move(callback);
    }
    void setOnPlayEventCallback(ZIR::OnPlayEventCallback c) { onPlayEventCallback = std::move(c); }
    void setOnPauseEventCallback(ZIR::OnPauseEventCallback c) { onPauseEventCallback = std::move(c); }
    void setOnGameOverEventCallback(ZIR::OnGameOverEventCallback c) { onGameOverEventCallback = std::move(c); }
    void setOnClearDataEventCallback(ZIR::OnClearDataEventCallback c) { onClearDataEventCallback = std::move(c); }
    void setInLiveFlag(bool flag);
    void setInRUREzurari(bool flag);
    void setInSyncFlag(bool flag);
    void setGameOver(bool flag) { isGameOver = flag; }
    void setPlayStatus(int status);
    void setStaveData(const ZIR::PracticeStaveData& data);
    void clearStaveData(bool clearColors);
    void onPlayClick();
    void onRecognizeClick();

    // ---- State other screens read.
    int curBeatIndex = 0, nextBeatIndex = 1, selectedBeatIndex = -1;
    float curPlayTime = 0;
    float speedValue = 1;
    float totalWidth = 0, totalTime = 0;
    float cursorOffsetWidth = 0;
    int beatCount = 0, measureCount = 0;
    GameMode curGameMode = GameMode_Practice;
    bool isGameOver = false;
    int recongnizeMode = 2;
    StaveShowStyle _staveShowStyle = StaveShowStyle::Unset;
    const MusicScoreRender& score() const { return musicScoreRender; }
    Node* beatRow() const { return beatContentNode.get(); }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onEnabled() override;
    void onDestroyed() override;

private:
    friend struct CCStaveLayerProbe;
    enum Row { RowMeasure = 0, RowBeat = 1, RowLyrics = 2, RowChord = 3, RowCount = 4 };

    // Loading.
    void buildTree();
    void dealObjectPool();
    void loadRender(MusicScoreRender render, void* renderPtr, bool owned, float slicedHead, float slicedOffset);
    void spreadMusicScore(int trackIndex);
    void dealStaveLayerNode(int strNum, float spaceHeight);
    void dealStringContentNode(int strNum, float spaceHeight);
    void _changeTrack(int trackIndex);
    void buildWindows();
    void buildBallTables();
    void initMidi();

    // View.
    void _update();
    void layoutRow(Row row);
    Node* createReuseNode(Row row, int index);
    Node* createBeatNode(int index);
    Node* createMeasureNode(int index);
    Node* createLyricsNode(int index);
    Node* createChordNode(int index);
    TabDrawContext drawContext() const;
    void removeRowNode(Row row, int index);
    void clearRow(Row row);
    void _updateCurBeatIndex(float scrolled);
    void _updateBallPosition();
    float _findNearestBeatOffsetWidth(float x);
    void _setScrollEnable(bool enable);
    float contentX() const;
    void setContentX(float x);
    float scrollSpan() const;
    /// The beats as the fret lights read them, made once for each track shown.
    const std::vector<LightBeat>& lightBeats() const { return lightBeats_; }
    void applyLight(const LightCommand& command);
    void lightSelected(int beatIndex);

    // Playback.
    void _moveContent(float dt);
    void _play();
    void _pause();
    void _playMIDI();
    void _skipMIDITime();
    void _playBG();
    void _skipBgAudioTime();
    void _stopBG();
    void reseuAudioTrackSlient();
    void _turnOffAllTrack();
    void _turnOnAllTrack();
    void _turnMetronomeOn(bool on);
    void goToCycleStart();
    void endOfScore();
    Routine DisplayGameStartCountDown(int seconds);
    Routine DelayCountdown(float seconds);

    // Recognition.
    void _collision();
    AudioEvent eventFor(const BeatRender& beat);
    void _dispatchEvent();
    bool tiedToPrevious(int beatIndex) const;
    const BeatRender* beat(int index) const;

    // Lesson.
    void resetShowMode(ZIR::BITShowMode mode, ZIR::ResourceType type);
    void runScrollScript(float dt);
    void showPlaybackMarks();

    // Score.
    MusicScoreRender musicScoreRender;
    void* musicScoreRenderPtr = nullptr;
    bool needFreeQvt = false;
    std::string qvtPath;
    RenderInfor renderInfor;
    int hasChord = 0, hasLyrics = 0, lyricsTrackIndex = -1, curTrackIndex = 0, curInstrument = 0, curStringNum = 6;
    float realTotalTime = 0;
    const TrackRender* track() const;
    Array<MeasureRender> measureRenderArr;
    Array<BeatRender> beatRenderArr;
    Array<ChordRender> chordRenderArr;
    Array<LyricsRender> lyricsRenderArr;
    std::vector<float> beatSpeedArr;
    std::vector<LightBeat> lightBeats_;
    std::vector<float> stringYArr;
    std::string allTextStr = "GameScore0123456789";
    float radius = 20;
    float qvtHeadTime = 0, qvtSlicedHeadTime = 0, qvtSlicedOffsetTime = 0;
    RecordingClock recordingClock() const { return {qvtHeadTime, qvtSlicedHeadTime, qvtSlicedOffsetTime}; }

    // Windows, one per row, and what each row holds now.
    NodeWindow windows[RowCount];
    std::vector<std::size_t> enter_, leave_;
    float lastWindowLeft_ = -1e30f;
    ScoreTransport transport;
    BallArc ballArc;
    FretLights fretLights;

    // Nodes.
    Ref<Node> backgroundNode, scrollViewNode, spriteNode, contentNode, measureContentNode, beatContentNode,
        chordContentNode, lyricsContentNode, stringContentNode, cursorContentNode, selectContentNode,
        controlContentNode, cursorNode, ballNode, selectedNode, cycleSelectedNode, allTextStrNode,
        countdownContentNode, countdownTextNode, backButton, startButton, templates;
    Ref<ScrollRect> scrollView;
    Ref<Text> calLyricsSpanText;
    bool isCountingDown = false;
    CCStaveSpriteSet* spriteSet = nullptr;
    glm::vec2 contentSize{1334, 300};

    // Play state.
    int isRun = 0;
    int cycleFromMeasure = -1, cycleToMeasure = -1;
    bool cyclePlayEnable = false;
    int totalScore = 0;
    GameScore _curGameScore;
    TabAccompaniment accompaniment;
    int curErrorBeatIndex = -1, stopBeatIndex = -1;
    bool practiceWillStop = false, showPlaybackData = false;
    bool needSkipMIDI = false;
    AudioEvent audioEvent;
    bool _isFirst = true, _lastDetect = false;
    // Beats sent to the engine and not yet answered; a verdict for any other beat is dropped.
    std::map<int, int> awaiting_;
    std::map<int, int> beatResultDict;
    std::map<int, BeatStatus> _beatStatusMap;
    int reuseScale = 1;

    // Node drawers.
    CCMeasureNode ccMeasureNode;
    CCBeatNode ccBeatNode;
    CCChordNode ccChordNode;
    CCLyricsNode ccLyricsNode;

    // The lesson.
    ZIR::BITResourcePtr _curBITResource;
    ZIR::onStaveDataCallBack staveDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onPlayCallBack playCallback, playAfterCountdownCallback;
    ZIR::onPauseCallBack pauseCallback;
    std::vector<ZIR::onScrollCallBack> scrollCallbacks;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onEndCallBack endCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    ZIR::OnPlayEventCallback onPlayEventCallback;
    ZIR::OnPauseEventCallback onPauseEventCallback;
    ZIR::OnGameOverEventCallback onGameOverEventCallback;
    ZIR::OnClearDataEventCallback onClearDataEventCallback;
    bool inLiveFlag = false, inRUREzurari = false, inSyncByStudentFlag = false;
    int playStatus = 0;
    Ref<ItemOperate> curItemOperate;
    ZIR::TimedMoves scrollMoves_;
    int androidEnableCount = 0;
};

} // namespace pellomar
