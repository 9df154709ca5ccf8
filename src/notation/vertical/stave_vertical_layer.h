// The whole tablature of a song in portrait, as a printed sheet reads: the score laid out in lines of the screen's
// width, one pooled row (`CCStaveCell`) per line in a vertical list, only the rows on screen built. While it plays a
// judge line runs along the current line at the score's speed over a green mark on the current beat, finished
// lines scroll up, MIDI or the song's recordings sound and the smart ukulele's frets light the next notes. A tap on
// the list moves the judge line to the tapped beat, and pauses a running score.
//
// Verdicts reach the layer through the main-thread queue only, and only the layer that came on screen last hears
// them; a verdict for a beat the layer did not send is dropped.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/render_tree.h"
#include "notation/rules/fret_lights.h"
#include "notation/tablature/cc_beat_node.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/cc_measure_node.h"
#include "notation/tablature/cc_stave_layer.h"
#include "notation/tablature/tab_accompaniment.h"
#include "notation/tablature/tab_drawers.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class ScrollRect;
class CCStaveSpriteSet;
class CCStaveCell;

using StaveEvent = Callback<void()>;

class StaveVerticalLayer final : public Behaviour {
public:
    static void describe(Type<StaveVerticalLayer>& type);
    static constexpr const char* kCellName = "staveVerticalCell-";
    /// The layer that came on screen last; verdicts go to it.
    static inline Ref<StaveVerticalLayer> staveLayer;

    // ---- Set in the template.
    Ref<Node> cellPrefab, scrollViewObj, scrollContentObj, titleText;

    // ---- Loading and rows.
    void initData(const RenderInfor& renderInfor, const MusicScoreRender& score, const Array<LineRender>& lines,
                  int trackIndex);
    Node* cellForRow(int row);
    Node* cellOfRow(int row) const;
    Node* _lineObjectOfLineIndex(int line) const { return cellOfRow(line); }
    int numberOfRows() const { return lineRenderArr.count(); }
    Node* dequeueReusableCell();
    void recycelCell(Node& cell);
    static int rowOfCell(const Node& cell);
    float maxCellOffset(float lineWidth) const;
    void refreshView();
    void OnScrollViewValueChanged(glm::vec2 position);
    Node* createMeasureNode(int index);
    Node* createBeatNode(int index);
    Node* createLyricsNode(int index);
    Node* createChordNode(int index);

    // ---- Playing.
    void Play();
    void Pause();
    void Reset();
    void SetSpeed(float speed);
    void onScrollClick(Node& node, PointerEvent& e);
    void setSelectedBeat(int lineIndex, int beatIndex);
    void setJudgeLineNode(int lineIndex, int beatIndex);
    void _updateCurTime();
    void _moveLineToTop(int lineIndex);
    void turnOnMetronome() { _turnMetronomeOn(true); }
    void turnOffMetronome() { _turnMetronomeOn(false); }
    void _turnMetronomeOn(bool on);
    void _turnOnAllTrack();
    void _turnOffAllTrack();

    // ---- Recordings.
    void addAudioTrackName(const std::string& path, TrackAudioType type);
    void setBackAudioEnable(bool enable);
    bool BgMusicOn() const { return accompaniment.BgMusicOn(); }
    void clearAllTracks() { accompaniment.clearAllTracks(); }

    // ---- The audio engine.
    void initAudioWarp();
    void initMIDIPlayer();
    void startAudioProcess();
    void stopAudioProcess();
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    static void recordVolumeCallback(float volume);
    void dealAudioCallBack(int status, int beatIndex);
    void changeBeatNode(int status, int beatIndex);

    StaveEvent onStavePauseEvent, onStavePlayEndEvent;

    // ---- State the scene and tests read.
    int curBeatIndex = 0, curLineIndex = 0, selectedBeatIndex = 0, selectedLineIndex = 0;
    int isRun = 0;
    bool isGameOver = false;
    float speedValue = 1, curPlayTime = 0, totalTime = 0;
    int beatCount = 0, measureCount = 0;
    float judgeX() const;
    const Array<LineRender>& lines() const { return lineRenderArr; }
    const Array<BeatRender>& beats() const { return beatRenderArr; }
    float contentY() const;
    float viewHeight() const { return scrollViewHeight; }
    /// The list's width as laid out now.
    float listWidth() const;
    float contentHeight() const { return staveContentHeight; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void dealSpriteSetPrefab();
    void dealObjPool();
    void spreadMusicScore(int trackIndex);
    void reloadStaveLayer();
    void placeOnLine(Node& mark, int lineIndex, int beatIndex);
    void _moveAndCollision(float dt);
    void _dispatchGameBeatRender(int beatIndex);
    void _playMIDI();
    void _playBG();
    void _clear();
    const TrackRender* track() const;
    TabDrawContext drawContext() const;
    Node* beatNode(int beatIndex) const;
    Node* innerContent(int lineIndex) const;
    bool wideLine(int lineIndex) const;
    const LineRender* line(int index) const;
    RecordingClock clock() const { return {qvtHeadTime, 0, 0}; }

    // Score.
    RenderInfor renderInfor;
    MusicScoreRender msRender;
    Array<LineRender> lineRenderArr;
    std::vector<int> beatOfLineIndexArr;
    Array<MeasureRender> measureRenderArr;
    Array<BeatRender> beatRenderArr;
    Array<LyricsRender> lyricsRenderArr;
    Array<ChordRender> chordRenderArr;
    int curTrackIndex = 0, curInstrument = 0, curStringNum = 6;
    std::vector<float> beatSpeedArr;
    std::string allTextStr;
    float scrollViewHeight = 0, stringContentHeight = 0, staveContentHeight = 0, viewWidth = 750;
    std::vector<float> stringYArr;
    float qvtHeadTime = 0;
    bool needFreeQvt = false;

    // Nodes.
    Ref<Node> spriteNode, templates, allTextStrNode, judgeLineNode, selectedNode;
    Ref<Text> calLyricsSpanText;
    Ref<ScrollRect> scrollRect;
    CCStaveSpriteSet* spriteSet = nullptr;
    CCMeasureNode ccMeasureNode;
    CCBeatNode ccBeatNode;
    CCChordNode ccChordNode;
    CCLyricsNode ccLyricsNode;

    // Playing.
    GameMode curGameMode = GameMode_Practice;
    bool enableMIDIPlay = true, isMetronomeOn = false, enableAudioProcess = false;
    TabAccompaniment accompaniment;
    AudioEvent audioEvent;
    FretLights fretLights;
    std::set<int> awaiting_;
};

} // namespace pellomar
