// A score in numbered notation on one line that scrolls under a fixed cursor: the current track's degrees, bar lines
// and underlines, optionally a second (combined) track underneath, lyrics and chord names. Only the nodes in view
// exist. While it plays, each beat that reaches the cursor is sent to the audio engine and coloured by the verdict,
// and the running score is kept by the native scorer.
//
// Verdicts reach the layer through the main-thread queue only, and only the live layer hears them; a verdict for a
// beat it did not send, or one whose key it does not know, is dropped.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "notation/numbered/ns_nodes.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/tab_accompaniment.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

// Names alone are enough for these types, since the class uses them through pointers, references
// and Ref. Code that touches their members has to include the full headers itself.
template <class T>
class Type;
class ScrollRect;
class Text;
class CCStaveSpriteSet;

using GameScoreEvent = Event<const GameScore&>;

// Results leave the layer in two ways. The two events take listeners through add, so adding the
// same one twice makes it run twice; the callbacks are single fields, so a new assignment replaces
// the previous listener.
class NumberedScoreLayer final : public Behaviour {
public:
    static void describe(Type<NumberedScoreLayer>& type);

    // Shared by the whole program. A static function such as audioCallBack has no object of its
    // own, and this is the one static data member that leads to a layer.
    static inline Ref<NumberedScoreLayer> nsLayer;

    GameScoreEvent onGameScoreChanged, onGameOverEvent;
    /// (beat, status, total score, mode: 1 when the combined track had the beat).
    Callback<void(int, int, int, int)> staveDataCallback;
    /// (slot, beat).
    Callback<void(int, int)> setIndexCallback;
    // The practice reads the first number as progress along the score and takes anything above
    // 0.996 as the end.
    Callback<void(float, float)> scrollCallback;

    bool enableMIDIPlay = true, enableBackAudioPlay = true, enableAudioProcess = true;
    // The practice copies its own mode here for a branch, but forces true for the master and
    // editor styles and false for the plain music score.
    bool isTeacherPlayMode = false;
    bool showPlaybackData = false;
    // The practice compares this with 1 to learn whether the layer is moving by itself. While it
    // is 1, replayed lesson scrolls are held back.
    int isRun = 0;
    float totalTime = 0;
    float speedValue = 1;
    float curPlayTime = 0;
    // One map per slot, from beat index to status. A second status for the same beat overwrites
    // the first. There are exactly two slots, so a slot number has to be checked before it is used
    // as an index.
    std::array<std::map<int, int>, 2> beatStatusResultDict;

    void initData(const std::string& scorePath, const std::string& backgroundPath);
    void spreadMusicScore(int trackIndex);
    void ChangeTrack(int index);
    // A value outside the track range, such as -1, leaves combineFlag false. The practice picks
    // the index from trackCount, so it calls this after initData.
    void CombineTrack(int index);
    const TrackRender* getTrackRender(int index = 0) const;
    // With two tracks, index 1 gives true while -1 and 2 give false. Before a score is loaded
    // trackNum is 0, so the answer is false for any index.
    bool combineFlag() const { return combineTrackIndex >= 0 && combineTrackIndex < trackNum; }
    int TrackIndex() const { return curTrackIndex; }
    int trackCount() const { return trackNum; }
    void setEnableSelectBeat(bool enable) { enableSelectBeat = enable; }
    void setSelectedBeatIndex(int slot, int beatIndex);
    void setSelectedBeatOffset(float x, int slot, int beatIndex);
    void onScrollClick(glm::vec2 screenPoint);
    void setContentHeight(float height);

