// The djembe score: the first track of a score laid out as a strip of beat and measure nodes (dd_nodes.h) on a
// horizontal scroll view, moved under a fixed cursor while the practice plays. Each beat that reaches the cursor is
// handed to the audio engine as an expected stroke; the verdict colours the beat, feeds the scorer and joins the play
// record. Beside the child the layer plays the score's metronome through the MIDI player, and an accompaniment that
// stays silent through the lead-in measure. In the editor a beat can be selected by a tap.
//
// The standard display draws djembe notation with "R"/"L" under fingered strokes; the advanced one hangs hand
// pictures under the beats; the simple one shows only hand pictures, note values and a ribbon per verdict, without
// measures. It shares the drum strip's pieces: the strip clock (beat speeds, time under the cursor), the window of
// visible nodes, the status scorer and the lead-in accompaniment.
//
// Verdicts reach the layer through the main-thread queue; only the layer created last hears them, and a verdict for
// a beat this run did not send is dropped. The layer frees the audio engine, the parsed score and the scorer only
// when it made them (stand-alone); inside a lesson the lesson owns them.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "notation/drum/dd_nodes.h"
#include "notation/judge/status_scorer.h"
#include "notation/strip/lead_in_accompaniment.h"
#include "notation/strip/strip_clock.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class ScrollRect;
class Scrollbar;
class Sprite;
struct PointerEvent;

using GameScoreEvent = Event<const GameScore&>;

class DrumDjembeLayer final : public Behaviour {
public:
    static void describe(Type<DrumDjembeLayer>& type);
    /// The layer that hears the audio engine: the one created last.
    static inline Ref<DrumDjembeLayer> ddLayer;
    /// The scorer's value of a judged status: 1 early 40, 4 late 50, 2, 3 and 5 on time 60, any other 0.
    static float scoringValue(int status) { return StatusScorer::valueFor(status); }

    GameScoreEvent onGameScoreUpdate, onGameOver;
    /// (resource, slot 0 or -1, beat or -1) when a tap selects or clears a beat.
    Callback<void(int, int)> setIndexCallback;
    /// The scroll position in percent (x, y) when the strip moves while not playing.
    Callback<void(float, float)> scrollCallback;

    ModeType curModeType = ModeType::None;
    bool advancedMode = false;
    bool enableAudioProcess = true, enableMIDIPlay = true, enableBackAudioPlay = true;
    bool isTeacherPlayMode = false;
    bool isAlone = true;
    int isRun = 0;
    float curPlayTime = 0;
    float speedValue = 1;
    int reuseScale = 1;
    int curBeatIndex = 0, nextBeatIndex = 1;
    int selectedBeatIndex = -1;
    float qvtHeadTime = 0;
    float spaceHeight = DDConfig::spaceHeight;
    float cursorOffsetWidth = 0;
    glm::vec2 contentSize{1334, 100};
    /// Hand pictures of the advanced display and the simple display's ribbons for a hit ([0]) and a miss ([1]).
    std::shared_ptr<Sprite> HandHighLeftSprite, HandHighRightSprite, HandMiddleLeftSprite, HandMiddleRightSprite,
        HandLowLeftSprite, HandLowRightSprite;
    std::array<std::shared_ptr<Sprite>, 2> effectSpriteArr;

    // ---- Data.
    void initData(const std::string& qvtPath, const std::string& backAudioPath, bool aloneScene, bool advMode,
                  ModeType mType);
    void spreadMusicScore(int trackIndex);
    bool loaded() const { return curTrackRender != nullptr; }
    const TrackRender* track() const { return curTrackRender; }
    float totalWidth() const { return totalWidth_; }
    float totalTime() const { return totalTime_; }
    int trackNum() const { return trackNum_; }

    // ---- Run control.
    void Play();
    void Pause();
    void OnPlayButtonClick();
    void Reset();
    void SetScrollEnable(bool enable);
    void SetProgress(float value);
    /// The scroll bar's value: how far the strip has moved, 0 to 1.
    float progress() const;
    void setContentHeight(float height);
    void setEnableSelectBeat(bool enable);
    bool enableSelectBeat() const { return _enableSelectBeat; }
    void setRecognizeEnable(bool enable);
    void initAudioProcess();
    void freeAudioProcess();
    void setQVTSpeed(float speed) { speedValue = speed; }
    void _setMidiSpeed(float speed);
    void setAudioSpeed(float speed);
    void setBackAudioEnable(bool enable);
    void _turnMetronomeOn(bool on);
    void turnOnMetronome() { _turnMetronomeOn(true); }
    void turnOffMetronome() { _turnMetronomeOn(false); }
    void _turnOnTrack(int index);
    void _turnOffTrack(int index);
    void _turnOnAllTrack();
    void _turnOffAllTrack();
    void clearAllTracks();
    void setTrackStartTime(float seconds);
    void setSelectedBeatIndex(int beatIndex);
    void resetBeatsColor();
    void changeBeatNodeColor(int status, int reserve, bool doTween);

    // ---- Callbacks.
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void dealAudioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime);
    void OnGameScoreUpdate(const GameScore& score);
    void onScrollviewChanged(glm::vec2 point);
    void onScrollClick(glm::vec2 screenPoint);

    const GameScore& gameScore() const { return _curGameScore; }
    const AudioEvent& lastAudioEvent() const { return audioEvent; }
    Node* beatContent() const { return beatContentNode.get(); }
    Node* measureContent() const { return measureContentNode.get(); }
    float stripX() const;
    /// Beat and measure nodes alive now.
    std::size_t nodesInView() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void buildTree();
    void initPools();
    void initGameScore();
    void _resetGameScore();
    void resetAudioES();
    void buildWindows();
    void reload(float x);
    void _updateObjects();
    void layoutRow(bool beats, bool clearFirst);
    Node* createBeat(int index);
    Node* createMeasure(int index);
    void findCurBeat(float x);
    void _collision();
    void followBackAudio();
    void setStripX(float x);
    void setSelectedBeatOffset(float x, int beatIndex);
    float nearestBeatOffset(float u, int& beatIndex) const;
    const BeatRender* beatOf(int index) const;
    DDHandSprites handSprites() const;

    // The score.
    MusicScoreRender musicScoreRender;
    void* musicScoreRenderPtr = nullptr;
    RenderInfor mnRenderInfor{};
    const TrackRender* curTrackRender = nullptr;
    int curTrackIndex = 0;
    int trackNum_ = 0;
    float totalTime_ = 0, totalWidth_ = 0;
    StripClock clock;
    bool ownsScore = false;

    // Judging and scoring.
    StatusScorer scorer{GameScoreClass::LevelRuleArr};
    GameScore _curGameScore;
    AudioEvent audioEvent;
    bool isFirstBeat = true;
    std::set<int> awaiting_;
    bool engineOwned_ = false;

    // Sound.
    LeadInAccompaniment accompaniment;
    bool hasBackAudioFile = false;
    int audioProcessTrackIndex = 0;

    // The view.
    bool _enableSelectBeat = false;
    DDSpriteSet* spriteSet = nullptr;
    DDBeatNode _ddBeatNode;
    DDMeasureNode _ddMeasureNode;
    NodeWindow beatWindow_, measureWindow_;
    std::vector<std::size_t> enter_, leave_;
    std::vector<std::string> ownPools_;
    Ref<Node> cursorNode, contentNode, stringContentNode, beatContentNode, measureContentNode, scrollViewNode,
        selectContentNode, selectedNode, spriteNode, lineNode;
    Ref<ScrollRect> scrollRect;
    Ref<Scrollbar> scrollbar;
};

} // namespace pellomar