    void Play();
    void Pause();
    void Reset();
    void SetScrollEnable(bool enable);
    void SetProgress(float value);
    float progress() const;
    void setRecognizeEnable(bool enable);
    void initAudioWarp();
    void startAudioProcess();
    void stopAudioProcess();
    // Being static, it receives plain numbers and no layer. The member dealAudioCallBack takes the
    // first four of them; the package length and collision index are not among its parameters.
    static void audioCallBack(int status, int index, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void dealAudioCallBack(int status, int index, int isExistEndPoint, int offsetTime);
    void dispatchGameAudioEvent(const AudioEvent& event);
    void changeBeatNodeColor(int status, int beatIndex, int slot);
    void resetBeatsColor();
    void OnGameScoreUpdate(const GameScore& score);
    void onScrollviewChanged(glm::vec2 position);
    void addAudioTrackName(const std::string& path);
    void clearAllTracks();
    void setBackAudioEnable(bool enable);
    void turnOnMetronome();
    void turnOffMetronome();

    int getTotalScore() const { return totalScore; }
    const GameScore& gameScore() const { return _curGameScore; }
    int beatCount() const;
    // Derived from the beat count instead of a stored flag, so a score without beats counts as not
    // loaded.
    bool loaded() const { return beatCount() > 0; }
    // Slot 0 is the current track's row, and any other number gives the second row. The pointer is
    // borrowed from the Ref and is null while that row's node is unset.
    Node* beatRow(int slot = 0) const { return slot == 0 ? beatContentNode.get() : beatContentNode2.get(); }
    int beatResult(int beatIndex) const;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    // The values also serve as indexes into windows, which RowCount sizes. A new row must go
    // before RowCount, and its number must stay unique and without gaps.
    enum Row { RowMeasure = 0, RowBeat = 1, RowLyrics = 2, RowChord = 3, RowMeasure2 = 4, RowBeat2 = 5, RowCount = 6 };

    void buildTree();
    void dealObjectPool();
    void loadRender(MusicScoreRender render, void* ptr, float slicedHead, float slicedOffset);
    void buildWindows();
    void reload(float x);
    void updateObjects();
    void layoutRow(Row row, bool back);
    Node* rowNode(Row row) const;
    NSDrawContext drawContext() const;
    Node* createReuseNode(Row row, int index);
    float trackHeight(int track) const;
    void layoutContent();
    int trackOf(Row row) const;
    float contentX() const;
    void setContentX(float x);
    void updateCurBeats(float scrolled);
    void _moveContent(float dt);
    void _collision();
    void collideSingle();
    void collideCombined();
    AudioEvent eventFor(const std::vector<const BeatRender*>& beats, int index);
    void endOfScore();
    void _playMIDI();
    void _playBG();
    void resetAudioES();
    const BeatRender* beatOf(int track, int index) const;
    bool tiedToPrevious(int beatIndex) const;
    void updateGameScore(int status);
    float _findNearestBeatOffsetWidth(float x);

    Ref<ScrollRect> scrollRect;
    Ref<Node> backgroundNode, contentNode, cursorNode, scrollViewNode, selectContentNode, beatContentNode,
        measureContentNode, beatContentNode2, measureContentNode2, chordContentNode, lyricsContentNode, selectedNode,
        spriteNode, templates, allTextStrNode;
    Ref<Text> calLyricsSpanText;
    CCStaveSpriteSet* spriteSet = nullptr;
    float radius = 20;
    glm::vec2 contentSize{1334, 750};
    RenderInfor nsRenderInfor;
    MusicScoreRender musicScoreRender;
    void* musicScoreRenderPtr = nullptr;
    bool ownsRender = false;
    int trackNum = 0;
    float totalWidth = 0;
    std::vector<std::vector<float>> beatSpeedArrArr;
    std::vector<int> curBeatIndexArr, nextBeatIndexArr;
    Array<ChordRender> chordRenderArr;
    Array<LyricsRender> lyricsRenderArr;
    int hasChord = 0, hasLyrics = 0;
    float qvtHeadTime = 0, qvtSlicedHeadTime = 0, qvtSlicedOffsetTime = 0;
    // Built anew from the three times at each call, so it follows later changes to them. The
    // values are matched by position: head, sliced head, sliced offset.
    RecordingClock recordingClock() const { return {qvtHeadTime, qvtSlicedHeadTime, qvtSlicedOffsetTime}; }
    std::string allTextStr = "GameScore0123456789";
    int totalScore = 0;
    GameScore _curGameScore;
    int reuseScale = 1;
    // -1 stands for no combined track, as combineFlag rejects negative numbers.
    int curTrackIndex = 0, combineTrackIndex = -1;
    float cursorOffsetWidth = 0;
    bool enableSelectBeat = false;
    int selectedBeatIndex = -1, selectedTrackIndex = 0;
    bool needSkipMIDI = false, needSkipBgAudio = false, hasBackAudioFile = false;
    bool _isFirst = true;
    std::map<int, int> beatResultDict;
    std::map<int, std::string> beatIndexMap;
    std::map<int, int> awaiting_;
    AudioEvent audioEvent;
    NodeWindow windows[RowCount];
    std::vector<std::size_t> enter_, leave_;
    float lastLeft_ = -1e30f;

    NSBeatNode _nsBeatNode;
    NSMeasureNode _nsMeasureNode;
    CCLyricsNode _ccLyricsNode;
    NSChordNode _nsChordNode;
};

} // namespace pellomar
